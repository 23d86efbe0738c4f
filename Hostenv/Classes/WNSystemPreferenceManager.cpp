/*
 * Answers questions about the system: its version, the user's language and country, who is logged
 * in at the local screen and whether the firewall is on. The version is a text fixed at
 * construction, which the part getters and the comparisons parse at each call. Locale, login
 * records and the firewall file are read anew at each call, so those answers can change while the
 * program runs. Unknown values come back as none, 0 or an empty text, depending on the method.
 */
#include "WNSystemPreferenceManager.h"

#include "WNStringExtension.h"
#include "WNTaskController.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <utmpx.h>
#include <signal.h>

#include <cerrno>
#include <cstring>

namespace {

// Compared case-sensitively, so a code must be in upper case to match.
const QStringList americanCountries{"AR", "AW", "BB", "BZ", "BO", "BR", "CA", "CL", "CO", "CR", "CW", "DO", "EC",
                                    "SV", "GF", "GL", "GP", "GU", "GT", "GY", "HN", "JM", "MQ", "MX", "NI", "PA",
                                    "PY", "PE", "PR", "BL", "MF", "SX", "TT", "VI", "US", "UY", "VE"};

const QString ufwConfigPath = QStringLiteral("/etc/ufw/ufw.conf");

// The value of a KEY=VALUE line of a shell-style file, quotes and backslash escapes removed.
std::optional<QString> shellValue(const QString& path, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    // The '=' is part of the prefix, so a longer key that starts with the same letters does not
    // match, nor does a line commented out with '#'.
    const QString prefix = key + QLatin1Char('=');
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.startsWith(prefix))
            continue;
        QString value = line.mid(prefix.size());
        // Quotes go only as a matching pair; the size test keeps a value that is a lone quote
        // character from counting as both ends.
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
            && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        // Drops each escaping backslash and keeps the character after it, so a doubled backslash
        // becomes one and a single one at the very end stays.
        static const QRegularExpression escape(QStringLiteral("\\\\(.)"));
        return value.replace(escape, QStringLiteral("\\1"));
    }
    return std::nullopt;
}

// The leading decimal digits of a text as a number; 0 without any.
unsigned leadingNumber(const QString& text)
{
    unsigned value = 0;
    // Stops at the first other character: "15-beta" gives 15, "beta" gives 0.
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + unsigned(c.unicode() - '0');
    }
    return value;
}

// A login record's terminal of a local console ("tty2") or display (":0").
bool isLocalSessionLine(const QString& line)
{
    // Terminals of remote logins and terminal windows, such as "pts/3", do not match.
    static const QRegularExpression local(QStringLiteral("^(tty[0-9]+|:[0-9]+(\\.[0-9]+)?)$"));
    return local.match(line).hasMatch();
}

template<size_t N>
QString fixedText(const char (&field)[N])
{
    // Fields of a login record need not end in a null when full, so the length is capped at the
    // array's size.
    return QString::fromLocal8Bit(field, qsizetype(::strnlen(field, N)));
}

// A country's two-letter code; empty for regions without one ("001", the world) and no country.
QString twoLetterCode(QLocale::Territory territory)
{
    static const QRegularExpression twoLetters(QStringLiteral("^[A-Z]{2}$"));
    const QString code = territory == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(territory);
    return twoLetters.match(code).hasMatch() ? code : QString();
}

bool isAlive(pid_t pid)
{
    // Signal 0 delivers nothing and only tests for the process; EPERM means it exists but belongs
    // to another user. Zero and negative values are kept out because kill() takes them as process
    // groups.
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

}  // namespace

WNSystemPreferenceManager& WNSystemPreferenceManager::sharedManager()
{
    // Made on the first call, so the version is asked for once and kept for the whole run.
    static WNSystemPreferenceManager shared(WNTaskController::getProductVersionBySwVers());
    return shared;
}

WNSystemPreferenceManager::WNSystemPreferenceManager(const std::optional<QString>& osVersion)
    : mOSVersion(osVersion)
{
}

QStringList WNSystemPreferenceManager::osVersionArray() const
{
    return mOSVersion ? mOSVersion->split(QLatin1Char('.')) : QStringList();
}

