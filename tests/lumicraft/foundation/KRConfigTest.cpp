/*
 * Exercises the settings record, its keyed archive, and the property list suite that stores it,
 * against real files in temporary folders. Values are written through one object and read back
 * through another object, a Python reader or a second process, so the checks cover what is on disk
 * as well as what the writer remembers. FreshAccount redirects the account's configuration folder,
 * and HeldSuiteLock stalls writers to make races repeatable. Two tests start this same program
 * again with a filter and environment variables; the tests they select skip themselves in an
 * ordinary run.
 */
#include "KRConfig.h"
#include "KRCustom.h"
#include "KRKeyedArchiver.h"
#include "KRSettings.h"
#include "KRUserDefaults.h"
#include "WNPlistUID.h"
#include "WNPropertyListSerialization.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Points XDG_CONFIG_HOME at a fresh folder: a fresh account for the suite.
class FreshAccount
{
public:
    // The old value is saved before the variable is overwritten, and mDir already exists by then
    // because members are initialised before the body runs. Declare the object ahead of the first
    // KRConfig call in a test, or that call works on the real account.
    FreshAccount()
        : mSaved(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", mDir.path().toUtf8());
    }
    ~FreshAccount() { qputenv("XDG_CONFIG_HOME", mSaved); }
    QString suitePath() const { return mDir.path() + "/Varnel/group.com.varnel.Lumicraft.plist"; }

private:
    QTemporaryDir mDir;
    QByteArray mSaved;
};

// Gives only the nine permission bits. The zeroed struct makes a failed stat read as mode 0, which
// matches none of the modes expected here.
int configModeOf(const QString& path)
{
    struct stat info
    {
    };
    ::stat(QFile::encodeName(path).constData(), &info);
    return int(info.st_mode & 0777);
}

// Standard error is appended to the output, so a Python traceback appears in the failed comparison
// instead of an unexplained empty string.
QString runPython(const QString& script, const QStringList& arguments)
{
    QProcess python;
    python.start("python3", QStringList{"-c", script} + arguments);
    python.waitForFinished(60000);
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed()
        + QString::fromUtf8(python.readAllStandardError()).trimmed();
}

// Shared by the child that appends and the parent that counts; both run from this program, so the
// expected total of 2 * 150 = 300 follows any change made here.
constexpr int appendsPerWriter = 150;

