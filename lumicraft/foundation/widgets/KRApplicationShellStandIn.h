#pragma once

#include "KRApplicationShell.h"

#include <QPointer>

#include <functional>

class QMainWindow;

// The application shell until the real one is installed: a plain main window, the modal-status
// rule, key handlers that consume nothing unless given one, and a record of the menu state.
class KRApplicationShellStandIn : public KRApplicationShell
{
public:
    KRApplicationShellStandIn() = default;
    ~KRApplicationShellStandIn() override;

    QWidget* mainWindow() override;
    unsigned modalStatus() const override { return mModalStatus; }
    void changeModalStatus(unsigned status) override;
    bool keyDownEvent(const KRKeyEvent& event) override;
    bool keyUpEvent(const KRKeyEvent& event) override;
    void setMenuStatusWithPage(unsigned page) override { mMenuPage = page; }
    void terminate() override;

    // The menu state: modal while the status is not 0; the page whose menus were set last.
    bool isMenuModal() const { return mMenuModal; }
    unsigned menuPage() const { return mMenuPage; }
    int terminateCount() const { return mTerminateCount; }

    // Handlers standing for the current page's keyDown/keyUp; unset answers false.
    std::function<bool(const KRKeyEvent&)> keyDownHandler;
    std::function<bool(const KRKeyEvent&)> keyUpHandler;

private:
    QPointer<QMainWindow> mMainWindow;
    unsigned mModalStatus = ModalStatusNone;
    bool mMenuModal = false;
    unsigned mMenuPage = 0;
    int mTerminateCount = 0;
};
