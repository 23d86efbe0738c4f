/*
 * Tests the file-kind and bundle helpers against small files and folder trees built in temporary
 * folders, which are deleted when each test ends. The helpers at the top write the files, property
 * lists and application bundles that the tests share. The file manager tests cover recognition by
 * leading bytes, by folder layout and by extension, and the listing of a folder; the bundle tests
 * cover cached against fresh property list values and the choice of language folder and text
 * table. Tests that change the default locale restore it before they end.
 */
#include "WNBundle.h"
#include "WNFileManagerExtension.h"
#include "WNPropertyListSerialization.h"
#include "WNStringExtension.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace WNFileManagerExtension;

namespace {

// Creates the parent folders first, so a test can name a deep path in one call, and returns the
// path so that the call can stand where the path is needed.
QString writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

// Replaces the whole property list: keys from an earlier write that are not given again are gone.
void writeInfo(const QString& path, const QVariantMap& info)
{
    QDir().mkpath(QFileInfo(path).path());
    WNPropertyListSerialization::writePropertyList(info, path, WNPropertyListSerialization::Format::Xml);
}

// An application bundle with an identifier and an executable, optionally without the executable file.
QString makeAppBundle(const QString& path, bool withExecutable = true)
{
    writeInfo(path + "/Contents/Info.plist",
              {{"CFBundleIdentifier", "com.example.tool"},
               {"CFBundleExecutable", "Tool"},
               {"CFBundleShortVersionString", "1.0"},
               {"CFBundleVersion", "100"}});
    if (withExecutable)
        writeFile(path + "/Contents/MacOS/Tool", "#!/bin/sh\n");
    return path;
}

}  // namespace