// Holds the lock every writer of a suite takes, so that writes wait until it is released.
class HeldSuiteLock
{
public:
    // O_CREAT makes the lock file but not its folder, which must exist already. O_CLOEXEC matters
    // because flock belongs to the open file: a child process that inherited the descriptor would
    // keep the lock after release() closed it here.
    explicit HeldSuiteLock(const QString& suitePath)
        : mFd(::open(QFile::encodeName(suitePath + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        EXPECT_EQ(::flock(mFd, LOCK_EX), 0);
    }
    ~HeldSuiteLock() { release(); }
    // Closing the descriptor drops the lock. Setting it to -1 lets the destructor call this again
    // after an early release without closing a number that may since belong to another file.
    void release()
    {
        if (mFd >= 0)
            ::close(mFd);
        mFd = -1;
    }

private:
    int mFd;
};

}  // namespace

TEST(KRSettings, newRecordHasItsDefaults)
{
    const KRSettings settings;
    // The printer name is present but empty while the queue name is absent; the optional tells
    // these two states apart.
    EXPECT_EQ(settings.printerDisplayName(), QString(""));
    EXPECT_FALSE(settings.queueName());
    EXPECT_TRUE(settings.isPhotoAutoPlacement());
    ASSERT_TRUE(settings.layoutInfoFont());
    EXPECT_EQ(settings.layoutInfoFont()->family(), "Noto Sans CJK JP");
    EXPECT_EQ(settings.layoutInfoFont()->pointSizeF(), 8.0);
    EXPECT_EQ(settings.layoutInfoColor(), KRCustom::D11());
    EXPECT_TRUE(settings.isLayoutInfoEdgeColor());
    EXPECT_EQ(settings.layoutInfoEdgeColor(), KRCustom::A1());
    EXPECT_FALSE(settings.isShowDateFormatTime());
    EXPECT_FALSE(settings.isShowRuler());
    EXPECT_EQ(settings.gridLineWidth(), 10.0);
    EXPECT_TRUE(settings.isTemplateUpdateConfirmation());
    EXPECT_FALSE(settings.isCutOffLineForJacket());
    EXPECT_EQ(settings.photoSaveFormat(), KRPhotoSaveFormat::includePhotos);
}

TEST(KRSettings, archiveRoundTripKeepsEveryFieldAndTheFloatGrid)
{
    KRSettings settings;
    // The default is an empty string, so storing none checks that absence itself survives and is
    // not read back as the default. The flags and the save format below are likewise set to the
    // opposite of their defaults, so a field lost in the archive would show.
    settings.setPrinterDisplayName(std::nullopt);
    settings.setQueueName(QString("KM_20_Series"));
    settings.setIsPhotoAutoPlacement(false);
    QFont font("DejaVu Sans");
    font.setPointSizeF(11.5);
    settings.setLayoutInfoFont(font);
    settings.setLayoutInfoColor(KRCustom::colorWithR(1, 2, 3, 0.25));
    settings.setIsLayoutInfoEdgeColor(false);
    settings.setLayoutInfoEdgeColor(std::nullopt);
    settings.setIsShowDateFormatTime(true);
    settings.setIsShowRuler(true);
    settings.setGridLineWidth(0.1);
    settings.setIsTemplateUpdateConfirmation(false);
    settings.setIsCutOffLineForJacket(true);
    settings.setPhotoSaveFormat(KRPhotoSaveFormat::photoPaths);

    const auto read = KRSettings::settingWithData(settings.data());
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->printerDisplayName());
    EXPECT_EQ(read->queueName(), QString("KM_20_Series"));
    EXPECT_FALSE(read->isPhotoAutoPlacement());
    EXPECT_EQ(read->layoutInfoFont()->family(), "DejaVu Sans");
    EXPECT_EQ(read->layoutInfoFont()->pointSizeF(), 11.5);
    EXPECT_EQ(read->layoutInfoColor(), KRCustom::colorWithR(1, 2, 3, 0.25));
    EXPECT_FALSE(read->isLayoutInfoEdgeColor());
    EXPECT_FALSE(read->layoutInfoEdgeColor());
    EXPECT_TRUE(read->isShowDateFormatTime());
    EXPECT_TRUE(read->isShowRuler());
    // The width passes through a 32-bit float. 0.1 has no exact binary form, so it returns as the
    // nearest float widened to double, 0.10000000149011612, and comparing with plain 0.1 would
    // fail.
    EXPECT_EQ(read->gridLineWidth(), double(0.1f));
    EXPECT_EQ(read->gridLineWidth(), 0.10000000149011612);
    EXPECT_FALSE(read->isTemplateUpdateConfirmation());
    EXPECT_TRUE(read->isCutOffLineForJacket());
    EXPECT_EQ(read->photoSaveFormat(), KRPhotoSaveFormat::photoPaths);

    // 10.5 is exact in binary, so it passes through the float unchanged.
    settings.setGridLineWidth(10.5);
    EXPECT_EQ(KRSettings::settingWithData(settings.data())->gridLineWidth(), 10.5);
}

TEST(KRSettings, olderArchiveKeepsDefaultsForMissingKeysAndBadDataIsNone)
{
    // Only two keys are present, as in an archive written before the other fields existed. A
    // missing key must leave the default of a new record in place and not turn into zero or none.
    const KRArchivedObject older({"KRSettings", "NSObject"}, {{"isShowRuler", true}, {"Printer", "Desk"}});
    const auto read = KRSettings::settingWithData(KRKeyedArchiver::archivedData(older));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->isShowRuler());
    EXPECT_EQ(read->printerDisplayName(), QString("Desk"));
    EXPECT_EQ(read->photoSaveFormat(), KRPhotoSaveFormat::includePhotos);
    EXPECT_EQ(read->gridLineWidth(), 10.0);
    EXPECT_EQ(read->layoutInfoColor(), KRCustom::D11());

    EXPECT_FALSE(KRSettings::settingWithData(std::nullopt));
    EXPECT_FALSE(KRSettings::settingWithData(QByteArray("not an archive")));
    // This archive is well formed, but its root is of another class, so it must be refused as a
    // whole and not read as a record full of defaults.
    const KRArchivedObject other({"KRCardSettings", "NSObject"}, {});
    EXPECT_FALSE(KRSettings::settingWithData(KRKeyedArchiver::archivedData(other)));
}

