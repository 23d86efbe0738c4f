#pragma once

#include "KRApplicationShell.h"

#include <QPointer>

// The application shell of a program over its main window, until the application manager takes
// its place: the main window, the modal-status rule, no page that takes keys and no page menus
// yet; terminate() ends the program with a failure status, also from a modal loop before the
// main loop runs. Main thread only.
class KRMainWindowShell : public KRApplicationShell
{
public:
    // The main window is not owned; null gives a shell without one.
    explicit KRMainWindowShell(QWidget* mainWindow);

    QWidget* mainWindow() override { return mMainWindow; }
    unsigned modalStatus() const override { return mModalStatus; }
    // Asked for 0 while a modal window is still open anywhere, becomes 1; else while a sheet is still
    // open on the main window, 2 (3 when it was 3); else 0.
    void changeModalStatus(unsigned status) override;
    bool keyDownEvent(const KRKeyEvent&) override { return false; }
    bool keyUpEvent(const KRKeyEvent&) override { return false; }
    void setMenuStatusWithPage(unsigned) override { }
    void terminate() override;
    // No pages before the application manager: nothing to show.
    void moveTopPage() override { }

protected:
    void setMainWindow(QWidget* mainWindow) { mMainWindow = mainWindow; }

private:
    QPointer<QWidget> mMainWindow;
    unsigned mModalStatus = ModalStatusNone;
};
