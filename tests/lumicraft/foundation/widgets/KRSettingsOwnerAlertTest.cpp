// The user's own run that meets settings a run as root left in the user's home (that run kept the
// user's HOME): the start tells whose folder or file it is, what is lost and what the user can do
// (rename it where its folder is the user's; else only an administrator can), and a change the
// preferences cannot store says the same. A run that has no home at all is told why.

#include "KRSettingsOwnerAlert.h"

#include "KRAlertPresenter.h"
#include "KRApplicationShellStandIn.h"
#include "KRConfig.h"
#include "KRLocalization.h"
#include "KRRunHome.h"
#include "KRUserDefaults.h"
#include "ScriptedAlertPresenter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t settingsUser = 65534;

bool own(const QString& path, uid_t owner, mode_t mode)
{
    const QByteArray native = QFile::encodeName(path);
    return ::chown(native.constData(), owner, owner) == 0 && ::chmod(native.constData(), mode) == 0;
}

// Writes a settings file as a run of its owner leaves it.
bool writeSettings(const QString& path, uid_t owner, mode_t mode)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict/></plist>)") > 0
        && (file.close(), own(path, owner, mode));
}

// Ends the child: 0 when got is what was expected, else says both.
[[noreturn]] void endComparing(const QString& what, const QString& got, const QString& expected)
{
    if (got == expected)
        std::_Exit(0);
    std::fprintf(stderr, "%s: got \"%s\", expected \"%s\"\n", qPrintable(what), qPrintable(got), qPrintable(expected));
    std::_Exit(1);
}

}  // namespace

TEST(KRSettingsOwnerAlert, theUsersRunIsToldWhoseSettingsFolderOrFileItMetAndWhatIsLost)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "settings of root's in another user's home are made by root";
    const struct
    {
        const char* name;
        const char* item;      // what belongs to root, below the configuration folder
        bool unread;           // the stored settings cannot be read either
        const char* renameIn;  // the user's folder, below the home, it can be renamed in; none: only
                               // an administrator can help
        bool (*arrange)(const QString& config);
    } rows[] = {
        {"the settings folder", "Varnel", true, "config",
         [](const QString& config) {
             return QDir(config).mkdir("Varnel") && own(config + "/Varnel", 0, 0700)
                 && writeSettings(config + "/Varnel/group.com.varnel.Lumicraft.plist", 0, 0600);
         }},
        {"the configuration folder", "", false, "", [](const QString& config) { return own(config, 0, 0755); }},
        {"the settings file", "Varnel/group.com.varnel.Lumicraft.plist", true, "config/Varnel",
         [](const QString& config) {
             return QDir(config).mkdir("Varnel") && own(config + "/Varnel", settingsUser, 0700)
                 && writeSettings(config + "/Varnel/group.com.varnel.Lumicraft.plist", 0, 0600);
         }},
        {"the settings folder in a configuration folder of root's", "Varnel", true, nullptr,
         [](const QString& config) {
             return QDir(config).mkdir("Varnel") && own(config + "/Varnel", 0, 0700) && own(config, 0, 0755);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir home;
        const QString config = home.filePath("config");
        ASSERT_TRUE(QDir(home.path()).mkdir("config"));
        ASSERT_TRUE(own(home.path(), settingsUser, 0755));
        ASSERT_TRUE(own(config, settingsUser, 0755));
        ASSERT_TRUE(row.arrange(config));
        const QString item = QDir::cleanPath(config + '/' + row.item);
        const QString advice = row.renameIn
            ? KRLocalizedString("settings_of_other_user_rename").arg(QDir::cleanPath(home.filePath(row.renameIn)))
            : KRLocalizedString("settings_of_other_user_administrator");
        const QString told = KRLocalizedString(row.unread ? "settings_of_other_user_unread" : "settings_of_other_user_unkept")
                                 .arg(item, QStringLiteral("root"), advice);
        EXPECT_EXIT(
            {
                if (::setgid(settingsUser) != 0 || ::setuid(settingsUser) != 0)
                    std::_Exit(2);
                qputenv("HOME", QFile::encodeName(home.path()));
                qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
                auto alerts = std::make_shared<ScriptedAlertPresenter>();
                KRApplicationShell::install(std::make_shared<KRApplicationShellStandIn>());
                KRAlertPresenter::install(alerts);
                if (!KRSettingsOwnerAlert::tellWhenAnotherUsers() || alerts->shown.size() != 1)
                    std::_Exit(3);
                const QString title = KRLocalizedString(row.unread ? "alert_settings_of_other_user_unread"
                                                                   : "alert_settings_of_other_user_unkept");
                if (alerts->shown.first().messageText != title)
                    endComparing("title", alerts->shown.first().messageText, title);
                if (alerts->shown.first().informativeText != told)
                    endComparing("message", alerts->shown.first().informativeText, told);
                WNError error;
                if (KRUserDefaults::suiteNamed(KRConfig::suiteName)->setObject(true, QStringLiteral("ShowRuler"), &error))
                    std::_Exit(4);
                endComparing("refused change", error.message, told);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// A run that cannot use its HOME and can make no private folder in its place has /dev/null for a
// home: the start tells why (the HOME given, and what stopped the private folder), not that the
// device belongs to root.
TEST(KRSettingsOwnerAlert, aRunWithoutAHomeIsToldWhy)
{
    const QString told = KRLocalizedString("run_home_none")
                             .arg(KRLocalizedString("run_home_variable_relative").arg("HOME", "home"),
                                  KRLocalizedString("temporary_folder_refused").arg("/dev/null", qt_error_string(ENOTDIR)));
    EXPECT_EXIT(
        {
            if (::getuid() == 0 && (::setgid(settingsUser) != 0 || ::setuid(settingsUser) != 0))
                std::_Exit(2);
            for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "LUMICRAFT_STAND_IN_HOME"})
                qunsetenv(name);
            qputenv("HOME", "home");
            qputenv("TMPDIR", "/dev/null");
            KRRunHome::settle();
            if (QDir::homePath() != QLatin1String("/dev/null"))
                endComparing("home", QDir::homePath(), QStringLiteral("/dev/null"));
            auto alerts = std::make_shared<ScriptedAlertPresenter>();
            KRApplicationShell::install(std::make_shared<KRApplicationShellStandIn>());
            KRAlertPresenter::install(alerts);
            if (!KRSettingsOwnerAlert::tellWhenAnotherUsers() || alerts->shown.size() != 1)
                std::_Exit(3);
            if (alerts->shown.first().messageText != KRLocalizedString("alert_settings_of_other_user_unread"))
                endComparing("title", alerts->shown.first().messageText,
                             KRLocalizedString("alert_settings_of_other_user_unread"));
            endComparing("message", alerts->shown.first().informativeText, told);
        },
        ::testing::ExitedWithCode(0), "");
}
