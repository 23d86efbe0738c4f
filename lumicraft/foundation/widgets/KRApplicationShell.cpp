#include "KRApplicationShell.h"

#include "KRApplicationShellStandIn.h"

#include <QWidget>

namespace {

std::shared_ptr<KRApplicationShell>& installedShell()
{
    static std::shared_ptr<KRApplicationShell> shell;
    return shell;
}

// Visible top-level windows owned by the main window, sheets or not.
QList<QWidget*> windowsOver(QWidget* mainWindow, bool sheets)
{
    QList<QWidget*> found;
    if (!mainWindow)
        return found;
    const auto children = mainWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->isWindow() && child->isVisible()
            && (child->windowModality() == Qt::WindowModal) == sheets)
            found.append(child);
    }
    return found;
}

} // namespace

KRApplicationShell& KRApplicationShell::sharedManager()
{
    auto& shell = installedShell();
    if (!shell)
        shell = std::make_shared<KRApplicationShellStandIn>();
    return *shell;
}

void KRApplicationShell::install(std::shared_ptr<KRApplicationShell> shell)
{
    installedShell() = std::move(shell);
}

bool KRApplicationShell::hasAttachedSheet()
{
    return !windowsOver(mainWindow(), true).isEmpty();
}

bool KRApplicationShell::hasChildWindow()
{
    return !windowsOver(mainWindow(), false).isEmpty();
}
