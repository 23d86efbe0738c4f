#pragma once

#include <QMessageBox>
#include <QPushButton>

#include <functional>

// A two-button alert. Header-only, so Basekit itself needs no widget library; users link Qt6::Widgets.
namespace WNAlertExtension {

// Shows an application-modal alert with the texts (all shown as plain text, never read as markup or
// a format) and calls response with 1 for the default button, 0 for the alternate one.
inline void alertWithMessageText(const QString& messageText, const QString& informativeText, const QString& defaultButton,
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
    alert.exec();
    if (response)
        response(alert.clickedButton() == accept ? 1 : 0);
}

}  // namespace WNAlertExtension
