/*
 * Checks the decisions made from software description dictionaries: which name to show, whether
 * system and region are supported, and whether an installed copy is older than the one offered.
 * The fixture supplies the surroundings these decisions read, namely bundles in a temporary
 * folder, a chosen system version and a default locale. Later tests follow the route from a
 * service text through its records to property lists on a local server, and compare manuals with
 * version files on disk.
 */
#include "WNCenBundleSoftware.h"
#include "WNCenKaboSoftwareInfo.h"
#include "WNCenSoftwareInfo.h"
#include "WNCenUsersManual.h"
#include "WNPropertyListSerialization.h"
#include "WNSystemPreferenceManager.h"
#include "WNUpdatelinkSettings.h"

#include "TestHttpServer.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Reply = TestHttpServer::Reply;

namespace {

// Installed bundles in a temporary folder, a system of version 10.15.7 in the United States.
class WNCenSoftwareInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default locale belongs to the whole process, and some tests switch it to Japanese
        // midway, so TearDown brings this one back.
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(savedLocale); }

    // A bundle folder "<name>" with the given short version, in the temporary folder.
    QString installBundle(const QString& name, const QString& shortVersion)
    {
        const QString path = folder.filePath(name);
        // The folder has to exist first, because the property list is written inside it.
        QDir().mkpath(path + QStringLiteral("/Contents"));
        // The installed version that the checks compare comes from this key, so a bundle needs
        // nothing else in these tests.
        WNPropertyListSerialization::writePropertyList(QVariantMap{{"CFBundleShortVersionString", shortVersion}},
                                                       path + QStringLiteral("/Contents/Info.plist"),
                                                       WNPropertyListSerialization::Format::Xml);
        return path;
    }

    // Builds a description on a system of the given version. The preference manager is passed as
    // an object, not handed over, so the fixture keeps it for as long as a description might use
    // it.
    std::shared_ptr<WNCenSoftwareInfo> info(const QVariantMap& dictionary, const char* system = "10.15.7")
    {
        hosts.push_back(std::make_unique<WNSystemPreferenceManager>(QString::fromLatin1(system)));
        return WNCenSoftwareInfo::initWithDictionary(dictionary, *hosts.back());
    }

    QTemporaryDir folder;
    QLocale savedLocale;
    // Grows with each info() call. The managers sit behind pointers so that their addresses stay
    // the same when the vector reallocates.
    std::vector<std::unique_ptr<WNSystemPreferenceManager>> hosts;
};

}  // namespace

