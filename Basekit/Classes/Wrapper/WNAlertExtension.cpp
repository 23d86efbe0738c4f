/*
 * Blocks the caller in a modal message box until the user answers, then hands the answer to the
 * callback.
 */
#include "WNAlertExtension.h"

#include <QMessageBox>
#include <QPushButton>

namespace WNAlertExtension {

void alertWithMessageText(const QString& messageText, const QString& informativeText, const QString& defaultButton,
                          const QString& alternateButton, const std::function<void(int answer)>& response)
{
    QMessageBox alert;
    alert.setWindowModality(Qt::ApplicationModal);
    alert.setTextFormat(Qt::PlainText);
    alert.setText(messageText);
    alert.setInformativeText(informativeText);
    QPushButton* accept = alert.addButton(defaultButton, QMessageBox::AcceptRole);
    alert.addButton(alternateButton, QMessageBox::RejectRole);
    alert.setDefaultButton(accept);
    // exec() runs its own event loop, so timers and queued calls still arrive while the alert is
    // open.
    alert.exec();
    // Anything but the default button, Escape included, counts as 0.
    if (response)
        response(alert.clickedButton() == accept ? 1 : 0);
}

}  // namespace WNAlertExtension
