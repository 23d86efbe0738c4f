#pragma once

#include <QPointer>
#include <QString>

class QMessageBox;
class QWidget;

// What a page's scripts ask to show (alert, confirm, prompt) in a message window of the program's
// own: titled with the program's name, the page's words as plain text, and an OK button. It
// holds no window: the script is answered at once and the message waits for the user on its own.
// One shows at a time; what a page asks while one shows is dropped, so a page that asks in a loop
// shows one message. The message is a child of owner and goes with these dialogs. Main thread only.
class KRScriptDialogs
{
public:
    explicit KRScriptDialogs(QWidget* owner)
        : mOwner(owner)
    {
    }
    ~KRScriptDialogs();
    KRScriptDialogs(const KRScriptDialogs&) = delete;
    KRScriptDialogs& operator=(const KRScriptDialogs&) = delete;

    // Shows the page's message unless one shows already.
    void show(const QString& message);

private:
    QWidget* mOwner;
    QPointer<QMessageBox> mShown;
};