TEST(KRKeyedArchiver, nestedValuesRoundTripAndForeignClassesReadAsNull)
{
    const KRArchivedObject inner({"KRInner", "NSObject"}, {{"Name", "in"}});
    // This class is left out of the allowed list below. Its value must read as null while the rest
    // of the root still decodes.
    const KRArchivedObject foreign({"KRForeign", "NSObject"}, {{"Secret", 1}});
    const KRArchivedObject root({"KRRoot", "NSObject"},
                                {{"List", QVariantList{1, "two", 3.5, true, QVariant()}},
                                 {"Map", QVariantMap{{"k", "v"}, {"n", 7}}},
                                 {"Inner", QVariant::fromValue(inner)},
                                 {"Foreign", QVariant::fromValue(foreign)},
                                 {"Point", QVariant::fromValue(KRArchivedObject::pointValue({1.5, -2}))},
                                 {"Bytes", QByteArray("\x00\x01", 2)},
                                 {"Null", QVariant()},
                                 {"Dollar", "$null"}});
    const auto read = KRKeyedArchiver::rootObject(KRKeyedArchiver::archivedData(root), {"KRRoot", "KRInner"});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value("List").toList(), (QVariantList{qint64(1), "two", 3.5, true, QVariant()}));
    EXPECT_EQ(read->value("Map").toMap().value("n").toInt(), 7);
    EXPECT_EQ(read->value("Inner").value<KRArchivedObject>().value("Name").toString(), "in");
    EXPECT_FALSE(read->value("Foreign").isValid());
    EXPECT_EQ(KRArchivedObject::pointFromValue(read->value("Point")), QPointF(1.5, -2));
    EXPECT_EQ(read->value("Bytes").toByteArray(), QByteArray("\x00\x01", 2));
    // A stored null keeps its key, so contains() is what separates it from a key that was never
    // archived; value() is invalid in both cases.
    EXPECT_TRUE(read->contains("Null"));
    EXPECT_FALSE(read->value("Null").isValid());
    // Keyed archives use the string "$null" in slot 0 as their null marker. A real string with the
    // same text must come back as text.
    EXPECT_EQ(read->value("Dollar").toString(), "$null");
    // The root's own class must be allowed.
    EXPECT_FALSE(KRKeyedArchiver::rootObject(KRKeyedArchiver::archivedData(root), {"KRInner"}));
}

namespace {

// An archive whose root holds a chain of arrays, each referring to the next one twice: 2^levels leaves.
QByteArray doublingArchive(int levels)
{
    // References in a keyed archive are indexes into the $objects list, so the order of the
    // appends below must match the numbers used here.
    auto uid = [](qint64 index) { return QVariant::fromValue(WNPlistUID{quint64(index)}); };
    // Slot 0 is the null marker, slot 1 the root, slots 2 to levels + 1 the arrays, and then the
    // leaf. For 4 levels the arrays are 2 to 5, the leaf is 6, the array class 7 and the root
    // class 8.
    const qint64 arrayClass = levels + 3;
    const qint64 rootClass = levels + 4;
    QVariantList objects{"$null", QVariantMap{{"Child", uid(2)}, {"$class", uid(rootClass)}}};
    for (int level = 0; level < levels; ++level) {
        const qint64 next = 3 + level;
        // Both entries name the same next object, so the file grows by one object per level while
        // the expanded tree doubles. The last level, 3 of 4, points at 3 + 3 = 6, the leaf.
        objects << QVariantMap{{"NS.objects", QVariantList{uid(next), uid(next)}}, {"$class", uid(arrayClass)}};
    }
    objects << "leaf";
    objects << QVariantMap{{"$classname", "NSArray"}, {"$classes", QStringList{"NSArray", "NSObject"}}};
    objects << QVariantMap{{"$classname", "KRRoot"}, {"$classes", QStringList{"KRRoot", "NSObject"}}};
    const QVariantMap archive{
        {"$archiver", "NSKeyedArchiver"}, {"$version", 100000}, {"$top", QVariantMap{{"root", uid(1)}}}, {"$objects", objects}};
    return WNPropertyListSerialization::dataWithPropertyList(archive, WNPropertyListSerialization::Format::Binary);
}

}  // namespace

