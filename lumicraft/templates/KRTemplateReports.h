#pragma once

#include <QString>

#include <memory>

// Where the template model reports what the user must be told: error records for the shared error
// collection and the alerts it shows itself. The programs install their reporter at start-up
// (KRAlertingTemplateReports); without one the reports are dropped and KRInstalledService logs the
// omission. Safe from any thread.
class KRTemplateReports
{
public:
    virtual ~KRTemplateReports() = default;

    // Error code 10001: a photo file of an opened design is missing.
    static constexpr int photoMissingError = 10001;

    // Adds an error record with the code to the shared error collection.
    virtual void addError(int code) = 0;
    // Shows the alert of the localisation key ("alert_convert_savefile", "alert_save_failed", ...).
    virtual void showAlert(const QString& key) = 0;
    // The same alert with the reason as its informative text (an empty reason adds none).
    virtual void showAlertWithReason(const QString& key, const QString& reason) = 0;
    // Tells the user something that went well but differently than asked (information, not an error).
    virtual void showNotice(const QString& text) = 0;

    static KRTemplateReports& shared();
    // Installs the reporter (null: none).
    static void install(std::shared_ptr<KRTemplateReports> reports);
};
