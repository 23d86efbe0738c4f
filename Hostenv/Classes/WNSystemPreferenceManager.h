#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// OS version, language, country, console user and firewall queries.
//
// The OS version is VERSION_ID of the system's os-release file (Debian 12 gives "12"), read once.
// When it cannot be read the version is none and both comparisons answer 0, so a missing file never
// makes a caller think the system is too old. Language and country come from the process locale
// (LANG and the LC_ variables, or QLocale::setDefault); every answer but the version is computed
// anew on each call.
class WNSystemPreferenceManager
{
public:
    // The shared instance, made on first call with the system's product version
    // (WNTaskController::getProductVersionBySwVers: VERSION_ID of /etc/os-release).
    static WNSystemPreferenceManager& sharedManager();

    // A manager for the given version (none: unknown).
    explicit WNSystemPreferenceManager(const std::optional<QString>& osVersion);

    const std::optional<QString>& osVersion() const { return mOSVersion; }
    QStringList osVersionArray() const;  // empty when the version is unknown
    unsigned osMajorVersion() const;     // 0 when that part is missing
    unsigned osMinorVersion() const;
    unsigned osBugFixVersion() const;

    // The system against version 10.<minor>: 1 when the major version is above 10, -1 below,
    // else -1, 0 or 1 by minor versions. 0 when the version is unknown.
    int compareOSVersionWithName(unsigned minor) const;
    // osVersion against "10.<minor>.<bugFix>" by numeric text comparison; 0 when unknown.
    int compareOSVersionWithName(unsigned minor, unsigned bugFix) const;

    // The process locale's language code, e.g. "ja"; "en" for the C locale.
    QString languageCode() const;
    // The process locale's two-letter country code, e.g. "JP"; none when the locale has none.
    std::optional<QString> countryCode() const;
    // The user's preferred languages, most preferred first.
    QStringList preferredLaungages() const;
    // The language code of every locale Qt knows, in its order, repeats included.
    QStringList availableLanguageCodes() const;
    // The country code of every known locale that has one, in order, repeats included.
    QStringList availableCountryCodes() const;

    bool isJapan() const;
    bool isAmerican() const;
    // The code is one of the 37 countries of the Americas list; false for none.
    static bool checkAmericanWithCountryCode(const std::optional<QString>& code);

    // The user of a local console or display session (from the login records), none when nobody is.
    std::optional<QString> loginUserName() const;

    // Whether the system firewall is on, from the firewall front-end's state file; true when there
    // is no such file (the answer of the original when its preferences are missing).
    bool firewallGlobalState() const;
    // The same from the given ufw configuration file ("ENABLED=yes" or "no").
    static bool firewallGlobalStateFromFile(const QString& ufwConfigPath);

private:
    unsigned versionPart(qsizetype index) const;

    std::optional<QString> mOSVersion;
};