TEST(KRKeyedArchiver, sharedObjectsDecodeOnceAndMayNotExpandPastTheDataSize)
{
    const auto small = KRKeyedArchiver::rootObject(doublingArchive(4), {"KRRoot"});
    ASSERT_TRUE(small);
    // Four list steps lead from the child to the leaf. Mixing index 0 and 1 shows that the second
    // reference to a shared array works as well as the first.
    EXPECT_EQ(small->value("Child").toList().at(1).toList().at(0).toList().at(1).toList().at(0).toString(), "leaf");
    // About 65 small objects stand for 2^60 leaves. The reader has to give up on the size of the
    // expansion; building the tree first would exhaust memory.
    EXPECT_FALSE(KRKeyedArchiver::rootObject(doublingArchive(60), {"KRRoot"}));
}

TEST(KRKeyedArchiver, archiveIsReadableByAnIndependentReader)
{
    KRSettings settings;
    settings.setQueueName(QString("Queue"));
    QTemporaryDir dir;
    QFile file(dir.filePath("settings.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(settings.data());
    file.close();
    // Follows the references by hand: $top names the root, the root names its class and its queue
    // name, while the flags and numbers lie directly in the root. The queue name is stored under
    // PrinterListName. The printed 10.0 shows that the width is stored as a real, and the final 0
    // is the default save format.
    const QString script = "import plistlib,sys\n"
                           "a=plistlib.load(open(sys.argv[1],'rb'))\n"
                           "o=a['$objects']; r=o[a['$top']['root'].data]\n"
                           "c=o[r['$class'].data]\n"
                           "print(a['$archiver'], c['$classname'], o[r['PrinterListName'].data], r['isShowRuler'], "
                           "r['gridLineWidth'], r['PhotoSaveFormat'])\n";
    EXPECT_EQ(runPython(script, {file.fileName()}), "NSKeyedArchiver KRSettings Queue False 10.0 0");
}

TEST(KRConfig, freshAccountReadsTheRegisteredDefaults)
{
    FreshAccount account;
    EXPECT_FALSE(KRConfig::isUsageSituationSurvey());
    EXPECT_FALSE(KRConfig::savingLatestFolder());
    EXPECT_EQ(KRConfig::selectedLatestFolderType(), 0);
    EXPECT_TRUE(KRConfig::suppressedAlertIDs().isEmpty());
    const auto settings = KRConfig::settings();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->isPhotoAutoPlacement());
    EXPECT_EQ(settings->gridLineWidth(), 10.0);
    // Registered values are never written.
    EXPECT_FALSE(QFile::exists(account.suitePath()));
}

TEST(KRConfig, valuesAreStoredAsTheirKeysSay)
{
    FreshAccount account;
    KRConfig::setSelectedLatestFolderType(3);
    EXPECT_EQ(KRConfig::selectedLatestFolderType(), 3);
    // The number goes in and out as an integer but is stored as text, so a change of the stored
    // type would fail here even though the getter above still returned 3.
    EXPECT_EQ(KRConfig::lumicraftGroupUserDefaults()->objectForKey("SelectedLatestFolderType"), QVariant("3"));

    KRConfig::setSavingLatestFolder(QString("/home/user/Documents"));
    EXPECT_EQ(KRConfig::savingLatestFolder(), QString("/home/user/Documents"));
    // Setting none removes the key altogether; no empty string is left in the suite.
    KRConfig::setSavingLatestFolder(std::nullopt);
    EXPECT_FALSE(KRConfig::lumicraftGroupUserDefaults()->hasStoredValueForKey("SavingLatestFolder"));

    KRConfig::setSuppressedAlertIDs({40});
    KRConfig::addSuppressedAlertID(7);
    KRConfig::addSuppressedAlertID(40);  // already there: kept once
    EXPECT_EQ(KRConfig::suppressedAlertIDs(), (QList<quint64>{40, 7}));

    KRConfig::setShowAddressDateNow();
    ASSERT_TRUE(KRConfig::previousShowAddressDate());
    // The stored time may differ slightly from the clock read here, so two seconds either way are
    // allowed.
    EXPECT_LE(std::abs(KRConfig::previousShowAddressDate()->secsTo(QDateTime::currentDateTimeUtc())), 2);

    // A record taken from the suite changes nothing until it is stored back.
    KRConfig::settings()->setIsShowRuler(true);
    // settings() hands out a record of its own, so the change made on the line above is lost.
    // Keeping a change takes three steps: fetch, modify, then setSettings.
    EXPECT_FALSE(KRConfig::settings()->isShowRuler());
    auto settings = KRConfig::settings();
    settings->setIsShowRuler(true);
    KRConfig::setSettings(settings);
    EXPECT_TRUE(KRConfig::settings()->isShowRuler());

    // The folder and the file are the user's alone.
    EXPECT_EQ(configModeOf(QFileInfo(account.suitePath()).absolutePath()), 0700);
    EXPECT_EQ(configModeOf(account.suitePath()), 0600);
}

TEST(KRConfig, withdrawingConsentEmptiesTheAnalyticsQueue)
{
    FreshAccount account;
    const auto suite = KRConfig::lumicraftGroupUserDefaults();
    // A queued entry is planted first. Giving consent must leave it alone, and withdrawing consent
    // must remove the key itself, not just empty the list.
    suite->setObject(QVariantList{"{}"}, KRConfig::analyticsQueueKey);
    KRConfig::usageSituationSurveyEnabled(true);
    EXPECT_TRUE(KRConfig::isUsageSituationSurvey());
    EXPECT_EQ(suite->objectForKey(KRConfig::analyticsQueueKey).toList().size(), 1);
    KRConfig::usageSituationSurveyEnabled(false);
    EXPECT_FALSE(KRConfig::isUsageSituationSurvey());
    EXPECT_FALSE(suite->hasStoredValueForKey(KRConfig::analyticsQueueKey));
}

TEST(KRUserDefaults, suiteFileIsAPlainPropertyListAndCorruptFilesAreMovedAside)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Varnel/suite.plist");
    KRUserDefaults suite(path);
    // The Varnel folder does not exist yet, so the first write has to create it.
    ASSERT_TRUE(suite.setObject(QVariantMap{{"a", 1}}, "Map"));
    ASSERT_TRUE(suite.setObject(QByteArray("xyz"), "Data"));
    ASSERT_TRUE(suite.setObject(true, "Flag"));
    const QString script = "import plistlib,sys\n"
                           "d=plistlib.load(open(sys.argv[1],'rb'))\n"
                           "print(d['Map']['a'], d['Data'].decode(), d['Flag'])\n";
    // Each value must keep its own property list type: decode() works only on real data, and a
    // flag stored as a number would print 1 instead of True.
    EXPECT_EQ(runPython(script, {path}), "1 xyz True");

    // Another writer's change is seen at the next read.
    KRUserDefaults other(path);
    ASSERT_TRUE(other.setObject("new", "Text"));
    EXPECT_EQ(suite.objectForKey("Text"), QVariant("new"));
    EXPECT_EQ(suite.objectForKey("Flag"), QVariant(true));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<plist><dict><key>broken");
    file.close();
    // This read is what moves the broken file aside, so it has to come before the checks that the
    // path is free and that one renamed copy exists.
    EXPECT_FALSE(suite.objectForKey("Flag").isValid());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(QDir(dir.filePath("Varnel")).entryList({"suite.plist.corrupt-*"}).size(), 1);
    ASSERT_TRUE(suite.setObject(1, "After"));
    EXPECT_EQ(suite.objectForKey("After").toInt(), 1);
}

