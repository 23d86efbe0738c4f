// Template files made with the real zip tool: opening, answering, writing back, and refusing
// archives that would reach outside their folder.

#include "KRPath.h"
#include "KRTemplateInfo.h"
#include "KRTemplateReportsRecorder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Builds template archives on disk and opens them through KRTemplateInfo, checking both the
// answers and the traces left in the file system. The fixture points XDG_RUNTIME_DIR at a
// temporary folder before a test starts, so that unpacking happens there and not in the user's
// session folder. Tests write a source folder, pack it and open the archive. The refusal test
// compares folder listings taken before and after, so its archives must all exist before the first
// listing. One test installs a global reports recorder and has to remove it again.
class TemplateFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folders.
        ASSERT_TRUE(runtime.isValid() && work.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        ASSERT_FALSE(KRPath::privateTemporaryRoot().isEmpty());
    }
    // Keeps later tests from seeing a path whose folder is deleted together with the fixture.
    void TearDown() override { qunsetenv("XDG_RUNTIME_DIR"); }

    // Creates the parent folders as needed. The file is closed when the function returns, so its
    // bytes are on disk before a tool reads them. The assertion inside leaves just this helper,
    // not the calling test.
    void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Packs the folder's contents with the zip tool (links stored as links).
    QString zipFolder(const QString& folder, const QString& archiveName)
    {
        // The archive lies outside the folder being packed, so it cannot end up inside itself.
        const QString archive = work.filePath(archiveName);
        QProcess zip;
        // Packing "." from within the folder makes the entry names relative to it, which puts
        // "_info.json" at the top level of the archive.
        zip.setWorkingDirectory(folder);
        zip.start("/usr/bin/zip", {"-q", "-r", "--symlinks", archive, "."});
        // The ASSERT macros need a function returning void, so this one, which returns the path,
        // uses EXPECT and carries on after a failure.
        EXPECT_TRUE(zip.waitForFinished());
        EXPECT_EQ(zip.exitCode(), 0);
        return archive;
    }

    // Every path below the folder, for checking that nothing was written elsewhere.
    static QStringList treeOf(const QString& folder)
    {
        QStringList paths;
        // Hidden and system entries are included so that dot files and broken links show up in the
        // comparison too.
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths.append(it.next());
        // QDirIterator promises no order, so two listings of the same folder are comparable only
        // once sorted.
        paths.sort();
        return paths;
    }

    // Separate from the work folder, so that what unpacking leaves behind can be listed apart from
    // the archives.
    QTemporaryDir runtime;
    QTemporaryDir work;
};

// Makes a template with two layouts: "HG" has a usable background, and "KG" names one outside its
// folder.
QJsonObject cardTemplate()
{
    QJsonObject layout{
        {"paperSizeId", "HG"},
        {"size", QJsonArray{1417, 2098}},
        {"backgroundData",
         QJsonObject{{"backgroundImage", "frame.png"},
                     {"backgroundPattern", QJsonObject{{"type", "D"}, {"patternName", "ptL01.png"}}}}},
        {"vergeData", QJsonObject{{"borderType", "WB"}, {"width", 20}}},
        {"imageFrames",
         QJsonArray{QJsonObject{{"topleft", QJsonArray{100, 100}}, {"size", QJsonArray{600, 800}}, {"index", 1}}}}};
    // QJsonObject has value semantics, so the changes below leave the first layout as it was.
    QJsonObject climbing = layout;
    climbing["paperSizeId"] = "KG";
    climbing["backgroundData"] = QJsonObject{{"backgroundImage", "../secret.png"}};
    return {{"version", 3},
            {"id", "CA_01"},
            {"function", "CA"},
            {"borderType", 1},
            {"mediaTypeIdList", QJsonArray{"photo"}},
            {"restrictionInfo",
             QJsonObject{{"editable", true}, {"canSave", true}, {"editabilityByFunction", QJsonObject{{"cliparts", true}}}}},
            {"paperSizeList", QJsonArray{layout, climbing}}};
}

}  // namespace

