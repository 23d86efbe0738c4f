#pragma once

#include <QString>

#include <memory>

// Where the template model reports what the user must be told: error records for the shared error
// collection and the alerts it shows itself. The application installs the real reporter; the
// default one drops the reports.
class KRTemplateReports
{
public:
    virtual ~KRTemplateReports() = default;

    // Error code 10001: a photo file of an opened design is missing.
    static constexpr int photoMissingError = 10001;

    // Adds an error record with the code to the shared error collection.
    virtual void addError(int code);
    // Shows the alert of the localisation key ("alert_convert_savefile", "alert_save_failed", ...).
    virtual void showAlert(const QString& key);

    static KRTemplateReports& shared();
    // Installs the reporter; none restores the default.
    static void setShared(std::shared_ptr<KRTemplateReports> reports);
};