TEST_F(WNCenSoftwareInfoTest, displayNameFallsBackToEnglishThenTheApplicationName)
{
    struct Case
    {
        const char* what;
        QVariantMap dictionary;
        QString expected;
    };
    // A plain text is used whatever the language is. With a table, the library's language comes
    // first, and when the table offers neither that nor English, the application name serves
    // without its extension: "My Tool.app" becomes "My Tool". An empty dictionary gives an empty
    // name, not an error.
    const Case cases[] = {
        {"a text", {{"DisplayName", "Plain"}, {"ApplicationName", "Tool.app"}}, "Plain"},
        {"the library's language", {{"DisplayName", QVariantMap{{"EN", "English"}, {"FR", "Francais"}}}}, "English"},
        {"neither language", {{"DisplayName", QVariantMap{{"FR", "Francais"}}}, {"ApplicationName", "My Tool.app"}}, "My Tool"},
        {"nothing at all", {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(info(c.dictionary)->preferredDisplayName(), c.expected) << c.what;

    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // The display name has a JA entry and uses it; the description has none, so it falls back to
    // EN.
    const QVariantMap names{{"DisplayName", QVariantMap{{"EN", "English"}, {"JA", "Nihongo"}}},
                            {"ApplicationDescription", QVariantMap{{"EN", "About"}}}};
    EXPECT_EQ(info(names)->preferredDisplayName(), QStringLiteral("Nihongo")) << "the library's Japanese table";
    EXPECT_EQ(info(names)->preferredApplicationDescription(), QStringLiteral("About"));
}

TEST_F(WNCenSoftwareInfoTest, numericEntriesAcceptNumbersAndDigitTexts)
{
    EXPECT_EQ(info({{"SilentInstall", "1"}})->silentInstall(), 1u);
    EXPECT_EQ(info({{"SilentInstall", 1}})->silentInstall(), 1u);
    // A list is not read as a number, even with a single 1 inside, and counts as 0.
    EXPECT_EQ(info({{"SilentInstall", QVariantList{1}}})->silentInstall(), 0u);
    EXPECT_TRUE(info({{"InstallUpdateOnly", true}})->installUpdateOnly());
    // The leading space does not spoil the digit text.
    EXPECT_EQ(info({{"PresetSetting", " 2"}})->presetSetting(), 2u);
}

TEST_F(WNCenSoftwareInfoTest, supportedSystemsCompareCommonPartsOnly)
{
    struct Case
    {
        const char* minimum;
        const char* maximum;
        const char* system;
        bool expected;
    };
    // Comparison stops at the shorter version: a maximum of 10.14 admits 10.14.6, since 10 and 14
    // are equal and the 6 is not looked at. With 10.15 the second part already exceeds the limit.
    // A bound that is absent does not restrict anything.
    const Case cases[] = {
        {"11", nullptr, "10.15.7", false},  {nullptr, "10.14", "10.14.6", true}, {"10.13", "10.15", "10.13.2", true},
        {nullptr, "10.14", "10.15", false}, {nullptr, nullptr, "10.15.7", true},
    };
    for (const Case& c : cases) {
        // A null bound leaves its key out, so these cases test a missing entry and not an empty
        // one.
        QVariantMap range;
        if (c.minimum)
            range.insert("MinimumOS", c.minimum);
        if (c.maximum)
            range.insert("MaximumOS", c.maximum);
        EXPECT_EQ(info({{"SupportOS", range}}, c.system)->checkSupportOSVersion(), c.expected)
            << (c.minimum ? c.minimum : "-") << " .. " << (c.maximum ? c.maximum : "-") << " on " << c.system;
    }
}

TEST_F(WNCenSoftwareInfoTest, installedVersionDecidesWhetherToInstall)
{
    installBundle(QStringLiteral("Tool.app"), QStringLiteral("2.0"));
    const QVariantMap installed{{"InstallFolderPath", folder.path()}, {"ApplicationName", "Tool.app"}};
    // The installed version is 2.0. An extra part of 0 makes no difference, so 2.0.0 needs no
    // install, yet 00 does count as newer. 1.9 is older than the installed copy and is not
    // offered.
    const std::pair<const char*, bool> cases[] = {{"2.0.1", true}, {"2.0.0", false}, {"2.0.00", true}, {"1.9", false}};
    for (const auto& [server, expected] : cases)
        EXPECT_EQ(info(installed)->checkSoftwareVersionWithServerVersion(QString::fromLatin1(server)), expected) << server;

    // Nothing by this name exists in the folder, so version 1.0 is wanted on that ground alone.
    // The update-only flag then forbids it, because there is no copy to update. The other
    // dictionary carries no such flag and passes.
    const QVariantMap missing{{"InstallFolderPath", folder.path()}, {"ApplicationName", "Gone.app"}, {"InstallUpdateOnly", 1}};
    EXPECT_TRUE(info(missing)->checkSoftwareVersionWithServerVersion(QStringLiteral("1.0")));
    EXPECT_FALSE(info(missing)->checkUpdateOnly());
    EXPECT_TRUE(info(installed)->checkUpdateOnly());

    // An existing file that is not a bundle has no version to compare. It counts as needing no
    // install, even against 9.0, unlike a path where nothing exists.
    QFile plain(folder.filePath(QStringLiteral("plain.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QVariantMap notABundle{{"InstallFolderPath", folder.path()}, {"ApplicationName", "plain.txt"}};
    EXPECT_FALSE(info(notABundle)->checkSoftwareVersionWithServerVersion(QStringLiteral("9.0")));
}

TEST_F(WNCenSoftwareInfoTest, presetSettingAndRegionLists)
{
    const QString older = installBundle(QStringLiteral("Old.bundle"), QStringLiteral("1.0"));
    const QString newer = installBundle(QStringLiteral("New.bundle"), QStringLiteral("3.0"));
    auto bundle = [](const QString& path, const char* version) {
        return QVariantMap{{"BundlePath", path}, {"BundleVersion", version}};
    };
    // Both entries ask for an install: the first bundle is not there, and the second is at 1.0
    // while 2.0 is listed.
    const QVariantList missingAndOlder{bundle(folder.filePath(QStringLiteral("Missing.bundle")), "1.0"), bundle(older, "2.0")};
    const QVariantList onlyNewer{bundle(newer, "2.0")};
    // Setting 2 looks at the bundles: a missing or older one gives true, while New.bundle at 3.0
    // against a listed 2.0 gives false. Without a bundle list it gives true. Setting 1 passes here
    // without bundles, and 3 is refused.
    EXPECT_TRUE(info({{"PresetSetting", 2}, {"InstallBundles", missingAndOlder}})->checkPresetSetting());
    EXPECT_FALSE(info({{"PresetSetting", 2}, {"InstallBundles", onlyNewer}})->checkPresetSetting());
    EXPECT_TRUE(info({{"PresetSetting", 2}})->checkPresetSetting());
    EXPECT_TRUE(info({{"PresetSetting", 1}})->checkPresetSetting());
    EXPECT_FALSE(info({{"PresetSetting", 3}})->checkPresetSetting());

    // Wraps the two region lists in the nesting the check expects, below the "common" entry.
    auto areas = [](const QVariantList& approve, const QVariantList& ignore) {
        return QVariantMap{
            {"DeviceIDDownloadAreaControll",
             QVariantMap{{"common", QVariantMap{{"ApproveRegionCodeList", approve}, {"IgnoreRegionCodeList", ignore}}}}}};
    };
    // The locale is still the United States here. A list that approves JP alone shuts it out, and
    // an ignored US wins over ApproveAll. A dictionary without region entries restricts nothing.
    EXPECT_FALSE(info(areas({"JP"}, {}))->checkDownloadAreaRestriction());
    EXPECT_FALSE(info(areas({"ApproveAll"}, {"US"}))->checkDownloadAreaRestriction());
    EXPECT_TRUE(info({})->checkDownloadAreaRestriction());
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // The same lists pass in Japan, which shows that the region comes from the default locale at
    // the time of the check.
    EXPECT_TRUE(info(areas({"ApproveAll"}, {"US"}))->checkDownloadAreaRestriction());
}

TEST_F(WNCenSoftwareInfoTest, softwareListsLoadDescriptionsFromTheServerOnly)
{
    TestHttpServer server;
    const QVariantMap tool{{"ApplicationName", "Tool.app"}};
    server.setReply(
        "/tool.plist",
        Reply::ok(WNPropertyListSerialization::dataWithPropertyList(tool, WNPropertyListSerialization::Format::Xml)));
    // One property list holds a nested dictionary per driver. The application names repeat the
    // keys, so a getter that reads the wrong key can be told apart.
    QVariantMap updater;
    for (const char* key : {"PrinterDriverInfo", "PSDriverInfo", "LPDriverInfo", "PSDriverForLPInfo", "ScannerDriverInfo",
                            "ScannerDriver2Info", "MANUAL1"})
        updater.insert(key, QVariantMap{{"ApplicationName", QString::fromLatin1(key) + ".pkg"}});
    // This list is binary while the tool's is XML; loading has to cope with either.
    server.setReply(
        "/updater.plist",
        Reply::ok(WNPropertyListSerialization::dataWithPropertyList(updater, WNPropertyListSerialization::Format::Binary)));
    const QString localPlist = folder.filePath(QStringLiteral("local.plist"));
    WNPropertyListSerialization::writePropertyList(tool, localPlist, WNPropertyListSerialization::Format::Xml);

    // A software takes two records: one under its own name, and one with "Info" added whose
    // location leads to the description. Tool has both, Bare lacks the second, and Local points to
    // a file on disk. Passing the three addresses in one arg() call matters, since percent signs
    // inside an inserted address are then not taken for further placeholders.
    const QString text = QStringLiteral("\n[Tool;MacI10]\nDriverVersion=2.0\n\n[ToolInfo;MacI10]\nDriverLocation=%1\n"
                                        "\n[Bare;MacI10]\nDriverVersion=1.0\n\n[LocalInfo;MacI10]\nDriverLocation=%2\n"
                                        "\n[VARNEL Software Updater2Info;MacI10]\nDriverLocation=%3\n")
                             .arg(server.url("/tool.plist").toString(), QUrl::fromLocalFile(localPlist).toString(),
                                  server.url("/updater.plist").toString());
    const auto list = WNCenBundleSoftware::initWithDataString(text);
    ASSERT_NE(list, nullptr);

    const auto loaded = list->softwareInfoForName(QStringLiteral("Tool"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->applicationName(), QStringLiteral("Tool.app"));
    // Without a BareInfo record there is no location to load from, so the result is null although
    // the software itself is listed.
    EXPECT_EQ(list->softwareInfoForName(QStringLiteral("Bare")), nullptr);
    EXPECT_EQ(list->softwareInfoForName(QStringLiteral("Local")), nullptr) << "a file URL from the server";

    const auto kabo = list->kaboSoftwareInfo();
    ASSERT_NE(kabo, nullptr);
    const WNCenKaboSoftwareInfo::Info entries[]
        = {kabo->printerDriverInfo(), kabo->psDriverInfo(),       kabo->lpDriverInfo(), kabo->psDriverForLPInfo(),
           kabo->scannerDriverInfo(), kabo->scannerDriver2Info(), kabo->manualInfo()};
    // A null entry has to stop the test here, because the manual's entry is dereferenced next.
    for (const auto& entry : entries)
        ASSERT_NE(entry, nullptr);
    EXPECT_EQ(kabo->manualInfo()->applicationName(), QStringLiteral("MANUAL1.pkg"));
    // The seven entries come out of a single download.
    EXPECT_EQ(server.requestCount("/updater.plist"), 1);

    // Read directly, a file URL is read from disk.
    EXPECT_EQ(WNCenSoftwareInfo::initWithContentsOfURL(QUrl::fromLocalFile(localPlist))->applicationName(),
              QStringLiteral("Tool.app"));
    // A failed load still returns an object, so callers have to test the dictionary and not the
    // pointer.
    EXPECT_FALSE(WNCenSoftwareInfo::initWithContentsOfURL(server.url("/missing"))->dictionary());
}

TEST_F(WNCenSoftwareInfoTest, manualCheckReadsTheVersionFileBelowTheManualRoot)
{
    const QString root = folder.filePath(QStringLiteral("Manuals"));
    // The fixture restores the locale alone, so this test puts the manual root back itself at its
    // end.
    const QString saved = WNUpdatelinkSettings::manualRoot();
    WNUpdatelinkSettings::setManualRoot(root);
    auto writeVersion = [](const QString& dir, const char* version) {
        QDir().mkpath(dir);
        QFile file(dir + QStringLiteral("/VERINFO.QVT"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The version is the part after the comma; the date before it plays no role in the
        // expected results.
        file.write(QByteArray("[Version]\r\nDriverVer=05/20/2019,") + version + "\r\n");
    };
    writeVersion(root + QStringLiteral("/a/b"), "1.2.0");
    writeVersion(folder.path(), "1.2.0");  // outside the root

    // The folder comes from the DIR part of the free field, quoted or bare, with backslashes as
    // separators: a\b leads to a/b below the manual root. The doubled backslashes are C++ escapes.
    const QString text = QStringLiteral("\n[Equal;MacI10]\nDriverVersion=1.2\nScannerDriver=NAME:x,DIR:\"a\\b\"\n"
                                        "\n[Higher;MacI10]\nDriverVersion=1.3\nScannerDriver=DIR:\"a\\b\"\n"
                                        "\n[Lower;MacI10]\nDriverVersion=1.1\nScannerDriver=DIR:a\\b\n"
                                        "\n[Missing;MacI10]\nDriverVersion=1.0\nScannerDriver=DIR:\"c\"\n"
                                        "\n[NoFolder;MacI10]\nDriverVersion=1.0\nScannerDriver=NAME:x\n"
                                        "\n[Escape;MacI10]\nDriverVersion=1.0\nScannerDriver=DIR:\"..\"\n"
                                        "\n[Absolute;MacI10]\nDriverVersion=1.0\nScannerDriver=DIR:\"\\a\\b\"\n");
    const auto manuals = WNCenUsersManual::initWithDataString(text);
    ASSERT_NE(manuals, nullptr);
    // The file in a/b says 1.2.0. Equal offers 1.2, which is no newer, and Higher offers 1.3.
    // Escape and Absolute offer 1.0, so reading any of the 1.2.0 files would give false; true
    // shows that ".." and a leading backslash are refused. No version file, no folder or no record
    // at all means the manual is wanted.
    const std::pair<const char*, bool> cases[] = {
        {"Equal", false},   {"Higher", true}, {"Lower", false},   {"Missing", true},
        {"NoFolder", true}, {"Escape", true}, {"Absolute", true}, {"Unknown", true},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(manuals->checkManualVersionWithName(QString::fromLatin1(name)), expected) << name;
    WNUpdatelinkSettings::setManualRoot(saved);
}