// A pipe, a device or a folder at the path is no settings file: it reads as empty, stays, and every
// write is refused; an oversized file is moved aside like a corrupt one and the suite starts again.
TEST(KRUserDefaults, aPipeADeviceOrAFolderStaysAndAnOversizedFileIsMovedAside)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("Varnel");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = folder + "/fifo.plist";
    // Opening a pipe for reading normally blocks until a writer appears, so a suite that opened it
    // without care would hang the test here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = folder + "/device.plist";
    // The device never reaches an end of file, so reading until the end would not finish. It is
    // reached through a link, which must also survive.
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    const QString subfolder = folder + "/folder.plist";
    ASSERT_TRUE(QDir().mkpath(subfolder + "/inner"));
    const QString large = folder + "/large.plist";
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size that must be refused. Resizing sets the length
    // without writing the content.
    ASSERT_TRUE(file.resize(KRUserDefaults::kMaxFileBytes + 1));
    file.close();
    const struct
    {
        QString path;
        bool written;
    } cases[] = {{fifo, false}, {device, false}, {subfolder, false}, {large, true}};
    for (const auto& c : cases) {
        const std::string name = c.path.toStdString();
        const QFileInfo before(c.path);
        KRUserDefaults suite(c.path);
        // For the oversized file this first read already clears the path, which is why the writes
        // that follow succeed.
        EXPECT_FALSE(suite.objectForKey("Any").isValid()) << name;
        EXPECT_EQ(suite.setObject(1, "After"), c.written) << name;
        EXPECT_EQ(suite.update("Count", [](const QVariant&) { return QVariant(2); }), c.written) << name;
        EXPECT_EQ(suite.objectForKey("After").toInt(), c.written ? 1 : 0) << name;
        if (!c.written) {
            const QFileInfo after(c.path);
            EXPECT_EQ(after.isSymLink(), before.isSymLink()) << name;
            EXPECT_EQ(after.isDir(), before.isDir()) << name;
            // Had a write put a settings file at the path, it would now be a regular file. For the
            // device the check follows the link to its target.
            EXPECT_FALSE(after.isFile()) << name;
        }
    }
    EXPECT_TRUE(QFileInfo::exists(subfolder + "/inner"));
    // Exactly one copy: the two writes after the first read find a small, valid file and move
    // nothing.
    EXPECT_EQ(QDir(folder).entryList({"large.plist.corrupt-*"}).size(), 1);
}