unsigned WNSystemPreferenceManager::versionPart(qsizetype index) const
{
    // value() gives an empty text for a part that is not there, so "10.15" has bug fix version 0.
    return leadingNumber(osVersionArray().value(index));
}

unsigned WNSystemPreferenceManager::osMajorVersion() const
{
    return versionPart(0);
}

unsigned WNSystemPreferenceManager::osMinorVersion() const
{
    return versionPart(1);
}

unsigned WNSystemPreferenceManager::osBugFixVersion() const
{
    return versionPart(2);
}

int WNSystemPreferenceManager::compareOSVersionWithName(unsigned minor) const
{
    // An unknown version also gives 0, so 0 alone does not prove the versions equal.
    if (!mOSVersion)
        return 0;
    const unsigned major = osMajorVersion();
    // The minor number counts only under major version 10: against minor 15, "11.2" gives 1 and
    // "10.14" gives -1.
    if (major != 10)
        return major > 10 ? 1 : -1;
    const unsigned mine = osMinorVersion();
    return mine == minor ? 0 : (mine < minor ? -1 : 1);
}

int WNSystemPreferenceManager::compareOSVersionWithName(unsigned minor, unsigned bugFix) const
{
    if (!mOSVersion)
        return 0;
    // The major version is fixed at 10: minor 15 and bugFix 7 compare against "10.15.7".
    return WNStringExtension::compareNumeric(*mOSVersion, QStringLiteral("10.%1.%2").arg(minor).arg(bugFix));
}

QString WNSystemPreferenceManager::languageCode() const
{
    const QLocale locale;
    // The C locale names no real language, so English stands in; countryCode() gives none for it.
    if (locale.language() == QLocale::C)
        return QStringLiteral("en");
    return QLocale::languageToCode(locale.language());
}

std::optional<QString> WNSystemPreferenceManager::countryCode() const
{
    const QLocale locale;
    if (locale.language() == QLocale::C)
        return std::nullopt;
    const QString code = twoLetterCode(locale.territory());
    return code.isEmpty() ? std::nullopt : std::optional<QString>(code);
}

QStringList WNSystemPreferenceManager::preferredLaungages() const
{
    return QLocale().uiLanguages();
}

QStringList WNSystemPreferenceManager::availableLanguageCodes() const
{
    QStringList codes;
    // One entry for each locale, so a language used in several countries appears several times.
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        codes.append(QLocale::languageToCode(locale.language()));
    return codes;
}

QStringList WNSystemPreferenceManager::availableCountryCodes() const
{
    QStringList codes;
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        if (const QString code = twoLetterCode(locale.territory()); !code.isEmpty())
            codes.append(code);
    return codes;
}

bool WNSystemPreferenceManager::isJapan() const
{
    // An unknown country is unequal to any code, so it gives false.
    return countryCode() == QStringLiteral("JP");
}

bool WNSystemPreferenceManager::isAmerican() const
{
    return checkAmericanWithCountryCode(countryCode());
}

bool WNSystemPreferenceManager::checkAmericanWithCountryCode(const std::optional<QString>& code)
{
    return code && americanCountries.contains(*code);
}

std::optional<QString> WNSystemPreferenceManager::loginUserName() const
{
    std::optional<QString> user;
    ::setutxent();
    while (const utmpx* entry = ::getutxent()) {
        // A record can outlast its session, for instance after a crash, so its process must still
        // be alive. The first record that passes decides.
        if (entry->ut_type == USER_PROCESS && isLocalSessionLine(fixedText(entry->ut_line)) && isAlive(entry->ut_pid)) {
            user = fixedText(entry->ut_user);
            break;
        }
    }
    ::endutxent();
    return user;
}

bool WNSystemPreferenceManager::firewallGlobalState() const
{
    return firewallGlobalStateFromFile(ufwConfigPath);
}

bool WNSystemPreferenceManager::firewallGlobalStateFromFile(const QString& ufwConfigPath)
{
    const std::optional<QString> enabled = shellValue(ufwConfigPath, QStringLiteral("ENABLED"));
    // A file that cannot be opened, or has no ENABLED line, counts as on.
    if (!enabled)
        return true;
    // Only "no", in any letter case, means off; "yes" or an empty value gives true.
    return enabled->compare(QLatin1String("no"), Qt::CaseInsensitive) != 0;
}
