/*
 * Checks how the settings manager creates, reads, filters, saves and sets aside the property list
 * that holds the Photo, Document and Clip sets. The tests describe simulated printers, call
 * start() and then build a manager, whose construction already reads the file or writes the
 * defaults. A second makeManager() in a test therefore acts like a restart of the tool on whatever
 * the file then holds. Results are checked both through the manager's getters and in the file
 * itself.
 */
#include "KRToolSettingManager.h"
#include "ManagerTestEnvironment.h"
#include "ToolTestPrinters.h"
#include "WNPropertyListSerialization.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <functional>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

using Group = KRToolSettingInfo::Group;

// The built-in designs of the build.
const QString kTemplates = QStringLiteral(LUMICRAFT_BINARY_DIR "/share/VARNEL/Lumicraft/Template/templates");

class KRToolSettingManagerTest : public ManagerTestEnvironment
{
protected:
    // The fixture does not create the two inner folders, so on a first start the manager has to
    // make them before it can write.
    QString settingFile() const { return mFolder.filePath("Varnel/Lumicraft/com.varnel.toolsetting.plist"); }
    KRToolSettingManager makeManager(const QString& templates = kTemplates)
    {
        return KRToolSettingManager(*manager, settingFile(), templates);
    }
    // The file as an independent reader sees it: per set, "<flag> <has printer> <paper> <media> <quality> <margin> <orientation>".
    QString readWithPython() const
    {
        QProcess python;
        // With -c the path arrives as sys.argv[1]. A missing value prints as "-", while a missing
        // set raises KeyError and cuts the output short, so the caller's comparison fails.
        python.start("python3", {"-c", R"py(
import plistlib, sys
d = plistlib.load(open(sys.argv[1], 'rb'))
for key in ('PhotoSettingInfo', 'DocumentSettingInfo', 'ClipSettingInfo'):
    s = d[key]; p = s.get('PrinterInfo')
    v = lambda k: str(p[k]['Value']) if p and k in p else '-'
    print(key, s.get('IsEditLumicraft'), p is not None, v('PaperSize'), v('Media'), v('Quality'),
          p.get('Margin') if p else '-', p.get('Orientation') if p else '-')
)py", settingFile()});
        python.waitForFinished(30000);
        return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    }

    QTemporaryDir mFolder;
};

TEST_F(KRToolSettingManagerTest, firstStartWritesTheThreeDefaultSets)
{
    struct Case
    {
        const char* printer;
        // One line per set in the script's key order, without the final newline that
        // readWithPython() trims. The first row's Photo line means flag false, printer present,
        // paper 70, media 65, quality 2, margin 0 (borderless) and orientation 1.
        const char* expected;
    };
    // Values the printer lacks fall back to its first choice: the plain printer has neither paper
    // 70, media 65 nor quality 2, and prints only with margins, which its Photo set then holds.
    const Case cases[] = {
        {kLPhotoPrinter, "PhotoSettingInfo False True 70 65 2 0 1\n"
                         "DocumentSettingInfo False True 1 0 1 1 0\n"
                         "ClipSettingInfo True True 1 0 1 1 0"},
        {kPlainPrinter, "PhotoSettingInfo False True 1 0 1 1 1\n"
                        "DocumentSettingInfo False True 1 0 1 1 0\n"
                        "ClipSettingInfo True True 1 0 1 1 0"},
    };
    for (const Case& test : cases) {
        // Without this the second round would read the first printer's file instead of writing
        // defaults for its own.
        QFile::remove(settingFile());
        printers.describe("printer.json", test.printer);
        start();
        const KRToolSettingManager settings = makeManager();
        EXPECT_EQ(readWithPython().toStdString(), test.expected);
        EXPECT_TRUE(settings.clipSettingInfo().isEditLumicraft());
    }
}

TEST_F(KRToolSettingManagerTest, theSupportListFiltersAndOrdersThePaperSizes)
{
    printers.describe("printer.json", kLPhotoPrinter);
    start();
    const QStringList builtIn = KRToolSettingManager::loadSupportPaperSize(kTemplates);
    EXPECT_FALSE(builtIn.isEmpty());
    EXPECT_EQ(makeManager().photoSettingInfo().supportPaperSizes(), builtIn);
    // A missing template folder gives an empty list, which the last case below shows to mean no
    // filtering.
    EXPECT_TRUE(KRToolSettingManager::loadSupportPaperSize(mFolder.filePath("missing")).isEmpty());

    const auto usable = [this](const KRToolSettingInfo& set) {
        QList<int64_t> result;
        for (const QorSettingData& choice : set.usablePaperSizes(*manager))
            result << choice.value();
        return result;
    };
    // A copy, because the manager is a temporary that is gone after this statement; the support
    // lists set below change only this copy.
    KRToolSettingInfo set = makeManager().photoSettingInfo();
    struct Case
    {
        QStringList support;
        QList<int64_t> expected;
    };
    // In the first row KG gives 74, LB gives 70 and A4 gives 1, although the printer's own order
    // is 1, 4, 70, 74. A list without a match gives no sizes and does not fall back to the
    // printer's list.
    const Case cases[] = {
        {{"KG", "A5", "LB", "A4"}, {74, 70, 1}},  // the printer lacks A5; the list's order holds
        {{"HG"}, {}},                             // nothing of the list
        {{}, {1, 4, 70, 74}},                     // no list: the printer's whole list
    };
    for (const Case& test : cases) {
        set.setSupportPaperSizes(test.support);
        EXPECT_EQ(usable(set), test.expected) << test.support.join(',').toStdString();
    }
}

TEST_F(KRToolSettingManagerTest, aFileIsReadAsItStandsSavedWithThePresentKeysOnlyAndKeptAsideWhenItDoesNotRead)
{
    printers.describe("a.json", kLPhotoPrinter);
    printers.describe("b.json", kPlainPrinter);
    start();
    makeManager();  // writes the defaults on the first printer
    // The Clip set goes; the Document set names the other printer, whose paper list it keeps.
    QVariantMap file = WNPropertyListSerialization::propertyListWithContentsOfFile(settingFile()).toMap();
    file.remove("ClipSettingInfo");
    QVariantMap document = file.value("DocumentSettingInfo").toMap();
    QVariantMap printer = document.value("PrinterInfo").toMap();
    printer["QueueName"] = "KM30_native";
    // A single size, so that reading back exactly {1} shows the list came from the file and not
    // from the printer.
    printer["PaperSizesList"] = QVariantList{QorSettingData("A4", 1).dictionaryRepresentation()};
    // The nested maps are copies, so each changed one must be put back into its parent before the
    // file is written.
    document["PrinterInfo"] = printer;
    file["DocumentSettingInfo"] = document;
    ASSERT_TRUE(WNPropertyListSerialization::writePropertyList(file, settingFile(), WNPropertyListSerialization::Format::Xml));

    KRToolSettingManager settings = makeManager();
    // The default Clip set has a printer and a true flag; null and false here show that a set
    // absent from a readable file is not filled in from the defaults.
    EXPECT_EQ(settings.clipSettingInfo().printerInfo(), nullptr);
    EXPECT_FALSE(settings.clipSettingInfo().isEditLumicraft());
    EXPECT_EQ(values(settings.documentSettingInfo().printerInfo()->paperSizes()), QList<int64_t>{1});
    EXPECT_EQ(values(settings.photoSettingInfo().printerInfo()->paperSizes()), QList<int64_t>({1, 4, 70, 74}));

    ASSERT_TRUE(settings.saveSetting());
    const QVariantMap saved = WNPropertyListSerialization::propertyListWithContentsOfFile(settingFile()).toMap();
    // Saving adds the flag even though the whole set was missing, but no PrinterInfo key for a
    // null printer.
    EXPECT_EQ(saved.value("ClipSettingInfo").toMap().keys(), QStringList{"IsEditLumicraft"});

    // A file that does not read is kept aside as it was, and the defaults take its place.
    const QByteArray damagedBytes("<plist><dict><key>Photo");
    QFile damaged(settingFile());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(damagedBytes);
    // Closing flushes the bytes, so the next manager finds the complete damaged content.
    damaged.close();
    const KRToolSettingManager fromDamaged = makeManager();
    for (Group group : {Group::Photo, Group::Document, Group::Clip})
        EXPECT_NE(fromDamaged.settingInfo(group).printerInfo(), nullptr);
    EXPECT_TRUE(fromDamaged.clipSettingInfo().isEditLumicraft());
    // The new file holds the three sets, each with its printer.
    const QStringList written = readWithPython().split('\n');
    // Empty output would still split into one element, so the count is checked before the lines
    // are.
    ASSERT_EQ(written.size(), 3);
    for (const QString& set : written)
        EXPECT_EQ(set.section(' ', 2, 2), "True") << set.toStdString();
    const QFileInfoList aside = QFileInfo(settingFile()).dir().entryInfoList({"com.varnel.toolsetting.plist.corrupt-*"});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(aside.first().filePath());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damagedBytes);
}

