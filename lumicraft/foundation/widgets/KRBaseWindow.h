#pragma once

#include <QDialog>
#include <QString>

#include <functional>

// The window of interface files whose key presses must reach the application's key-command
// mapping: each press is offered to the shell as a KRKeyEvent (unless a sheet is attached to
// the main window) and handled here only when the shell does not consume it. Releases are
// always offered; the releases a held key repeats are dropped, so a held key stays one press.
class KRBaseWindow : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString localizable READ localizable WRITE setLocalizable)
public:
    explicit KRBaseWindow(QWidget* parent = nullptr);

    // The window made by the factory registered under the interface file's name; null when
    // none is registered or it makes no window.
    static KRBaseWindow* instanceForNibName(const QString& name);
    template<class Window>
    static KRBaseWindow* instanceForXib()
    {
        return instanceForNibName(Window::staticMetaObject.className());
    }
    static void registerNib(const QString& name, std::function<KRBaseWindow*()> factory);

    // Localisation key of the window title, set in the interface file.
    QString localizable() const { return mLocalizable; }
    void setLocalizable(const QString& key) { mLocalizable = key; }

    // After the interface file is set up: a non-empty key becomes the localised title.
    virtual void awakeFromNib();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QString mLocalizable;
};
