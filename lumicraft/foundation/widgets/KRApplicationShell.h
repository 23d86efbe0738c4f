#pragma once

#include "KRKeyEvent.h"

class KRFontList;

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QWidget;

// What the windows, sheets, alerts and pages ask of the application shell: the main window,
// the modal status that keeps the menus in their modal state, the key-command mapping and the
// page menus. The programs install their shell here at start-up (KRMainWindowShell, until the
// application manager exists). Main thread only.
class KRApplicationShell
{
public:
    // Modal status values.
    enum ModalStatus : unsigned {
        ModalStatusNone = 0,
        ModalStatusModalWindow = 1,  // an application-modal window is running
        ModalStatusSheet = 2,        // a sheet is attached to the main window
        ModalStatusCriticalSheet = 3,
    };

    virtual ~KRApplicationShell() = default;

    // The installed shell; without one, the safe "no" (KRInstalledService logs the omission).
    static KRApplicationShell& sharedManager();
    // Installs the shell (null: none).
    static void install(std::shared_ptr<KRApplicationShell> shell);
    // The installed shell, or null before the program installed one (nothing is logged): for what
    // may run before, as the alerts of a start that ends early.
    static std::shared_ptr<KRApplicationShell> installed();

    // The window to which sheets are attached; may be null.
    virtual QWidget* mainWindow() = 0;
    virtual unsigned modalStatus() const = 0;
    // Asked for 0 while a modal window or a sheet on the main window is still open, it takes the
    // status of what is open (1, else 2 or 3), so nested windows keep the menus modal and the last
    // one to close, in any order, gives them back.
    virtual void changeModalStatus(unsigned status) = 0;
    // Offers a key press or release to the current page; true when the page consumed it.
    virtual bool keyDownEvent(const KRKeyEvent& event) = 0;
    virtual bool keyUpEvent(const KRKeyEvent& event) = 0;
    // Enables and hides the main-menu items for page 1, 2 or 3.
    virtual void setMenuStatusWithPage(unsigned page) = 0;
    // Ends the application (after a fatal error alert).
    virtual void terminate() = 0;
    // Shows the top page (purpose selection) with the choices cleared.
    virtual void moveTopPage() = 0;
    // Text editing starts (true) or ends (false) in a window: the menus offer cut, copy and paste
    // while it lasts. The base does nothing (no menus).
    virtual void editStringEnabled(bool) { }

    // ---- What the edit page asks of the application manager and the main menu. The base has no
    // menus and no design to save: nothing happens and the save check answers false (stay).
    // Asks to save unsaved edits; the completion gets true to go on, false to stay.
    virtual void saveCheck(const std::function<void(bool)>& completion) { completion(false); }
    // A menu command by key type (new project, open, save ...), as the menu sends it.
    virtual void menuItemEvent(const KRKeyEvent&) { }
    virtual void setTransitionID(const QString&) { }
    virtual void incrementPhotoSelectCount() { }
    // Tells the quick-print tool that its clip was taken up.
    virtual void sendLoadDidFinishToTool() { }
    // Whether the main-menu item carrying the key type is enabled; none when no item carries it.
    virtual std::optional<bool> menuItemEnabledWithKeyType(qint64) { return std::nullopt; }
    // Enables or hides the main-menu item (or submenu) with the identifier.
    virtual void setMenuItemEnabled(const QString&, bool) { }
    virtual void setMenuItemHidden(const QString&, bool) { }

    // The installed font families, loaded on a worker thread once asked for; empty until the
    // whole list arrives with KRFontList::loaded().
    static KRFontList& fonts();

    // A window's key press offered to the installed shell, unless a sheet is attached to the main
    // window; true when the shell consumed it (the window handles it otherwise).
    static bool offerKeyPress(const QKeyEvent& event);
    // A window's key release offered to the installed shell; the releases a held key repeats count
    // as consumed, so a held key stays one press.
    static bool offerKeyRelease(const QKeyEvent& event);

    // True when a sheet (a visible window-modal dialog) is attached to the main window.
    bool hasAttachedSheet();
    // True when a visible application-modal window is still open. Modeless windows (the
    // preferences) do not count: they keep neither the menus nor the keys.
    static bool hasModalWindow();
};
