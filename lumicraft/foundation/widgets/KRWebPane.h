#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

// A web page shown inside a window (the notice sheet, the purpose page's web area). Each navigation
// the page starts is put to the owner's policy first; the pane loads it only when the policy says so.
// Panes come from the installed KRWebPaneFactory; where the web engine cannot start there is none,
// and the owner's web area stays empty. Main thread only.
class KRWebPane : public QWidget
{
    Q_OBJECT
public:
    enum class Navigation {
        LinkClick,  // the user's own click (or key) on a link
        Other,      // the page's own loading, redirects, form posts
        NewWindow,  // the user's own click on a link that opens a new window
    };
    // True lets the pane load the address; false drops it (the policy may act on it instead).
    using Policy = std::function<bool(const QUrl& url, Navigation navigation)>;

    explicit KRWebPane(QWidget* parent = nullptr)
        : QWidget(parent)
    {
    }

    virtual void load(const QUrl& url) = 0;
    void setNavigationPolicy(Policy policy) { mPolicy = std::move(policy); }

signals:
    void loadFinished(bool ok);

protected:
    // The page's own loading of web addresses goes ahead only to https (or this computer's own
    // http); the rest is put to the policy. Without one only that loading goes ahead.
    bool acceptNavigation(const QUrl& url, Navigation navigation) const;

private:
    Policy mPolicy;
};

// Makes web panes. The program installs the web engine's at start-up; without one, and where the
// web engine could not start, create() gives null.
class KRWebPaneFactory
{
public:
    virtual ~KRWebPaneFactory() = default;
    virtual KRWebPane* create(QWidget* parent) = 0;
    // Whether create() can give panes.
    virtual bool isAvailable() const { return true; }

    // The installed factory; without one (programs and tests without the web engine) a factory of
    // no panes, which is no error.
    static KRWebPaneFactory& shared();
    static void install(std::shared_ptr<KRWebPaneFactory> factory);
};