TEST_F(KRToolSettingManagerTest, aFolderOrPipeAtTheFileStaysWhereItIsAndTheDefaultsAreUsedUnwritten)
{
    printers.describe("printer.json", kLPhotoPrinter);
    start();
    const QByteArray nativePath = QFile::encodeName(settingFile());
    // Each function returns whether it could put its object at the path. mkfifo creates no parent
    // folders, so the pipe case makes them first.
    const std::vector<std::pair<const char*, std::function<bool()>>> cases = {
        {"folder", [&] { return QDir().mkpath(settingFile()); }},
        {"pipe", [&] { return QDir().mkpath(QFileInfo(settingFile()).path()) && ::mkfifo(nativePath.constData(), 0600) == 0; }},
    };
    for (const auto& [kind, make] : cases) {
        SCOPED_TRACE(kind);
        // Clears the object of the previous round; in the first round the folder does not exist
        // yet, which also counts as success.
        ASSERT_TRUE(QDir(QFileInfo(settingFile()).path()).removeRecursively());
        ASSERT_TRUE(make());
        // Opening a pipe for reading normally blocks until a writer appears, so a manager that did
        // so without looking at the file type first would hang here.
        const KRToolSettingManager settings = makeManager();
        EXPECT_NE(settings.photoSettingInfo().printerInfo(), nullptr);
        EXPECT_FALSE(settings.saveSetting());
        struct stat standing
        {
        };
        ASSERT_EQ(::stat(nativePath.constData(), &standing), 0);
        // Comparing the two conditions checks both directions: the folder round needs a directory,
        // and the pipe round must not have one.
        EXPECT_EQ(std::string(kind) == "folder", S_ISDIR(standing.st_mode));
        EXPECT_EQ(std::string(kind) == "pipe", S_ISFIFO(standing.st_mode));
        EXPECT_TRUE(QFileInfo(settingFile()).dir().entryList({"com.varnel.toolsetting.plist.corrupt-*"}).isEmpty());
    }
}

}  // namespace