TEST(WNFileManagerExtension, recognisesFileKindsByTheirLeadingBytes)
{
    QTemporaryDir folder;
    // With the four leading bytes this makes 28, the size of the 32-bit Mach-O header; the 23-byte
    // case below falls one short and is refused.
    const QByteArray padding(24, '\0');
    struct Case
    {
        QByteArray bytes;
        bool machO;
        bool flat;
    };
    // The leading bytes alone do not suffice: a bare xar! of four bytes is not taken for a flat
    // package, and a ZIP signature is neither kind.
    const Case cases[] = {
        {QByteArray("\xce\xfa\xed\xfe", 4) + padding, true, false},  // 0xFEEDFACE little-endian
        {QByteArray("\xcf\xfa\xed\xfe", 4) + padding, true, false},
        {QByteArray("\xfe\xed\xfa\xce", 4) + padding, true, false},                // byte-swapped
        {QByteArray("\xca\xfe\xba\xbe", 4) + padding, true, false},                // universal
        {QByteArray("\xce\xfa\xed\xfe", 4) + QByteArray(23, '\0'), false, false},  // 27 bytes
        {QByteArray("xar!") + padding, false, true},
        {QByteArray("!rax") + padding, false, true},
        {QByteArray("xar!"), false, false},
        {QByteArray("PK\x03\x04", 4) + padding, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString path = writeFile(folder.filePath(QString::number(n++)), c.bytes);
        EXPECT_EQ(isMachOFileAtPath(path), c.machO) << c.bytes.toHex().toStdString();
        EXPECT_EQ(isFlatPackageAtPath(path), c.flat) << c.bytes.toHex().toStdString();
    }
    // A folder, an empty path and a missing file answer false instead of failing.
    EXPECT_FALSE(isMachOFileAtPath(folder.path()));
    EXPECT_FALSE(isMachOFileAtPath(QString()));
    EXPECT_FALSE(isFlatPackageAtPath(folder.filePath("missing")));
}

TEST(WNFileManagerExtension, recognisesBundlesPackagesAndExtensions)
{
    QTemporaryDir folder;
    const QString app = makeAppBundle(folder.filePath("Tool.app"));
    // Names an executable in its property list, but the file itself is not there.
    const QString broken = makeAppBundle(folder.filePath("Broken.app"), false);
    // A complete bundle layout whose folder name has no extension.
    const QString plainFolder = makeAppBundle(folder.filePath("NoExtension"));
    const QString framework = folder.filePath("Kit.framework");
    writeInfo(framework + "/Resources/Info.plist", {{"CFBundleIdentifier", "com.example.kit"}, {"CFBundleExecutable", "Kit"}});
    writeFile(framework + "/Kit", "binary");
    // Only A and B are expected back below: Current and the two-letter AB must be left out of the
    // versions.
    for (const char* version : {"A", "B", "Current", "AB"})
        QDir().mkpath(framework + "/Versions/" + version);
    const QString package = folder.filePath("Setup.pkg");
    writeFile(package + "/Contents/PkgInfo", "pkg");
    // Has the extension and a Contents folder but no PkgInfo, which is enough to be refused as a
    // package.
    QDir().mkpath(folder.filePath("Empty.mpkg/Contents"));

    EXPECT_TRUE(isExecutableBundleAtPath(app));
    EXPECT_FALSE(isExecutableBundleAtPath(broken));
    EXPECT_FALSE(isExecutableBundleAtPath(plainFolder));
    // The executable's name is found without a bundle extension, though the same folder does not
    // count as an executable bundle.
    EXPECT_EQ(executableNameAtPath(plainFolder), QStringLiteral("Tool"));
    // The name is empty when the file it refers to is missing, even though the property list gives
    // it.
    EXPECT_EQ(executableNameAtPath(broken), QString());
    EXPECT_TRUE(isFrameworkAtPath(framework));
    EXPECT_FALSE(isFrameworkAtPath(app));
    EXPECT_EQ(versionPathsAtFrameworkPath(framework), (QStringList{framework + "/Versions/A", framework + "/Versions/B"}));
    EXPECT_TRUE(versionPathsAtFrameworkPath(folder.filePath("Missing.framework")).isEmpty());
    EXPECT_TRUE(isBundledPackageAtPath(package));
    EXPECT_FALSE(isBundledPackageAtPath(folder.filePath("Empty.mpkg")));

    // The comparison ignores case, and the /x paths need not exist: the extension alone decides.
    EXPECT_TRUE(isEqualToPathExtension("ZIP", "/x/archive.zip"));
    EXPECT_TRUE(isZIPArchiveAtPath("/x/archive.ZIP"));
    EXPECT_TRUE(isDiskImageAtPath("/x/a.dmg"));
    EXPECT_TRUE(isKernelExtensionAtPath("/x/a.kext"));
    // An empty extension matches nothing, not even a path that has none.
    EXPECT_FALSE(isEqualToPathExtension("", "/x/archive"));
    EXPECT_FALSE(isZIPArchiveAtPath(QString()));
}

TEST(WNFileManagerExtension, enumeratesAFolderInNameOrderUntilStopped)
{
    QTemporaryDir folder;
    for (const char* name : {"b.txt", ".hidden", "a.tvk", "c"})
        writeFile(folder.filePath(name), "x");
    QStringList seen;
    enumerateContentsOfDirectoryAtPath(folder.path(), [&](const QString& path, qsizetype index, bool& stop) {
        seen.append(QString::number(index) + ':' + QFileInfo(path).fileName());
        // Set while b.txt is handled, so c is not visited; the entry that stops the walk is still
        // reported. Hidden files are listed too, and the index counts from 0 in name order.
        stop = path.endsWith("b.txt");
    });
    EXPECT_EQ(seen, (QStringList{"0:.hidden", "1:a.tvk", "2:b.txt"}));

    // A missing folder must not call back even once.
    bool called = false;
    enumerateContentsOfDirectoryAtPath(folder.filePath("missing"), [&](const QString&, qsizetype, bool&) { called = true; });
    EXPECT_FALSE(called);
}

TEST(WNBundle, readsTheVersionAgainFromDiskOnlyWhenAskedTo)
{
    QTemporaryDir folder;
    const QString app = makeAppBundle(folder.filePath("Tool.app"));
    const auto bundle = WNBundle::bundleWithPath(app);
    // Stops the test here on null, since the lines below dereference the bundle.
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundleIdentifier(), QStringLiteral("com.example.tool"));

    // Changes the file behind the open bundle: the plain getters must still answer 1.0 and 100,
    // the IgnoringCache ones 2.0.1 and 201.
    writeInfo(app + "/Contents/Info.plist", {{"CFBundleShortVersionString", "2.0.1"}, {"CFBundleVersion", "201"}});
    EXPECT_EQ(bundle->shortBundleVersion(), QStringLiteral("1.0"));
    EXPECT_EQ(bundle->bundleVersion(), QStringLiteral("100"));
    EXPECT_EQ(bundle->shortBundleVersionIgnoringCache(), QStringLiteral("2.0.1"));
    EXPECT_EQ(bundle->bundleVersionIgnoringCache(), QStringLiteral("201"));

    // With the file gone, the uncached read has nothing to fall back on and gives no dictionary.
    QFile::remove(app + "/Contents/Info.plist");
    EXPECT_EQ(bundle->infoDictionaryIgnoringCache(), std::nullopt);
    EXPECT_EQ(WNBundle::bundleWithPath(folder.filePath("missing")), nullptr);
}