TEST(KRUserDefaults, aWriteTheReaderWouldRefuseIsRefusedAndTheFileKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Varnel/suite.plist");
    KRUserDefaults suite(path);
    ASSERT_TRUE(suite.setObject("kept", "Small"));
    // The text alone is as long as the whole file may be, so the property list around it pushes
    // the file over the limit. Half that length leaves ample room for the markup and the small
    // value.
    const QString tooLarge(KRUserDefaults::kMaxFileBytes, u'x');
    const QString fits(KRUserDefaults::kMaxFileBytes / 2, u'y');

    EXPECT_FALSE(suite.setObject(tooLarge, "Large"));
    EXPECT_FALSE(suite.update("Large", [&](const QVariant&) { return QVariant(tooLarge); }));
    EXPECT_TRUE(suite.setObject(fits, "Half"));

    // A new object knows only what is in the file, so these checks cannot be satisfied by
    // something the writer kept in memory.
    KRUserDefaults reader(path);
    EXPECT_EQ(reader.objectForKey("Small"), QVariant("kept"));
    EXPECT_FALSE(reader.hasStoredValueForKey("Large"));
    EXPECT_EQ(reader.objectForKey("Half").toString().size(), fits.size());
    EXPECT_LE(QFileInfo(path).size(), KRUserDefaults::kMaxFileBytes);
}

TEST(KRUserDefaults, writesThroughALinkKeepingTheFilesMode)
{
    QTemporaryDir dir;
    const QString real = dir.filePath("dotfiles/suite.plist");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("dotfiles")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Varnel")));
    ASSERT_TRUE(KRUserDefaults(real).setObject("old", "Text"));
    // A settings file is created with mode 0600, so 0640 can survive the next write only if the
    // mode is taken from the file being replaced.
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    const QString link = dir.filePath("Varnel/suite.plist");
    ASSERT_TRUE(QFile::link(real, link));

    KRUserDefaults suite(link);
    EXPECT_EQ(suite.objectForKey("Text"), QVariant("old"));
    ASSERT_TRUE(suite.setObject("new", "Text"));
    // Renaming a new file over the link would leave a regular file here and the real one stale.
    // The write has to resolve the link first and replace its target.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(KRUserDefaults(real).objectForKey("Text"), QVariant("new"));
    EXPECT_EQ(configModeOf(real), 0640);
    // No temporary file stays beside the settings file.
    EXPECT_EQ(QDir(dir.filePath("dotfiles")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"suite.plist", "suite.plist.lock"}));
}