// Follows one template from archive to answers and back to JSON.
TEST_F(TemplateFileTest, opensAnswersAndWritesBack)
{
    const QString source = work.filePath("source");
    const QJsonObject top = cardTemplate();
    writeFile(source + "/_info.json", QJsonDocument(top).toJson());
    // The size of 4 by 4 is checked again after opening, which shows that the picture really came
    // out of the archive.
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QDir().mkpath(source);
    ASSERT_TRUE(image.save(source + "/frame.png"));
    writeFile(work.filePath("secret.png"), "private");
    const QString archive = zipFolder(source, "Summer.2024.lcpx");

    const auto info = KRTemplateInfo::initWithTemplatePath(archive);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->fileName(), QStringLiteral("Summer.2024.lcpx"));
    const QString folder = *info->directory();
    EXPECT_TRUE(folder.startsWith(KRPath::privateTemporaryRoot() + "/Summer")) << folder.toStdString();
    EXPECT_EQ(info->supportPaperSizeIDs(), (QStringList{"HG", "KG"}));
    EXPECT_TRUE(info->canAddStamp());
    EXPECT_FALSE(info->canAddImage());
    EXPECT_FALSE(info->canSelectFrameWidth()) << "no edited layout yet";
    // Selecting a paper size creates the edited layout. The frame width becomes selectable only
    // then, because that answer depends on the edited layout and its "WB" border.
    ASSERT_TRUE(info->changeEditSize("HG"));
    EXPECT_TRUE(info->canSelectFrameWidth());
    EXPECT_TRUE(info->canEditLayout());

    const auto card = info->paperSizeObjectWithID("HG");
    EXPECT_EQ(info->backgroundImageWithPaperSizeObject(*card).size(), QSize(4, 4));
    // The archive holds no ptL01.png, so this path is composed from folder and name without
    // requiring the file to exist.
    EXPECT_EQ(info->backgroundPatternPathWithPaperSizeObject(*card), folder + "/ptL01.png");
    EXPECT_TRUE(info->backgroundImageWithPaperSizeObject(*info->paperSizeObjectWithID("KG")).isNull())
        << "a name that climbs out of the folder reads nothing";

    // Written back, the top level is the file's own apart from the edited layout now present.
    QJsonObject written = info->dictionaryRepresentation();
    EXPECT_TRUE(written.contains("editedPaperSize"));
    // Removed so that the remainder can stand for the file as it was before a layout was chosen.
    written.remove("editedPaperSize");
    EXPECT_EQ(written["mediaTypeIdList"], top["mediaTypeIdList"]);
    EXPECT_EQ(written["restrictionInfo"].toObject()["canSave"], true);
    const auto reread = std::make_shared<KRTemplateInfo>();
    ASSERT_TRUE(reread->parseJsonData(written));
    // Parsing the written form and writing it again must give the same object, so repeated saving
    // does not alter a template.
    EXPECT_EQ(reread->dictionaryRepresentation(), written);

    // Opening the same file again unpacks into a folder of its own.
    const auto again = KRTemplateInfo::initWithTemplatePath(archive);
    ASSERT_TRUE(again);
    EXPECT_NE(*again->directory(), folder);
}

// The check is made twice on the same edited layout, first with an existing photo and then with
// missing ones added.
TEST_F(TemplateFileTest, missingPhotosAreReported)
{
    auto reports = std::make_shared<KRTemplateReportsRecorder>();
    // The recorder is installed globally, so the last line of the test has to take it out again or
    // later tests would report into it.
    KRTemplateReports::install(reports);
    KRTemplateInfo info;
    auto layout = std::make_shared<KRTemplatePaperSizeObject>();
    auto present = std::make_shared<KRTemplatePhoto>();
    // The content is no image, and still no error is expected: the check asks whether the file
    // exists, not whether it can be decoded.
    writeFile(work.filePath("here.jpg"), "x");
    present->setImagePath(work.filePath("here.jpg"));
    layout->setPhotos(KRRecordList<KRTemplatePhoto>{present});
    info.setEditedPaperSize(layout);
    info.checkPhotosExist();
    EXPECT_TRUE(reports->errors.isEmpty());
    auto missing = std::make_shared<KRTemplatePhoto>();
    missing->setImagePath(work.filePath("gone.jpg"));
    // The layout is shared with the template record, so changing it here is enough for the next
    // check to see the new photos.
    layout->setPhotos(KRRecordList<KRTemplatePhoto>{present, missing, missing});
    info.checkPhotosExist();
    EXPECT_EQ(reports->errors, (QList<int>{10001})) << "one report, at the first missing file";
    KRTemplateReports::install(nullptr);
}

