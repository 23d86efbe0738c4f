/*
 * Checks a preference class against inputs the tests control: version strings handed to its
 * constructor, child processes started with a chosen LANG, a replaced default locale, and small
 * configuration files in a temporary folder. Most tests walk a table of inputs with expected
 * answers and label a failure with its input. The default locale is shared by the whole process,
 * so the test that replaces it holds a guard that puts it back.
 */
#include "WNSystemPreferenceManager.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The QFile is closed, and so flushed, when it goes out of scope, so the content is on disk before
// the caller hands the returned path to the reader.
QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& content)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

// Restores the default locale at the end of a test that changes it.
struct DefaultLocaleGuard
{
    // Default construction copies the default locale of that moment, so the guard has to be
    // created before setDefault is called.
    QLocale saved;
    ~DefaultLocaleGuard() { QLocale::setDefault(saved); }
};

}  // namespace

TEST(WNSystemPreferenceManager, comparesTheSystemVersionAndTreatsAnUnknownVersionAsNewEnough)
{
    // byName is the comparison with minor alone, withBugFix6 the one with 14 and bug fix 6.
    // "10.14.6" equals 14 because its last part is ignored when no bug fix is asked for.
    // "10.14.10" beats 14.6 because the parts compare as numbers, 10 over 6. "12.0" is newer than
    // even minor 99 because its major part decides first.
    struct Case
    {
        std::optional<QString> version;
        unsigned minor;
        int byName;
        int withBugFix6;
        unsigned minorPart;
    };
    const Case cases[] = {
        {QStringLiteral("10.14.6"), 14, 0, 0, 14},  {QStringLiteral("10.13"), 14, -1, -1, 13},
        {QStringLiteral("10.14.10"), 14, 0, 1, 14}, {QStringLiteral("11.2"), 14, 1, 1, 2},
        {QStringLiteral("12.0"), 99, 1, 1, 0},      {QStringLiteral("12"), 14, 1, 1, 0},
        {QStringLiteral("9.1"), 1, -1, -1, 1},      {std::nullopt, 14, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const WNSystemPreferenceManager manager(c.version);
        const std::string label = c.version.value_or("none").toStdString();
        EXPECT_EQ(manager.compareOSVersionWithName(c.minor), c.byName) << label;
        EXPECT_EQ(manager.compareOSVersionWithName(14, 6), c.withBugFix6) << label;
        EXPECT_EQ(manager.osMinorVersion(), c.minorPart) << label;
    }
    EXPECT_EQ(WNSystemPreferenceManager(QStringLiteral("22.04")).osMajorVersion(), 22u);
    EXPECT_TRUE(WNSystemPreferenceManager(std::nullopt).osVersionArray().isEmpty());
}

TEST(WNSystemPreferenceManager, languageAndCountryFollowTheProcessLocale)
{
    // The probe prints language, country and two flags. The first flag is 1 for the Japanese row,
    // the second for the United States and Greenland rows.
    struct Case
    {
        const char* lang;
        const char* answer;
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", "ja|JP|1|0"}, {"C", "en|-none-|0|0"},       {"en_US.UTF-8", "en|US|0|1"},
        {"kl_GL.UTF-8", "kl|GL|0|1"}, {"de_DE.UTF-8", "de|DE|0|0"},
    };
    for (const Case& c : cases) {
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // These variables take precedence over LANG, so a value inherited from the developer's
        // shell would hide the one under test.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANGUAGE"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(HOSTENV_LOCALE_PROBE), {});
        ASSERT_TRUE(probe.waitForFinished(10000));
        EXPECT_EQ(probe.readAllStandardOutput().trimmed(), QByteArray(c.answer)) << c.lang;
    }
}

TEST(WNSystemPreferenceManager, americasListAndLocaleWithoutCountry)
{
    DefaultLocaleGuard guard;
    EXPECT_TRUE(WNSystemPreferenceManager::checkAmericanWithCountryCode(QStringLiteral("GL")));
    EXPECT_TRUE(WNSystemPreferenceManager::checkAmericanWithCountryCode(QStringLiteral("VE")));
    EXPECT_FALSE(WNSystemPreferenceManager::checkAmericanWithCountryCode(QStringLiteral("JP")));
    // The match is case sensitive, so the lower-case form of a listed code is refused.
    EXPECT_FALSE(WNSystemPreferenceManager::checkAmericanWithCountryCode(QStringLiteral("gl")));
    EXPECT_FALSE(WNSystemPreferenceManager::checkAmericanWithCountryCode(std::nullopt));

    QLocale::setDefault(QLocale(QLocale::Esperanto, QLocale::AnyTerritory));
    const WNSystemPreferenceManager manager(std::nullopt);
    EXPECT_EQ(manager.countryCode(), std::nullopt);
    EXPECT_FALSE(manager.isAmerican());
    EXPECT_FALSE(manager.isJapan());
    EXPECT_TRUE(manager.availableLanguageCodes().contains(QStringLiteral("ja")));
    EXPECT_TRUE(manager.availableCountryCodes().contains(QStringLiteral("JP")));
    EXPECT_FALSE(manager.availableCountryCodes().contains(QString()));
}

TEST(WNSystemPreferenceManager, firewallStateComesFromTheFrontEndsStateFile)
{
    QTemporaryDir folder;
    struct Case
    {
        QByteArray content;
        bool on;
    };
    // An explicit ENABLED=no is what gives false here; a file without that key counts as on, and
    // so does the missing file below.
    const Case cases[] = {
        {"# comment\nENABLED=yes\nLOGLEVEL=low\n", true},
        {"ENABLED=no\n", false},
        {"LOGLEVEL=low\n", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WNSystemPreferenceManager::firewallGlobalStateFromFile(writeFile(folder, "ufw.conf", c.content)), c.on)
            << c.content.toStdString();
    EXPECT_TRUE(WNSystemPreferenceManager::firewallGlobalStateFromFile(folder.filePath("missing.conf")));
}