TEST(WNBundle, localizedResourceFolderFollowsTheUsersLanguages)
{
    QTemporaryDir folder;
    const QString app = makeAppBundle(folder.filePath("Tool.app"));
    for (const char* language : {"en", "ja", "pt_BR"})
        QDir().mkpath(app + "/Contents/Resources/" + language + ".lproj");
    const auto bundle = WNBundle::bundleWithPath(app);
    const QLocale saved;

    struct Case
    {
        QLocale locale;
        const char* folder;
    };
    // No German folder exists, so de_DE ends at en; pt_BR finds the folder that carries the region
    // as well.
    const Case cases[] = {{QLocale("ja_JP"), "ja"}, {QLocale("pt_BR"), "pt_BR"}, {QLocale("de_DE"), "en"}};
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        // Table.json is not created in any language folder, so the path follows from the folder
        // alone.
        EXPECT_EQ(bundle->resorcePathForPreferredLocalizetionWithName("Table.json"),
                  app + "/Contents/Resources/" + c.folder + ".lproj/Table.json");
    }
    QLocale::setDefault(saved);
}

TEST(WNBundle, localizedTextsComeFromTheTableOfThePreferredLanguage)
{
    QTemporaryDir folder;
    const QString app = makeAppBundle(folder.filePath("Tool.app"));
    // The bundle name also names the default text table, here Updatelink.json. It is written
    // before the bundle is opened, so the bundle sees it.
    writeInfo(app + "/Contents/Info.plist", {{"CFBundleName", "Updatelink"}});
    writeFile(app + "/Contents/Resources/ja.lproj/Updatelink.json", "{\"LanguageCode\": \"JA\", \"Number\": 3}");
    writeFile(app + "/Contents/Resources/ja.lproj/Other.json", "{\"LanguageCode\": \"JP-other\"}");
    const auto bundle = WNBundle::bundleWithPath(app);
    const QLocale saved;
    QLocale::setDefault(QLocale("ja_JP"));

    EXPECT_EQ(WNStringExtension::localizedStringWithBundle("LanguageCode", *bundle), QStringLiteral("JA"));
    // The second argument picks another table, Other.json, in the same language folder.
    EXPECT_EQ(WNStringExtension::localizedStringWithDefaultValue("LanguageCode", "Other", *bundle), QStringLiteral("JP-other"));
    // A key without an entry comes back as its own text, and so does one whose value is not a
    // string, such as the number 3 below.
    EXPECT_EQ(WNStringExtension::localizedStringWithBundle("Missing", *bundle), QStringLiteral("Missing"));
    EXPECT_EQ(WNStringExtension::localizedStringWithBundle("Number", *bundle), QStringLiteral("Number"));
    QLocale::setDefault(QLocale("de_DE"));
    // This bundle has only Japanese texts and no en folder, so a German user gets the key itself.
    EXPECT_EQ(WNStringExtension::localizedStringWithBundle("LanguageCode", *bundle), QStringLiteral("LanguageCode"));
    QLocale::setDefault(saved);
}
