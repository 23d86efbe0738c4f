#pragma once

#include "KRBaseWindowController.h"
#include "KRWebPane.h"

#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>

class KRScheme;
namespace Ui {
class KRInformationWindow;
}

// The notice sheet: the notice page in a web pane over the main window, and a close button. Links
// the user follows out of the page go to the desktop's browser (http and https only; anything else
// is dropped) and the last one is kept as redirectURL; a link in the program's own scheme closes
// the sheet and is then carried out as the program's links are anywhere (a design opened for
// editing, or design selection, after the save question over an edited design). Main thread only.
class KRInformationWindow : public KRBaseWindowController
{
    Q_OBJECT
public:
    // Carries out a link in the program's scheme, on the turn of the main loop after the sheet
    // ended; by default the application manager's followLink.
    using SchemeHandler = std::function<void(const KRScheme& scheme)>;

    explicit KRInformationWindow(QObject* parent = nullptr);
    ~KRInformationWindow() override;

    // Shows the page in the sheet; once the sheet has ended, the block gets redirectURL. False (and
    // nothing shown) when no web pane can be made.
    bool showInformationWindow(const QUrl& url, std::function<void(const std::optional<QString>& redirectURL)> block);
    void closeDidClick();
    void executeURLScheme(const KRScheme& scheme);

    const QUrl& informationURL() const { return mInformationURL; }
    const std::optional<QString>& redirectURL() const { return mRedirectURL; }
    KRWebPane* informationWebView() const { return mInformationWebView; }

    static void setSchemeHandler(SchemeHandler handler);
    // Shows the page in a new notice sheet that goes once it has ended and `closed` has run; false
    // when no web pane can be made. The notices manager's sheet.
    static bool present(const QUrl& page, std::function<void(const std::optional<QString>& redirectURL)> closed);

protected:
    void setupWindow(QDialog* window) override;
    void windowDidLoad() override;

private:
    void initInfomationHTML();
    bool decidePolicyForNavigation(const QUrl& url, KRWebPane::Navigation navigation);

    std::unique_ptr<Ui::KRInformationWindow> mUi;
    QUrl mInformationURL;
    std::optional<QString> mRedirectURL;
    QPointer<KRWebPane> mInformationWebView;
};