TEST(KRUserDefaults, theHiddenFilesOfKilledWritersGoAtTheNextWrite)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("Varnel");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The form a killed writer leaves: a dot, the suite's file name, a dot and a UUID. The files
    // are brand new when the next write comes, so their age plays no part in the removal.
    const QString left = ".suite.plist.0b4a3f2e-5c1d-4e8f-9a7b-6c5d4e3f2a1b";
    // Neither may be removed: the first does not end in a UUID, and the second belongs to another
    // suite.
    const QStringList kept{".suite.plist.notes", ".other.plist.0b4a3f2e-5c1d-4e8f-9a7b-6c5d4e3f2a1b"};
    for (const QString& name : kept + QStringList{left}) {
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?><plist><dict>");
    }
    ASSERT_TRUE(KRUserDefaults(folder + "/suite.plist").setObject(1, "After"));
    // The listing is sorted by name, so .other.plist comes before .suite.plist and the two kept
    // names appear in reverse order. The lock file is expected to stay.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              (QStringList{kept[1], kept[0], "suite.plist", "suite.plist.lock"}));
}

// One writer process of the test below; it does nothing unless started by that test.
TEST(KRUserDefaults, concurrentWriterChild)
{
    const QString path = qEnvironmentVariable("KR_SUITE_CHILD_PATH");
    const QString name = qEnvironmentVariable("KR_SUITE_CHILD_NAME");
    if (path.isEmpty())
        GTEST_SKIP() << "runs only as a child of twoProcessesLoseNothing";
    KRUserDefaults suite(path);
    for (int i = 0; i < appendsPerWriter; ++i) {
        // Reading the list and storing the longer one happen inside one update. With a separate
        // read and write, the other process could append in between and its entry would be
        // overwritten.
        ASSERT_TRUE(suite.update("Queue", [&](const QVariant& current) {
            QVariantList list = current.toList();
            list << QString("%1-%2").arg(name).arg(i);
            return QVariant(list);
        }));
        // Every tenth round also writes this process's own key, mixing plain writes with updates.
        // A write based on an old copy of the file would drop entries the other process had added.
        if (i % 10 == 0) {
            ASSERT_TRUE(suite.setObject(i, name));
        }
    }
    ASSERT_TRUE(suite.setObject(appendsPerWriter, name));
}

TEST(KRUserDefaults, twoProcessesLoseNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Varnel/shared.plist");
    std::vector<std::unique_ptr<QProcess>> children;
    for (const QString name : {"first", "second"}) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KR_SUITE_CHILD_PATH", path);
        environment.insert("KR_SUITE_CHILD_NAME", name);
        child->setProcessEnvironment(environment);
        // Both children are started before either is waited for, so that their writes overlap. The
        // filter picks the single child test, and the environment tells it which file and name to
        // use.
        child->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=KRUserDefaults.concurrentWriterChild"});
        children.push_back(std::move(child));
    }
    for (const auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(120000));
        EXPECT_EQ(child->exitCode(), 0) << child->readAll().toStdString();
    }
    KRUserDefaults suite(path);
    const QVariantList queue = suite.objectForKey("Queue").toList();
    QSet<QString> items;
    for (const QVariant& item : queue)
        items.insert(item.toString());
    EXPECT_EQ(queue.size(), 2 * appendsPerWriter);
    // The list size shows that no entry was lost, and the set size that none was stored twice;
    // either count alone could hide one error behind the other.
    EXPECT_EQ(items.size(), 2 * appendsPerWriter);
    EXPECT_EQ(suite.objectForKey("first").toInt(), appendsPerWriter);
    EXPECT_EQ(suite.objectForKey("second").toInt(), appendsPerWriter);
}

