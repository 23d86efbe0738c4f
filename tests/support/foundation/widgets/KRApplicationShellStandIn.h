#pragma once

#include "KRMainWindowShell.h"

#include <QMainWindow>

#include <functional>
#include <memory>

// The application shell of widget tests: a plain main window of its own, made on first use, the
// modal-status rule of the programs' shell, key handlers that consume nothing unless given one,
// and a record of the menu state and of terminate().
class KRApplicationShellStandIn : public KRMainWindowShell
{
public:
    KRApplicationShellStandIn();
    ~KRApplicationShellStandIn() override;

    QWidget* mainWindow() override;
    void changeModalStatus(unsigned status) override;
    bool keyDownEvent(const KRKeyEvent& event) override;
    bool keyUpEvent(const KRKeyEvent& event) override;
    void setMenuStatusWithPage(unsigned page) override { mMenuPage = page; }
    void terminate() override;
    void moveTopPage() override { ++mMoveTopPageCount; }
    void editStringEnabled(bool enabled) override { mEditStringEnabled = enabled; }

    // The menu state: modal while the status is not 0; the page whose menus were set last.
    bool isMenuModal() const { return mMenuModal; }
    unsigned menuPage() const { return mMenuPage; }
    int terminateCount() const { return mTerminateCount; }
    int moveTopPageCount() const { return mMoveTopPageCount; }
    // Whether the menus offer cut, copy and paste (text editing in a window), as last set.
    bool isEditStringEnabled() const { return mEditStringEnabled; }

    // Handlers standing for the current page's keyDown/keyUp; unset answers false.
    std::function<bool(const KRKeyEvent&)> keyDownHandler;
    std::function<bool(const KRKeyEvent&)> keyUpHandler;

private:
    std::unique_ptr<QMainWindow> mOwnMainWindow;
    bool mMenuModal = false;
    unsigned mMenuPage = 0;
    int mTerminateCount = 0;
    int mMoveTopPageCount = 0;
    bool mEditStringEnabled = false;
};
