/*
 * Gives windows and alerts access to the one installed shell and answers what is modal at the
 * moment. sharedManager() falls back to a shell without a main window, while installed() may
 * return null and must be checked. Sheets and modal windows are looked up in the live widgets on
 * each call, so there is no record to keep up to date.
 */
#include "KRApplicationShell.h"

#include "KRFontData.h"
#include "KRInstalledService.h"
#include "KRMainWindowShell.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace {

// Visible window-modal windows owned by the main window.
QList<QWidget*> sheetsOver(QWidget* mainWindow)
{
    QList<QWidget*> found;
    if (!mainWindow)
        return found;
    // Direct children only, so a sheet opened over another sheet is not found here.
    const auto children = mainWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->isWindow() && child->isVisible() && child->windowModality() == Qt::WindowModal)
            found.append(child);
    }
    return found;
}

// Before the program installs its shell: no main window, and the modal-status rule.
class UnsetApplicationShell : public KRMainWindowShell
{
public:
    UnsetApplicationShell()
        : KRMainWindowShell(nullptr)
    {
    }
};
}  // namespace

KRApplicationShell& KRApplicationShell::sharedManager()
{
    return KRInstalledService<KRApplicationShell>::shared<UnsetApplicationShell>("KRApplicationShell");
}

void KRApplicationShell::install(std::shared_ptr<KRApplicationShell> shell)
{
    KRInstalledService<KRApplicationShell>::install(std::move(shell));
}

std::shared_ptr<KRApplicationShell> KRApplicationShell::installed()
{
    return KRInstalledService<KRApplicationShell>::installed();
}

bool KRApplicationShell::offerKeyPress(const QKeyEvent& event)
{
    KRApplicationShell& shell = sharedManager();
    // The sheet test comes first, so the shell's keyDownEvent() does not run while a sheet is
    // attached.
    return !shell.hasAttachedSheet() && shell.keyDownEvent(*KRKeyEvent::eventWithevent(event));
}

bool KRApplicationShell::offerKeyRelease(const QKeyEvent& event)
{
    // Unlike a press, a release is offered even under a sheet, so a key held while the sheet opens
    // still gets its release.
    return event.isAutoRepeat() || sharedManager().keyUpEvent(*KRKeyEvent::eventWithevent(event));
}

bool KRApplicationShell::hasAttachedSheet()
{
    return !sheetsOver(mainWindow()).isEmpty();
}

bool KRApplicationShell::hasModalWindow()
{
    const auto windows = QApplication::topLevelWidgets();
    // Qt also lists hidden top-level widgets, so a closed dialog that still exists must be ruled
    // out by its visibility.
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* window) {
        return window->isVisible() && window->windowModality() == Qt::ApplicationModal;
    });
}

KRFontList& KRApplicationShell::fonts()
{
    KRFontList& list = KRFontList::shared();
    list.load();
    return list;
}