TEST(KRUserDefaults, valuesSetInTheBackgroundAreReadAtOnceAndReachTheFileLatestFirst)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Varnel/suite.plist");
    KRUserDefaults suite(path);
    // With a default registered, a removed key has something to fall back to, so the removal can
    // be told from a key that still holds its stored value.
    suite.registerDefaults({{"Removed", "default"}});
    ASSERT_TRUE(suite.setObject("stored", "Removed"));
    ASSERT_TRUE(suite.setObject("stored", "Kept"));
    {
        const HeldSuiteLock lock(path);  // the writer waits: nothing reaches the file meanwhile
        ASSERT_TRUE(suite.setObjectInBackground("first", "Text"));
        // An invalid variant means removal. Until it reaches the file it has to hide the stored
        // value, so the suite already reports the default and no stored key.
        ASSERT_TRUE(suite.setObjectInBackground(QVariant(), "Removed"));
        EXPECT_EQ(suite.objectForKey("Text"), QVariant("first"));
        EXPECT_TRUE(suite.hasStoredValueForKey("Text"));
        EXPECT_EQ(suite.objectForKey("Removed"), QVariant("default"));
        EXPECT_FALSE(suite.hasStoredValueForKey("Removed"));
        // A second object on the same path sees only the file, which proves that the value above
        // was answered from the pending writes.
        EXPECT_FALSE(KRUserDefaults(path).hasStoredValueForKey("Text"));
        ASSERT_TRUE(suite.setObjectInBackground("latest", "Text"));
        // A point has no property list form. It must be refused at the call, since the caller
        // would not hear of a failure later on.
        EXPECT_FALSE(suite.setObjectInBackground(QVariant::fromValue(QPoint(1, 2)), "NoPropertyListForm"));
    }
    // This has to stand outside the block above: while the lock is held the writer cannot finish,
    // and the wait would not end.
    suite.waitForPendingWrites();
    KRUserDefaults reader(path);
    EXPECT_EQ(reader.objectForKey("Text"), QVariant("latest"));
    EXPECT_FALSE(reader.hasStoredValueForKey("Removed"));
    EXPECT_EQ(reader.objectForKey("Kept"), QVariant("stored"));
    EXPECT_FALSE(reader.hasStoredValueForKey("NoPropertyListForm"));

    // A direct write after a background one wins, whichever reaches the lock first.
    ASSERT_TRUE(suite.setObjectInBackground("background", "Text"));
    ASSERT_TRUE(suite.setObjectInBackground("background", "Other"));
    ASSERT_TRUE(suite.setObject("direct", "Text"));
    suite.waitForPendingWrites();
    EXPECT_EQ(KRUserDefaults(path).objectForKey("Text"), QVariant("direct"));
    // The direct write replaces only the pending value of its own key; the one waiting for another
    // key must still reach the file.
    EXPECT_EQ(KRUserDefaults(path).objectForKey("Other"), QVariant("background"));

    // A value the suite already holds is not written again.
    struct stat before
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    ASSERT_TRUE(suite.setObjectInBackground("direct", "Text"));
    suite.waitForPendingWrites();
    struct stat after
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    // A write puts a new file in place of the old one, so an unchanged inode number shows that
    // nothing was written.
    EXPECT_EQ(before.st_ino, after.st_ino);
}

// A program that sets a value in the background and ends while the writer still waits; it does
// nothing unless started by the test below.
TEST(KRUserDefaults, endingProgramChild)
{
    if (qEnvironmentVariableIsEmpty("KR_SUITE_ENDING_CHILD"))
        GTEST_SKIP() << "runs only as a child of aValueSetInTheBackgroundIsStoredWhenTheProgramEnds";
    // The program deliberately ends without waiting for pending writes; storing the value is left
    // to what happens on exit.
    ASSERT_TRUE(KRUserDefaults::suiteNamed("ending")->setObjectInBackground("kept", "Text"));
    std::printf("value set\n");
    // Standard output is a pipe here and therefore buffered. Without the flush the parent would
    // not see the line while this process waits for the lock, and the parent releases the lock
    // only after seeing it.
    std::fflush(stdout);
}

TEST(KRUserDefaults, aValueSetInTheBackgroundIsStoredWhenTheProgramEnds)
{
    QTemporaryDir config;
    const QString path = config.filePath("Varnel/ending.plist");
    // The lock below creates its file but not the folder.
    ASSERT_TRUE(QDir().mkpath(config.filePath("Varnel")));
    HeldSuiteLock lock(path);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KR_SUITE_ENDING_CHILD", "1");
    environment.insert("XDG_CONFIG_HOME", config.path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=KRUserDefaults.endingProgramChild"});
    QByteArray output;
    // The test framework prints lines of its own, so output is gathered until the marker appears.
    // The state check ends the loop if the child stops early.
    while (!output.contains("value set") && child.state() != QProcess::NotRunning && child.waitForReadyRead(-1))
        output += child.readAllStandardOutput();
    ASSERT_TRUE(output.contains("value set")) << output.toStdString();
    // The marker has shown that setting the value did not wait for the lock. Releasing must come
    // before waitForFinished, or parent and child would wait for each other without end.
    lock.release();
    ASSERT_TRUE(child.waitForFinished(-1));
    EXPECT_EQ(child.exitCode(), 0) << (output + child.readAll()).toStdString();
    EXPECT_EQ(KRUserDefaults(path).objectForKey("Text"), QVariant("kept"));
}
