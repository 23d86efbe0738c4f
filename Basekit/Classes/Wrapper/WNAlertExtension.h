#pragma once

#include <QString>

#include <functional>

// A two-button alert.
namespace WNAlertExtension {

// Shows an application-modal alert with the texts (all shown as plain text, never read as markup or
// a format) and calls response with 1 for the default button, 0 for the alternate one.
void alertWithMessageText(const QString& messageText, const QString& informativeText, const QString& defaultButton,
                          const QString& alternateButton, const std::function<void(int answer)>& response);

}  // namespace WNAlertExtension
