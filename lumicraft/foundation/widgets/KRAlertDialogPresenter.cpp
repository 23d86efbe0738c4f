#include "KRAlertDialogPresenter.h"

#include "KRAlertDialog.h"
#include "KRApplicationShell.h"

int KRAlertDialogPresenter::runModal(KRAlert& alert)
{
    KRAlertDialog dialog(alert, KRApplicationShell::sharedManager().mainWindow());
    const int answer = dialog.exec();
    alert.suppressionChecked = dialog.isSuppressionChecked();
    return answer;
}
