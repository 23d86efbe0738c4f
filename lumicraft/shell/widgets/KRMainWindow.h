#pragma once

#include <QMainWindow>

#include <functional>

// The main window: its key presses reach the application's key-command mapping as KRBaseWindow's
// do (offered to the shell unless a sheet is attached, handled here only when not consumed;
// releases always offered, repeated releases of a held key dropped). A close from the title bar
// or the window manager asks closeRequested instead of closing; closeWithoutAsking() closes. With a
// frame autosave name the window takes its last frame back and stores it when it closes.
class KRMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit KRMainWindow(QWidget* parent = nullptr);

    // Called for a close the user asked for; the window stays open.
    std::function<void()> closeRequested;
    // Closes the window after the save check allowed it.
    void closeWithoutAsking();
    // Takes back the frame stored under the name (in the program's own settings suite), if any.
    void setFrameAutosaveName(const QString& name);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString frameKey() const;

    bool mClosing = false;
    QString mFrameAutosaveName;
};
