/*
 * Runs one KRAlertDialog per alert and copies its check box state into the caller's KRAlert before
 * the dialog is destroyed.
 */
#include "KRAlertDialogPresenter.h"

#include "KRAlertDialog.h"
#include "KRApplicationShell.h"

int KRAlertDialogPresenter::runModal(KRAlert& alert)
{
    const std::shared_ptr<KRApplicationShell> shell = KRApplicationShell::installed();
    KRAlertDialog dialog(alert, shell ? shell->mainWindow() : nullptr);
    const int answer = dialog.exec();
    alert.suppressionChecked = dialog.isSuppressionChecked();
    return answer;
}