// Covers links, entries that climb out, unsupported content and an absent file, and checks that
// none of them leaves files behind.
TEST_F(TemplateFileTest, unsafeArchivesAreRefused)
{
    const QString source = work.filePath("linked");
    writeFile(source + "/_info.json", QJsonDocument(cardTemplate()).toJson());
    // The link leads out of the template folder, to the home folder, under a name that the
    // template uses for its background.
    ASSERT_TRUE(QFile::link(QDir::homePath(), source + "/frame.png"));
    const QString withLink = zipFolder(source, "linked.lcpx");

    const QString climbing = work.filePath("climbing.lcpx");
    QProcess python;
    // Packing "." cannot produce an entry named "../escaped.txt", so Python's zipfile module
    // writes this archive by name.
    python.start("python3",
                 {"-c",
                  "import zipfile,sys\n"
                  "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                  "z.writestr('_info.json','{\"version\":3}')\n"
                  "z.writestr('../escaped.txt','x')\n"
                  "z.close()\n",
                  climbing});
    ASSERT_TRUE(python.waitForFinished());
    ASSERT_EQ(python.exitCode(), 0);

    // Archives that unpack but hold no template this program reads.
    QStringList unreadable;
    // The first is valid JSON with version 2 where the accepted templates have 3; the second is
    // not JSON at all.
    for (const auto& [name, info] : {std::pair{"older", QByteArray(R"({"version": 2, "id": "CA_01"})")},
                                     std::pair{"notjson", QByteArray("not json")}}) {
        writeFile(work.filePath(name) + "/_info.json", info);
        unreadable << zipFolder(work.filePath(name), QString::fromLatin1(name) + ".lcpx");
    }

    // Taken after the last archive is made and before the first is opened, so a difference can
    // come only from the attempts to open them.
    const QStringList workBefore = treeOf(work.path());
    const QStringList rootBefore = treeOf(KRPath::privateTemporaryRoot());
    EXPECT_FALSE(KRTemplateInfo::initWithTemplatePath(withLink));
    EXPECT_FALSE(KRTemplateInfo::initWithTemplatePath(climbing));
    for (const QString& archive : unreadable)
        EXPECT_FALSE(KRTemplateInfo::initWithTemplatePath(archive)) << archive.toStdString();
    EXPECT_FALSE(KRTemplateInfo::initWithTemplatePath(work.filePath("absent.lcpx")));
    EXPECT_EQ(treeOf(work.path()), workBefore) << "nothing was written beside the archives";
    EXPECT_EQ(treeOf(KRPath::privateTemporaryRoot()), rootBefore) << "refused archives leave no folder behind";

    // A file name that starts with "." still unpacks into a folder of its own, never the root.
    const QString plain = work.filePath("plain");
    writeFile(plain + "/_info.json", QJsonDocument(cardTemplate()).toJson());
    // Opened after the comparison above, since a successful opening does leave a folder. The name
    // has nothing before its first dot, so a folder named from that part alone would have an empty
    // name and fall together with the root.
    const auto dotted = KRTemplateInfo::initWithTemplatePath(zipFolder(plain, ".hidden.lcpx"));
    ASSERT_TRUE(dotted);
    // Canonical paths resolve links and dot segments, so the same folder spelled in two ways would
    // still be recognised.
    EXPECT_NE(QDir(*dotted->directory()).canonicalPath(), QDir(KRPath::privateTemporaryRoot()).canonicalPath());
    EXPECT_TRUE(dotted->directory()->startsWith(KRPath::privateTemporaryRoot() + "/"));
}
