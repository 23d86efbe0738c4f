// Project files: saving and reopening with the real zip tools, failed saves, version 2 pages, and
// archives that are corrupt or crafted.

#include "ConfinedChild.h"
#include "EventLoopTurns.h"
#include "JpegDecodes.h"
#include "KRCustom.h"
#include "KRLocalization.h"
#include "KRPath.h"
#include "KRPhotoSaveFormatSetting.h"
#include "KRProjectInfoStore.h"
#include "KRTemplateProject.h"
#include "KRTemplateReportsRecorder.h"
#include "KRUndecodableNameLink.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThreadPool>

#include <zip.h>

#include <cstdio>
#include <dirent.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives empty bytes, the same answer as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives each test its own runtime folder and work folder, a recorder for what the program would
// tell the user, and fresh process-wide settings. The helpers build design folders, save them as
// projects and look into the archives with separate zip tools, so a fault shared by the project's
// reader and writer cannot hide.
class TemplateProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs against a folder
        // that was not made.
        ASSERT_TRUE(runtime.isValid() && work.isValid());
        // The variable is set before a test saves or opens anything, so that the program's
        // temporary files go to this test's folder and not to the user's.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        // Saved projects record this version; the round-trip test reads it back.
        QCoreApplication::setApplicationVersion(QStringLiteral("3.1.0"));
        reports = std::make_shared<KRTemplateReportsRecorder>();
        KRTemplateReports::install(reports);
        // The store is shared by the whole process, and static queries such as
        // isCreatedByVer3Orlater() answer from it. A fresh one keeps the last test's project from
        // deciding this one's answers.
        KRProjectInfoStore::install(std::make_shared<KRProjectInfoStore>());
        // With no setting installed, saves include the photos. The tests for saving by path
        // install their own.
        KRPhotoSaveFormatSetting::install(nullptr);
    }
    void TearDown() override
    {
        // The recorder belongs to one test, so it is taken out before the next. The two folders go
        // with the fixture object.
        KRTemplateReports::install(nullptr);
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // Makes the parent folders as needed and replaces an earlier file. A failed ASSERT leaves only
    // this helper, so the calling test carries on.
    void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The image has one colour, so a single pixel is enough to tell which of several files was
    // read.
    void writeImage(const QString& path, Qt::GlobalColor color, int side = 4)
    {
        QDir().mkpath(QFileInfo(path).path());
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(path, "PNG"));
    }

    // A photo of 8 x 4 pixels, red on its left half and blue on its right, in the work folder under
    // a name given in bytes; answers its path in bytes.
    QByteArray writeHalvedPhotoNamed(const QByteArray& name)
    {
        // Two colours show more than one would: a picture that was swapped, mirrored or decoded
        // wrongly fails in one of the halves.
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 4; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(0, 0, 255));
        // The picture is saved under a plain name first and then renamed by the system call,
        // because a QString cannot carry bytes that are not UTF-8.
        const QString made = work.filePath("made.png");
        const QByteArray native = QFile::encodeName(work.path()) + '/' + name;
        EXPECT_TRUE(picture.save(made, "PNG"));
        EXPECT_EQ(::rename(QFile::encodeName(made).constData(), native.constData()), 0);
        return native;
    }
    static void expectHalvedPhoto(const QString& path)
    {
        const QImage shown = KRCustom::initWithFirstContentsOfFile(path);
        ASSERT_EQ(shown.size(), QSize(8, 4));
        // The colours meet at x = 4, so one sample is taken well inside each half.
        EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::red));
        EXPECT_EQ(shown.pixelColor(6, 2), QColor(Qt::blue));
    }

    // A design folder with a background image, a clip-art image and a pattern pair.
    std::shared_ptr<KRTemplateInfo> design(const QString& name, Qt::GlobalColor background)
    {
        const QString folder = work.filePath(name);
        writeImage(folder + "/bg.png", background);
        writeImage(folder + "/star.png", Qt::yellow);
        // The layout names ptL01.png alone. ptS01.png beside it is its partner, and the saves are
        // expected to store both.
        writeImage(folder + "/ptL01.png", Qt::green);
        writeImage(folder + "/ptS01.png", Qt::green);
        const QJsonObject layout{
            {"paperSizeId", "A4"},
            {"size", QJsonArray{2976, 4209}},
            {"backgroundData",
             QJsonObject{{"backgroundImage", "bg.png"},
                         {"backgroundPattern", QJsonObject{{"type", "D"}, {"patternName", "ptL01.png"}}}}},
            {"imageFrames",
             QJsonArray{QJsonObject{{"topleft", QJsonArray{0, 0}}, {"size", QJsonArray{1000, 1000}}, {"index", 1}}}},
            {"cliparts", QJsonArray{QJsonObject{{"clipartName", "star.png"}, {"scale", 1}}}},
            {"messages", QJsonArray{QJsonObject{{"content", name}, {"scale", 1}}}}};
        writeFile(folder + "/_info.json",
                  QJsonDocument(QJsonObject{{"version", 3}, {"id", name}, {"paperSizeList", QJsonArray{layout}}}).toJson());
        // The design is read from its folder as the program would read it, then given an edited A4
        // layout, which is the one that the tests change and save.
        auto info = KRTemplateInfo::initWithDirectoryPath(folder);
        EXPECT_TRUE(info && info->changeEditSize("A4"));
        const auto edited = info->editedPaperSize();
        // The layout's dictionary holds bare file names. The full paths set here say where the
        // clip art and the pattern lie when a save copies them.
        edited->cliparts()->first()->setFilePath(folder + "/star.png");
        edited->backgroundData()->backgroundPattern()->setFilePath(folder + "/ptL01.png");
        return info;
    }

    // The design with one photo of that path.
    std::shared_ptr<KRTemplateInfo> designWithPhoto(const QString& name, const QString& photoPath)
    {
        // The photo list is replaced, not extended: the page ends with exactly this photo. The
        // path is not checked, so a caller may name a file that is broken or absent.
        auto page = design(name, Qt::red);
        auto photo = std::make_shared<KRTemplatePhoto>();
        photo->setImagePath(photoPath);
        page->editedPaperSize()->setPhotos(KRRecordList<KRTemplatePhoto>{photo});
        return page;
    }

    // Saves the page as the project at path, the alerts of earlier saves forgotten.
    bool saveAsProject(const QString& path, const std::shared_ptr<KRTemplateInfo>& page, WNError* error)
    {
        // Tests that save in a loop compare these lists with a single expected entry, so what an
        // earlier row left would break them.
        reports->alerts.clear();
        reports->reasons.clear();
        reports->notices.clear();
        // A new project object for each save keeps the pages of an earlier one out of the file.
        KRTemplateProject project(path);
        project.addTemplateInfo(page);
        return project.save(error);
    }

    static QStringList archiveEntries(const QString& archive)
    {
        // With -Z1 unzip prints bare entry names, one to a line. Folder entries end in a slash. If
        // the archive cannot be read the list is empty, so a check that something is absent needs
        // a successful save before it.
        QProcess unzip;
        unzip.start("/usr/bin/unzip", {"-Z1", archive});
        unzip.waitForFinished();
        QStringList entries = QString::fromUtf8(unzip.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        entries.sort();
        return entries;
    }

    QString zipFolder(const QString& folder, const QString& archive)
    {
        QProcess zip;
        // The tool runs inside the folder so that entries are named from the project's root:
        // "page.json", not "v2/page.json".
        zip.setWorkingDirectory(folder);
        zip.start("/usr/bin/zip", {"-q", "-r", archive, "."});
        EXPECT_TRUE(zip.waitForFinished());
        EXPECT_EQ(zip.exitCode(), 0);
        return archive;
    }

    // Sets the mode every folder entry of the archive whose name matches stores, as another program
    // may write it.
    static void storeFolderMode(const QString& archive, const QRegularExpression& folders, mode_t mode)
    {
        int error = 0;
        zip_t* z = zip_open(QFile::encodeName(archive).constData(), 0, &error);
        ASSERT_NE(z, nullptr);
        int changed = 0;
        for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
            // libzip names folder entries with a closing slash, so the caller's pattern can pick
            // folders of one depth and leave their files alone.
            if (!folders.match(QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0))).hasMatch())
                continue;
            // For Unix entries the upper 16 bits of the attributes hold the file mode. A folder of
            // 0500 is 0x4000 | 0x140 = 0x4140, stored as 0x41400000.
            ASSERT_EQ(
                zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFDIR | mode) << 16), 0);
            ++changed;
        }
        // A pattern that matched nothing would leave the archive as it was, and the test using it
        // would prove nothing.
        EXPECT_GT(changed, 0);
        // libzip writes the changes when the archive is closed, so a failure to write shows up
        // here.
        ASSERT_EQ(zip_close(z), 0);
    }

    // Serves as XDG_RUNTIME_DIR for the test.
    QTemporaryDir runtime;
    // Holds what would be the user's own files: designs, photos and project files.
    QTemporaryDir work;
    // Kept here as well as installed, so that tests can read the alerts, reasons and notices it
    // collected.
    std::shared_ptr<KRTemplateReportsRecorder> reports;
};

// Matches the entry of a page folder itself: the closing slash and the anchors leave out the files
// inside it, and "BaseData/" is no UUID.
const QRegularExpression uuidFolder(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}/$"));

}  // namespace

// Saves three pages, looks into the archive, reopens it with a new project object and compares the
// pages, then saves the reopened project over its own file. The pages are chosen to clash: two
// different backgrounds share a name, and one page is a copy of another.
TEST_F(TemplateProjectTest, threePagesRoundTrip)
{
    const auto first = design("Summer", Qt::red);
    const auto second = design("Winter", Qt::blue);  // another "bg.png" with different pixels
    // The clone uses the same bg.png as the first page, while the second page's file of that name
    // has other pixels. The archive must keep those two images apart.
    const auto third = first->clone();
    writeImage(work.filePath("photos/beach.png"), Qt::cyan);
    writeFile(work.filePath("notes.txt"), "not a photo");
    KRRecordList<KRTemplatePhoto> photos;
    // The list names one image twice and adds a file that is no image, to show both the sharing of
    // stored photos and the refusal of other files.
    for (const QString& path :
         {work.filePath("photos/beach.png"), work.filePath("photos/beach.png"), work.filePath("notes.txt")}) {
        auto photo = std::make_shared<KRTemplatePhoto>();
        photo->setFrameIndex(-1);
        photo->setScale(1);
        photo->setImagePath(path);
        photos.append(photo);
    }
    third->editedPaperSize()->setPhotos(photos);

    const QString path = work.filePath("Trip.lcpx");
    KRTemplateProject project(path);
    for (const auto& page : {first, second, third})
        project.addTemplateInfo(page);
    EXPECT_EQ(project.jobName(), "Trip");
    ASSERT_TRUE(project.save());
    EXPECT_EQ(*third->editedPaperSize()->photos()->first()->imagePath(), work.filePath("photos/beach.png"))
        << "saving works on copies of the pages";

    const QStringList entries = archiveEntries(path);
    // Backgrounds lie at the root of the archive, where names are shared between pages, so the
    // second one is stored as bg_1.png.
    for (const char* expected : {"page.json", "projectinfo.json", "BaseData/", "BaseData/_info.json", "bg.png", "bg_1.png"})
        EXPECT_TRUE(entries.contains(expected)) << expected;
    int pageFolderCount = 0;
    for (const QString& entry : entries)
        pageFolderCount += uuidFolder.match(entry).hasMatch() ? 1 : 0;
    EXPECT_EQ(pageFolderCount, 3);
    // Clip art and patterns go into each page's own folder: three stars, and two pattern files for
    // each of three pages, six in all.
    EXPECT_EQ(entries.filter(QRegularExpression("^[0-9A-F-]{36}/star\\.png$")).size(), 3);
    EXPECT_EQ(entries.filter(QRegularExpression("^[0-9A-F-]{36}/pt[LS]01\\.png$")).size(), 6);
    EXPECT_EQ(entries.filter(QRegularExpression("^[0-9A-F-]{36}/[0-9A-F-]{36}/beach\\.png$")).size(), 1)
        << "two photos of one file are stored once; a text file is not stored";

    KRTemplateProject reopened(path);
    ASSERT_TRUE(reopened.open());
    EXPECT_EQ(reopened.openFileType(), KRTemplateProject::version3Project);
    ASSERT_EQ(reopened.templates().size(), 3);
    EXPECT_TRUE(reopened.baseTemplate());
    const auto pages = reopened.templates();
    EXPECT_EQ(pages.at(0)->editedPaperSize()->messages()->first()->content(), QStringLiteral("Summer"));
    // The page's record must follow the renaming. The pixels below then show that each page
    // reaches its own image: if the two files had been merged, both pages would show one colour.
    EXPECT_EQ(pages.at(1)->editedPaperSize()->backgroundData()->backgroundImage(), QStringLiteral("bg_1.png"));
    EXPECT_EQ(pages.at(1)->backgroundImageWithPaperSizeObject(*pages.at(1)->editedPaperSize()).pixelColor(0, 0),
              QColor(Qt::blue));
    EXPECT_EQ(pages.at(0)->backgroundImageWithPaperSizeObject(*pages.at(0)->editedPaperSize()).pixelColor(0, 0),
              QColor(Qt::red));
    const auto reopenedPhotos = *pages.at(2)->editedPaperSize()->photos();
    EXPECT_EQ(fileBytes(*reopenedPhotos.at(0)->imagePath()), fileBytes(work.filePath("photos/beach.png")));
    // The two photos share the one stored file but remain separate records with ids of their own.
    EXPECT_EQ(reopenedPhotos.at(0)->imagePath(), reopenedPhotos.at(1)->imagePath());
    EXPECT_FALSE(reopenedPhotos.at(2)->imagePath()) << "a path that is not a stored photo reads as missing";
    EXPECT_NE(reopenedPhotos.at(0)->manageID(), reopenedPhotos.at(1)->manageID());
    // The pages read back equal apart from the photo paths and the renamed background.
    auto withoutPhotos = [](const KRTemplateInfo& page) {
        // The photos are left out because their paths now lead into the unpacked folder. The first
        // page is the one compared, as its background kept its name.
        QJsonObject dictionary = page.dictionaryRepresentation();
        QJsonObject edited = dictionary["editedPaperSize"].toObject();
        edited.remove("photos");
        dictionary["editedPaperSize"] = edited;
        return dictionary;
    };
    EXPECT_EQ(withoutPhotos(*pages.at(0)), withoutPhotos(*first));
    EXPECT_EQ(KRProjectInfoStore::shared().projectInfo()->appVersion(), QStringLiteral("3.1.0"));

    // Saving again names the page folders afresh and lists only the new ones.
    const QStringList before = entries.filter(uuidFolder);
    // The reopened pages read their images from the unpacked folder, so the project can be written
    // over the very file it came from.
    ASSERT_TRUE(reopened.save());
    const QStringList after = archiveEntries(path).filter(uuidFolder);
    // Still three folders: those of the earlier save are not carried along, and no name is used
    // twice.
    EXPECT_EQ(after.size(), 3);
    for (const QString& folder : after)
        EXPECT_FALSE(before.contains(folder));
}

// One photo is a symbolic link to an image and one is a file that is not an image yet. The first
// must be stored through its link; the second cannot be stored, and its path must survive the save
// so that it can be found later.
TEST_F(TemplateProjectTest, embeddingFollowsLinksAndKeepsThePathsOfPhotosItCouldNotEmbed)
{
    const auto page = design("Links", Qt::red);
    writeImage(work.filePath("photos/real.png"), Qt::cyan);
    ASSERT_TRUE(QFile::link(work.filePath("photos/real.png"), work.filePath("photos/link.png")));
    writeFile(work.filePath("photos/later.png"), "not an image yet");
    KRRecordList<KRTemplatePhoto> photos;
    for (const char* name : {"photos/link.png", "photos/later.png"}) {
        auto photo = std::make_shared<KRTemplatePhoto>();
        photo->setImagePath(work.filePath(name));
        photos.append(photo);
    }
    page->editedPaperSize()->setPhotos(photos);
    const QString path = work.filePath("Links.lcpx");
    KRTemplateProject project(path);
    project.addTemplateInfo(page);
    ASSERT_TRUE(project.save());
    EXPECT_EQ(archiveEntries(path).filter(QRegularExpression("^[0-9A-F-]{36}/[0-9A-F-]{36}/link\\.png$")).size(), 1)
        << "the linked photo is stored";

    // The photo that could not be stored has become an image in its own place.
    QFile::remove(work.filePath("photos/later.png"));
    // The file becomes an image after the save and before the project is opened, so the path kept
    // in the project now leads to something that can be shown.
    writeImage(work.filePath("photos/later.png"), Qt::magenta);
    KRTemplateProject reopened(path);
    ASSERT_TRUE(reopened.open());
    ASSERT_TRUE(KRTemplateProject::isIncludePhotoProject());
    const auto reread = *reopened.templateInfoWithIndex(0)->editedPaperSize()->photos();
    ASSERT_TRUE(reread.at(0)->imagePath());
    // The path must lead into the unpacked project and not to the link, while the bytes are those
    // of the file that the link points to.
    EXPECT_NE(*reread.at(0)->imagePath(), work.filePath("photos/link.png"));
    EXPECT_EQ(fileBytes(*reread.at(0)->imagePath()), fileBytes(work.filePath("photos/real.png")));
    // This is the original absolute path, unchanged by the save.
    EXPECT_EQ(reread.at(1)->imagePath(), std::optional<QString>(work.filePath("photos/later.png")));
}

// The project keeps the paths of photos that it could not store. On opening, such a path counts
// only if the image loader can read the file. The PDF and the text file exist and are readable as
// files, yet both must come back as missing photos.
TEST_F(TemplateProjectTest, anOutsidePathIsReadBackOnlyWhenTheImageLoaderReadsIt)
{
    // Files a project may name by an absolute path, as a project written elsewhere could.
    writeImage(work.filePath("outside/photo.png"), Qt::cyan);
    writeFile(work.filePath("outside/letter.pdf"), "%PDF- a letter, not a document the loader renders");
    // The name says PNG but the content is text, so a check by extension would let it through.
    writeFile(work.filePath("outside/notes.png"), "plain text with an image's name");
    const QString paths[] = {work.filePath("outside/photo.png"), work.filePath("outside/letter.pdf"),
                             work.filePath("outside/notes.png")};
    const auto page = design("Outside", Qt::red);
    KRRecordList<KRTemplatePhoto> photos;
    for (const QString& path : paths) {
        auto photo = std::make_shared<KRTemplatePhoto>();
        photo->setImagePath(path);
        photos.append(photo);
    }
    page->editedPaperSize()->setPhotos(photos);
    const QString path = work.filePath("Outside.lcpx");
    KRTemplateProject project(path);
    project.addTemplateInfo(page);
    ASSERT_TRUE(project.save());

    KRTemplateProject reopened(path);
    ASSERT_TRUE(reopened.open());
    const auto reread = *reopened.templateInfoWithIndex(0)->editedPaperSize()->photos();
    ASSERT_EQ(reread.size(), 3);
    EXPECT_TRUE(reread.at(0)->imagePath());  // stored inside the project
    EXPECT_FALSE(reread.at(1)->imagePath()) << "a missing photo";
    EXPECT_FALSE(reread.at(2)->imagePath()) << "a missing photo";
    // Saving the reopened project must not pick up the two files either, now that their paths have
    // been dropped.
    ASSERT_TRUE(reopened.save());
    EXPECT_TRUE(archiveEntries(path).filter(QRegularExpression("(letter\\.pdf|notes\\.png)$")).isEmpty());
}

// A save copies a photo's file into the project without decoding it.
TEST_F(TemplateProjectTest, aSaveStoresAPhotoWithoutDecodingIt)
{
    // The file is a JPEG because the counter used below counts JPEG decodes.
    const QString photo = work.filePath("photos/never-shown.jpg");
    QDir().mkpath(QFileInfo(photo).path());
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(photo, "JPEG"));
    const QString path = work.filePath("Stored.lcpx");
    WNError error;

    // The count is taken after the picture is written and before the design is built, so building
    // and saving are both covered.
    const int before = JpegDecodes::count();
    ASSERT_TRUE(saveAsProject(path, designWithPhoto("Stored", photo), &error)) << qPrintable(error.message);
    EXPECT_EQ(JpegDecodes::count(), before);
    const QStringList stored = archiveEntries(path).filter(QRegularExpression("/never-shown\\.jpg$"));
    ASSERT_EQ(stored.size(), 1);
    QProcess unzip;
    unzip.start("/usr/bin/unzip", {"-p", path, stored.first()});
    ASSERT_TRUE(unzip.waitForFinished());
    // Equal bytes show that the photo was copied as it is. Encoding it again would change them
    // even if it looked the same.
    EXPECT_EQ(unzip.readAllStandardOutput(), fileBytes(photo));
}

// Leaves a staging folder that names a process which has already ended, saves a project, and
// expects both that folder and the save's own staging to be gone.
TEST_F(TemplateProjectTest, aSaveSweepsTheStagingOfKilledSaves)
{
    QProcess ended;
    ended.start("/bin/sleep", {"0.1"});
    ASSERT_TRUE(ended.waitForStarted());
    // The id has to be read while the process runs, since QProcess answers 0 once it has finished.
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    // The staging folder's name carries the id of the process that made it. With a finished
    // process behind it, the folder counts as abandoned.
    const QString stale = KRPath::privateTemporaryRoot() + QStringLiteral("/save.%1.Ab3dE9").arg(endedPid);
    writeFile(stale + "/page/photo.png", "left by a killed save");
    KRTemplateProject project(work.filePath("Sweep.lcpx"));
    project.addTemplateInfo(design("Sweep", Qt::red));
    ASSERT_TRUE(project.save());
    // The clean-up may still be running on the thread pool when save() returns, so the checks wait
    // for it.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_FALSE(QFileInfo::exists(stale));
    const QStringList left = QDir(KRPath::privateTemporaryRoot()).entryList({"save.*", "zip-.*"}, QDir::Dirs);
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
}

// A save in the background keeps the event loop turning while it stores 24 photos of 4000 x 3000,
// and saves of one file write it in the order they were started, whatever each one takes.
TEST_F(TemplateProjectTest, backgroundSavesKeepTheLoopTurningAndWriteInTheOrderStarted)
{
    // Two photos of about the size real ones have (a gradient with grain), each on twelve pages.
    QStringList photoPaths;
    QDir().mkpath(work.filePath("photos"));
    // The fixed start gives the same pixels in each run. The multiplication wraps, which is well
    // defined for an unsigned type.
    quint32 grain = 1;
    for (int i = 0; i < 2; ++i) {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x) {
                grain = grain * 1664525u + 1013904223u;
                // The gradient reaches 159 (6998 * 160 / 7000) and the top four bits of the grain
                // add up to 15, so level is at most 174. The three channels below therefore stay
                // between 0 and 255.
                const int level = (x + y) * 160 / 7000 + int(grain >> 28);
                line[x] = qRgb(40 + level, 90 + level / 2 + i * 40, 200 - level / 2);
            }
        }
        photoPaths << work.filePath(QStringLiteral("photos/%1.jpg").arg(i));
        ASSERT_TRUE(photo.save(photoPaths.last(), "JPEG", 90));
    }
    const QString path = work.filePath("Book.lcpx");
    KRTemplateProject book(path);
    const auto bookDesign = design("Book", Qt::red);
    for (int page = 0; page < 24; ++page) {
        auto photo = std::make_shared<KRTemplatePhoto>();
        // Pages take the two photos in turn, twelve pages each.
        photo->setImagePath(photoPaths.at(page % photoPaths.size()));
        const auto copy = bookDesign->clone();
        copy->editedPaperSize()->setPhotos(KRRecordList<KRTemplatePhoto>{photo});
        book.addTemplateInfo(copy);
    }
    // The second project aims at the same file and is tiny. If the saves ran side by side it would
    // end long before the book, so the order checked below is a real test.
    KRTemplateProject single(path);
    single.addTemplateInfo(design("Single", Qt::blue));

    QStringList ended;
    QEventLoop loop;
    const auto noteEnd = [&](const QString& name) {
        // The name is captured by value because the outer lambda's parameter is gone by the time
        // the save ends. The list and the loop are captured by reference and outlive both saves.
        return [&, name](const WNError& error) {
            ended << (error.isError() ? name + ": " + error.message : name);
            // The loop ends with the second answer, so both saves are over before anything is
            // checked.
            if (ended.size() == 2)
                loop.quit();
        };
    };
    EventLoopTurns turns;
    // Both saves are started before the loop runs. The last answer has to arrive through the loop,
    // because a quit() before exec() has no effect.
    book.saveInBackground(noteEnd("book"));
    single.saveInBackground(noteEnd("single"));
    loop.exec();
    turns.stop();

    EXPECT_EQ(ended, QStringList({"book", "single"}));
    // The longest turn must stay under a quarter of the whole time: with a turn of 200 ms the
    // saves must have taken more than 800 ms. A relative limit suits slow and fast machines alike.
    EXPECT_LT(turns.longestMilliseconds() * 4, turns.wholeMilliseconds())
        << turns.longestMilliseconds() << " ms for one turn of the event loop; the saves took " << turns.wholeMilliseconds()
        << " ms";
    const QStringList entries = archiveEntries(path);
    EXPECT_EQ(entries.filter(uuidFolder).size(), 1) << "the file holds the save started last";
    // The single design has no photo, so a JPEG in the archive could only come from the book.
    EXPECT_TRUE(entries.filter(QRegularExpression("\\.jpg$")).isEmpty());
}

// Tries two ways for a save to fail: a target folder that does not exist, and a file system that
// fills up while the project is written. The second must leave the earlier project file unchanged.
TEST_F(TemplateProjectTest, failedSavesKeepTheOldFile)
{
    const QString path = work.filePath("Keep.lcpx");
    KRTemplateProject project(path);
    project.addTemplateInfo(design("Keep", Qt::red));
    ASSERT_TRUE(project.save());

    KRTemplateProject nowhere(work.filePath("missing/folder/Keep.lcpx"));
    nowhere.addTemplateInfo(design("Keep", Qt::red));
    WNError error;
    EXPECT_FALSE(nowhere.save(&error));
    EXPECT_EQ(error.code, KRTemplateProject::notSaved);
    EXPECT_EQ(reports->alerts, QStringList{"alert_save_failed"});

    // A full file system half-way through: the project lives on a tiny file system, and a photo
    // does not fit beside the project file already there.
    const QString tiny = work.filePath("tiny");
    QDir().mkpath(tiny);
    // The mount needs rights that many test environments do not give, so the rest is skipped
    // without them. The 96k are enough for the small project but not for the photo added later.
    if (::mount("tmpfs", tiny.toLocal8Bit().constData(), "tmpfs", 0, "size=96k,mode=0700") != 0)
        GTEST_SKIP() << "no permission to mount a small file system";
    const QString small = tiny + "/Keep.lcpx";
    KRTemplateProject fits(small);
    fits.addTemplateInfo(design("Keep", Qt::red));
    // Results are only collected while the small file system is mounted and are checked after it
    // is unmounted. A fatal ASSERT in between would leave the test with the mount still in place.
    const bool firstSaved = fits.save();
    const QByteArray smallOriginal = fileBytes(small);
    // The uneven pixels compress badly, so the PNG stays large.
    QImage noise(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y) % 253, (x + y * 31) % 255));
    noise.save(work.filePath("big.png"), "PNG");
    auto page = design("Keep", Qt::red);
    auto photo = std::make_shared<KRTemplatePhoto>();
    photo->setImagePath(work.filePath("big.png"));
    page->editedPaperSize()->setPhotos(KRRecordList<KRTemplatePhoto>{photo});
    KRTemplateProject full(small);
    full.addTemplateInfo(page);
    const bool saved = full.save();
    // Hidden entries are listed too, since a half-written project may lie beside its target under
    // a name that begins with a dot.
    const QStringList left = QDir(tiny).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QByteArray kept = fileBytes(small);
    ::umount(tiny.toLocal8Bit().constData());
    ASSERT_TRUE(firstSaved);
    // This guards the set-up: 100 * 1024 is 102400 bytes and the file system holds 98304, so the
    // photo alone cannot fit.
    ASSERT_GT(QFileInfo(work.filePath("big.png")).size(), 100 * 1024);
    EXPECT_FALSE(saved);
    EXPECT_EQ(kept, smallOriginal) << "the old file is kept byte for byte";
    EXPECT_EQ(left, QStringList{"Keep.lcpx"}) << "nothing else is left beside it";
}

// Without /proc (some containers) a project is saved as a new file and over the one saved before, and
// reads back, by the superuser and by another user; nothing is left beside it.
TEST_F(TemplateProjectTest, aProjectIsSavedWithoutProcAsNewAndOverTheOldFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a mount namespace without /proc needs root";
    // The superuser passes permission checks that stop other users, so success as root says little
    // about an ordinary user.
    for (const uid_t user : {uid_t(0), ConfinedChild::unprivilegedUser}) {
        SCOPED_TRACE(user);
        const QString folder = work.filePath(QStringLiteral("saved-%1").arg(user));
        const QString path = folder + "/Trip.lcpx";
        ASSERT_TRUE(QDir().mkpath(folder));
        const auto first = design(QStringLiteral("First%1").arg(user), Qt::red);
        const auto second = design(QStringLiteral("Second%1").arg(user), Qt::blue);
        // The designs were just written by root. The other user has to own both trees, including
        // the hidden entries, to read the designs and to write the project.
        for (const QString& root : {work.path(), runtime.path()}) {
            ASSERT_EQ(::chown(QFile::encodeName(root).constData(), user, user), 0);
            for (QDirIterator entries(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                      QDirIterator::Subdirectories);
                 entries.hasNext();)
                ASSERT_EQ(::lchown(QFile::encodeName(entries.next()).constData(), user, user), 0);
        }
        // This runs in a child process, so it answers in words instead of using gtest checks: an
        // empty text means success.
        const auto saveTwice = [&]() -> std::string {
            // The first save makes a new file and the second replaces it. The background's colour
            // tells which of the two designs the file holds.
            for (const auto& [page, colour] : {std::pair(first, QColor(Qt::red)), std::pair(second, QColor(Qt::blue))}) {
                WNError error;
                if (!saveAsProject(path, page, &error))
                    return "not saved: " + error.message.toStdString();
                KRTemplateProject reopened(path);
                if (!reopened.open() || reopened.templates().size() != 1)
                    return "the saved project does not open";
                const auto& read = reopened.templates().first();
                if (read->backgroundImageWithPaperSizeObject(*read->editedPaperSize()).pixelColor(0, 0) != colour)
                    return "the project holds another design than the one saved";
            }
            const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            return left == QStringList{"Trip.lcpx"} ? std::string() : "left beside it: " + left.join(u' ').toStdString();
        };
        // The child process keeps the loss of /proc and the change of user away from the tests
        // that follow.
        EXPECT_EXIT(ConfinedChild::run(ConfinedChild::withoutProc, saveTwice, user), ::testing::ExitedWithCode(0), "");
    }
}

// Each failed save names its cause in the error and in the alert, keeps the earlier file and leaves
// nothing beside it. A read-only folder is a mode for an ordinary user and a read-only mount for
// root; the full disk is a tiny mount, so that row needs root.
TEST_F(TemplateProjectTest, failedSavesNameTheCause)
{
    const bool isRoot = ::geteuid() == 0;
    const QString tinyPhoto = work.filePath("noise.png");
    // These pixels compress badly, which makes the photo too large for the small file system of
    // the "full" row.
    QImage noise(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y) % 253, (x + y * 31) % 255));
    ASSERT_TRUE(noise.save(tinyPhoto, "PNG"));

    const struct
    {
        const char* name;
        const char* reasonKey;
        bool savedBefore;  // an earlier file is there to keep
    } cases[] = {
        {"missing", "save_failed_folder_missing", false},
        {"readonly", "save_failed_folder_not_writable", true},
        {"full", "save_failed_disk_full", true},
    };
    // The steps of a row depend on their order: make the folder, save the earlier project while
    // that still works, only then take away the means to save, try again, and put the folder back
    // before checking.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = work.filePath(c.name);
        const QString path = folder + "/Cause.lcpx";
        const QByteArray nativeFolder = QFile::encodeName(folder);
        bool mounted = false;
        QByteArray before;
        auto page = design(QStringLiteral("Cause") + c.name, Qt::red);
        if (c.savedBefore) {
            // The folder of the "missing" row is not made at all; that is its fault.
            QDir().mkpath(folder);
            if (isRoot) {
                // The read-only row gets plenty of room, so that a lack of space cannot be the
                // cause that is reported there.
                const char* options = qstrcmp(c.name, "full") == 0 ? "size=96k,mode=0700" : "size=4m,mode=0700";
                mounted = ::mount("tmpfs", nativeFolder.constData(), "tmpfs", 0, options) == 0;
                if (!mounted)
                    continue;  // no mount in this container: the row cannot be made
            } else if (qstrcmp(c.name, "full") == 0) {
                continue;  // a full disk needs a mount, which needs root
            }
            KRTemplateProject first(path);
            first.addTemplateInfo(design(QStringLiteral("Cause") + c.name, Qt::red));
            ASSERT_TRUE(first.save());
            before = fileBytes(path);
            // The lock comes after the first save, which needs to write. Root ignores the folder's
            // mode, so for root the whole file system is remounted read-only.
            if (qstrcmp(c.name, "readonly") == 0) {
                if (isRoot)
                    ASSERT_EQ(::mount("tmpfs", nativeFolder.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
                else
                    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            } else {
                // The earlier page fitted on the disk. The same design with the large photo does
                // not.
                page = designWithPhoto(QStringLiteral("Cause") + c.name, tinyPhoto);
            }
        }
        WNError error;
        const bool saved = saveAsProject(path, page, &error);
        // The file and the folder are read before the unmounting, which takes both out of sight.
        const QByteArray after = fileBytes(path);
        const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (mounted)
            ::umount(nativeFolder.constData());
        // Without write access the temporary folder could not remove its contents after the test.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // Root's read-only folder is a file system mounted read-only; the user's is one without write access.
        const bool readOnlyFileSystem = isRoot && qstrcmp(c.name, "readonly") == 0;
        QString reason = KRLocalizedString(readOnlyFileSystem ? QStringLiteral("save_failed_read_only_file_system")
                                                              : QString::fromLatin1(c.reasonKey));
        // Only some of the texts name the folder. Calling arg() on a text without a place for it
        // would log a warning.
        if (reason.contains(QStringLiteral("%1")))
            reason = reason.arg(folder);
        EXPECT_FALSE(saved);
        EXPECT_EQ(error.code, KRTemplateProject::notSaved);
        // The message may begin with more general words; the cause has to stand at its end.
        EXPECT_TRUE(error.message.endsWith(reason)) << qPrintable(error.message);
        EXPECT_EQ(reports->alerts, QStringList{"alert_save_failed"});
        EXPECT_EQ(reports->reasons, QStringList{reason});
        if (c.savedBefore) {
            EXPECT_EQ(after, before) << "the earlier file is kept byte for byte";
            EXPECT_EQ(left, QStringList{"Cause.lcpx"}) << "nothing else is left beside it";
        }
    }
}

// The folder a project is unpacked into lasts while a page of it, or a copy of one, may still read
// its files, and goes with the last of them.
TEST_F(TemplateProjectTest, theUnpackedProjectGoesWithItsLastPage)
{
    const QString path = work.filePath("Unpacked.lcpx");
    {
        // The saving project ends with this block, so the folder counted below can only belong to
        // the project that is opened.
        KRTemplateProject saved(path);
        saved.addTemplateInfo(design("Unpacked", Qt::red));
        ASSERT_TRUE(saved.save());
    }
    const QDir root(KRPath::privateTemporaryRoot());
    auto unpacked = [&] { return root.entryList({"project.*"}, QDir::Dirs); };
    std::shared_ptr<KRTemplateInfo> copy;
    {
        KRTemplateProject project(path);
        ASSERT_TRUE(project.open());
        ASSERT_EQ(unpacked().size(), 1);
        // The copy outlives the project object and is then the last thing that still needs the
        // unpacked files.
        copy = project.templates().first()->clone();
    }
    ASSERT_EQ(unpacked().size(), 1) << "a copy of a page still reads the folder";
    // A null image here would mean that the folder was emptied although it is still listed.
    EXPECT_FALSE(copy->backgroundImageWithPaperSizeObject(*copy->editedPaperSize()).isNull());
    copy.reset();
    EXPECT_TRUE(unpacked().isEmpty());
}

// A project whose archive stores folder modes that lock their owner out (page folders of 0500, photo
// folders of 000, as another program may write them) opens with its photo, and its unpacked folder
// goes with the project; one refused for another fault leaves nothing either. The superuser passes
// every mode, so there the projects are opened by another user, in a runtime folder of that user's.
TEST_F(TemplateProjectTest, foldersTheArchiveLocksAreTheUsersOwnAndGoWithTheProject)
{
    const QString photo = QFile::decodeName(writeHalvedPhotoNamed("photo.png"));
    const QByteArray photoBytes = fileBytes(photo);
    // The archives lie in a folder of their own because the fixture's work folder stays root's,
    // which another user could not enter.
    QTemporaryDir shared;
    const QString opened = shared.filePath("Locked.lcpx");
    const QString refused = shared.filePath("Refused.lcpx");
    WNError error;
    ASSERT_TRUE(saveAsProject(opened, designWithPhoto("Locked", photo), &error)) << qPrintable(error.message);
    // Mode 0500 lets the owner list and enter a page folder but not remove what is in it. The
    // photo folders one level deeper get 0, which shuts the owner out altogether.
    storeFolderMode(opened, QRegularExpression("^[0-9A-F-]{36}/$"), 0500);
    storeFolderMode(opened, QRegularExpression("^[0-9A-F-]{36}/[0-9A-F-]{36}/$"), 0);
    // The copy is made after the modes are set, so the refused project has the same locked folders
    // to clean up.
    ASSERT_TRUE(QFile::copy(opened, refused));
    int zipError = 0;
    zip_t* withoutPageList = zip_open(QFile::encodeName(refused).constData(), 0, &zipError);
    ASSERT_NE(withoutPageList, nullptr);
    // Without page.json the archive is still a valid zip file but no longer a valid project.
    // Opening it therefore fails for a reason that has nothing to do with the modes.
    ASSERT_EQ(zip_delete(withoutPageList, zip_uint64_t(zip_name_locate(withoutPageList, "page.json", 0))), 0);
    ASSERT_EQ(zip_close(withoutPageList), 0);

    // The faults are gathered as text because this may run in a child process. An empty text means
    // that all went well.
    const auto openBoth = [&] {
        QStringList faults;
        {
            // The block ends the project before the leftovers are listed, since its unpacked
            // folder may stay while it is open.
            KRTemplateProject project(opened);
            WNError openError;
            if (project.open(&openError)) {
                const auto photos = project.templateInfoWithIndex(0)->editedPaperSize()->photos();
                if (!photos || photos->size() != 1 || !photos->first()->imagePath()
                    || fileBytes(*photos->first()->imagePath()) != photoBytes)
                    faults << "the photo was not read";
            } else {
                faults << "not opened: " + openError.message;
            }
        }
        // The temporary project is gone at the end of this condition, so whatever it left behind
        // is found below.
        if (KRTemplateProject(refused).open())
            faults << "a project without its page list opened";
        const QStringList left = QDir(KRPath::privateTemporaryRoot()).entryList({"project.*"}, QDir::Dirs | QDir::Hidden);
        if (!left.isEmpty())
            faults << "left unpacked: " + left.join(' ');
        return faults.join("; ");
    };
    if (::geteuid() == 0) {
        QTemporaryDir childRuntime;
        // Temporary folders are made for their owner alone, so the other user must own the folders
        // as well as the two archives.
        for (const QString& path : {shared.path(), opened, refused, childRuntime.path()})
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        QThreadPool::globalInstance()->waitForDone();  // no thread of the pool holds a lock as the child starts
        // The groups are given up before the user id, as a process that is no longer root may not
        // change them. _Exit() ends the child without running destructors, so it does not remove
        // temporary folders that the parent still uses.
        EXPECT_EXIT(
            {
                qputenv("XDG_RUNTIME_DIR", childRuntime.path().toUtf8());
                const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
                const QString faults = dropped ? openBoth() : QStringLiteral("could not become another user");
                std::fputs(qPrintable(faults), stderr);
                std::_Exit(faults.isEmpty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    } else {
        // An ordinary user is bound by the modes already, so no child process is needed.
        const QString faults = openBoth();
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults);
    }
}

// Opening a project sweeps its folder of what saves killed a day or more ago left there.
TEST_F(TemplateProjectTest, openingAProjectSweepsWhatKilledSavesLeftBesideIt)
{
    const QString path = work.filePath("Swept.lcpx");
    KRTemplateProject saved(path);
    saved.addTemplateInfo(design("Swept", Qt::red));
    ASSERT_TRUE(saved.save());
    // Clean-up started by this save must be over before the leftover is placed. Otherwise it, and
    // not the opening, might be what removes the file.
    QThreadPool::globalInstance()->waitForDone();
    // A leftover is named by a dot, the project's file name and a UUID.
    const QString leftover = work.filePath(".Swept.lcpx.0f8fad5b-d9cb-469f-a165-70867728950e");
    writeFile(leftover, "half a project");
    QFile file(leftover);
    // Setting a file's time needs the file open, and appending opens it without cutting its
    // content.
    ASSERT_TRUE(file.open(QIODevice::Append));
    // Two days lie clearly past the limit of one day. A file written just now could belong to a
    // save that is still running.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-2), QFileDevice::FileModificationTime));
    file.close();
    KRTemplateProject project(path);
    ASSERT_TRUE(project.open());
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_FALSE(QFileInfo::exists(leftover));
    // The sweep must tell the project itself from the leftovers named after it.
    EXPECT_TRUE(QFileInfo::exists(path));
}

// A valid project whose file name is not UTF-8, named on the command line relative to the current
// folder or by an open panel's URL, opens through its readable link, and a save replaces the file of
// the original bytes.
TEST_F(TemplateProjectTest, aProjectNamedByBytesThatAreNotUtf8OpensAndSavesInPlace)
{
    const QString made = work.filePath("Made.lcpx");
    {
        KRTemplateProject saved(made);
        saved.addTemplateInfo(design("Cafe", Qt::red));
        ASSERT_TRUE(saved.save());
    }
    // Neither \xE9 before a space nor \xFF can occur in UTF-8, so each of the two becomes a U+FFFD
    // in readable text.
    const QByteArray name("Caf\xE9 \xFF.lcpx");
    const QByteArray native = QFile::encodeName(work.path()) + '/' + name;
    ASSERT_EQ(::rename(QFile::encodeName(made).constData(), native.constData()), 0);
    // The temporary folder's own clean-up cannot name the file.
    const auto removeNative = qScopeGuard([&] { ::unlink(native.constData()); });

    const QString previous = QDir::currentPath();
    // The argument is a bare file name, so it is found only from this folder.
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    QByteArray program("Lumicraft");
    // argv takes pointers to writable characters, so the name is copied into an array of its own.
    QByteArray argument(name);
    char* argv[] = {program.data(), argument.data()};
    const QStringList arguments = KRUndecodableNameLink::readableArguments(2, argv);
    // The folder is put back before the next ASSERT, so a failure there cannot leave later tests
    // in another folder.
    QDir::setCurrent(previous);
    ASSERT_EQ(arguments.size(), 2);
    // An open panel's URL of the file keeps its bytes percent-encoded and leads to the same link.
    const QUrl panelAnswer = QUrl::fromEncoded("file://" + native.toPercentEncoding("/"));
    EXPECT_EQ(KRUndecodableNameLink::readableLocalFile(panelAnswer), arguments.at(1));

    KRTemplateProject project(arguments.at(1));
    WNError error;
    ASSERT_TRUE(project.open(&error)) << qPrintable(error.message);
    // The job name comes from the readable name, with the extension taken off.
    EXPECT_EQ(project.jobName(), QString::fromUtf8("Caf\uFFFD \uFFFD"));
    // The second page makes the new file differ from the old one: two pages on reopening prove
    // that the save reached it.
    project.addTemplateInfo(design("Second", Qt::blue));
    ASSERT_TRUE(project.save());

    struct stat info
    {
    };
    // lstat() does not follow links, so a link put in the file's place would be seen as one.
    ASSERT_EQ(::lstat(native.constData(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << "the file itself was replaced, not turned into a link";
    QList<QByteArray> files;  // listed by their bytes: a listing by text cannot name the file
    if (DIR* folder = ::opendir(QFile::encodeName(work.path()).constData())) {
        while (const dirent* entry = ::readdir(folder)) {
            // The design folders in the work folder are passed over; the project should be the one
            // regular file there.
            if (entry->d_type == DT_REG)
                files.append(entry->d_name);
        }
        ::closedir(folder);
    }
    EXPECT_EQ(files, QList<QByteArray>{name}) << "no file of a re-encoded name appears beside it";
    // The readable link must still lead to the file after the file has been replaced.
    KRTemplateProject reopened(arguments.at(1));
    ASSERT_TRUE(reopened.open());
    EXPECT_EQ(reopened.templates().size(), 2);
}

// A photo whose name is not UTF-8, placed through the readable link the photo browser offers, is
// stored from its own file under the readable name, and reopens without the link.
TEST_F(TemplateProjectTest, aPhotoNamedByBytesThatAreNotUtf8IsStoredUnderItsReadableName)
{
    const QByteArray name("Caf\xE9 L\xE4nd.png");
    const QByteArray native = writeHalvedPhotoNamed(name);
    const auto removeNative = qScopeGuard([&] { ::unlink(native.constData()); });
    // The answer is the path of a link with a readable name that leads to the photo. An empty
    // answer would mean that no link could be made.
    const QString placed = KRUndecodableNameLink::readablePath(native, name);
    ASSERT_FALSE(placed.isEmpty());

    const QString path = work.filePath("Cafe.lcpx");
    WNError error;
    ASSERT_TRUE(saveAsProject(path, designWithPhoto("Cafe", placed), &error)) << qPrintable(error.message);
    const QString readableName = QString::fromUtf8("Caf\uFFFD L\uFFFDnd.png");
    // The name is escaped because its dot would otherwise match any character. The two UUID
    // folders are the page's and the photo's.
    const QRegularExpression storedPhoto("^[0-9A-F-]{36}/[0-9A-F-]{36}/" + QRegularExpression::escape(readableName) + "$");
    EXPECT_EQ(archiveEntries(path).filter(storedPhoto).size(), 1);

    KRUndecodableNameLink::removeLinksOfThisProcess();  // as at the program's end
    // With the link gone, a project that had kept the link's path could not show the photo, so the
    // checks below depend on the stored copy.
    ASSERT_FALSE(QFileInfo(placed).isSymLink());
    KRTemplateProject reopened(path);
    ASSERT_TRUE(reopened.open());
    const auto reread = *reopened.templateInfoWithIndex(0)->editedPaperSize()->photos();
    ASSERT_EQ(reread.size(), 1);
    ASSERT_TRUE(reread.at(0)->imagePath());
    EXPECT_EQ(QFileInfo(*reread.at(0)->imagePath()).fileName(), readableName);
    expectHalvedPhoto(*reread.at(0)->imagePath());
}

// Photos whose names hold control characters (a newline among them), saved with the project, come
// back under their names byte for byte.
TEST_F(TemplateProjectTest, photoNamesWithControlCharactersComeBackByteForByte)
{
    // A newline, a tab, a carriage return and a bell are all allowed in Linux file names. They are
    // valid UTF-8 as well, so a QString can hold these names without loss.
    const QList<QByteArray> names = {"a\nb.png", "tab\tcr\r.png", "bell\a.png"};
    auto page = design("Names", Qt::red);
    KRRecordList<KRTemplatePhoto> photos;
    for (const QByteArray& name : names) {
        auto photo = std::make_shared<KRTemplatePhoto>();
        photo->setImagePath(QFile::decodeName(writeHalvedPhotoNamed(name)));
        photos.append(photo);
    }
    page->editedPaperSize()->setPhotos(photos);
    const QString path = work.filePath("Names.lcpx");
    WNError error;
    ASSERT_TRUE(saveAsProject(path, page, &error)) << qPrintable(error.message);

    KRTemplateProject reopened(path);
    ASSERT_TRUE(reopened.open());
    const auto reread = *reopened.templateInfoWithIndex(0)->editedPaperSize()->photos();
    ASSERT_EQ(reread.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names.at(i).toStdString());
        ASSERT_TRUE(reread.at(i)->imagePath());
        // The names are compared as bytes, and by position, as the photos have to come back in
        // their order.
        EXPECT_EQ(QFile::encodeName(QFileInfo(*reread.at(i)->imagePath()).fileName()), names.at(i));
        expectHalvedPhoto(*reread.at(i)->imagePath());
    }
}

// The user's choice of saving only the photos' paths.
class PhotoPathsOnly : public KRPhotoSaveFormatSetting
{
public:
    KRPhotoSaveFormat photoSaveFormat() override { return KRPhotoSaveFormat::photoPaths; }
};

// With photo paths only, a photo whose name is not UTF-8 has no path that outlives the run (its
// readable link goes with it): it is stored inside the project and the save says so, while a photo
// of an ordinary name keeps its path. Reopened once the links are gone, both photos are there; saved
// with paths again, the stored photo (now in the unpacked project, which also goes with the run)
// is stored inside again.
TEST_F(TemplateProjectTest, aSaveOfPhotoPathsStoresInsideAPhotoThatNoPathWouldFindInALaterRun)
{
    KRPhotoSaveFormatSetting::install(std::make_shared<PhotoPathsOnly>());
    // The guard removes the setting even when an ASSERT ends the test early.
    const auto installedSetting = qScopeGuard([] { KRPhotoSaveFormatSetting::install(nullptr); });
    const QByteArray name("Caf\xE9 L\xE4nd.png");
    const QByteArray native = writeHalvedPhotoNamed(name);
    const auto removeNative = qScopeGuard([&] { ::unlink(native.constData()); });
    const QString plain = work.filePath("Plain.png");
    writeImage(plain, Qt::green);
    const QString placed = KRUndecodableNameLink::readablePath(native, name);
    ASSERT_FALSE(placed.isEmpty());

    auto page = designWithPhoto("Cafe", placed);
    auto second = std::make_shared<KRTemplatePhoto>();
    second->setImagePath(plain);
    // The list is set anew from the photo already placed and the second one, since setting it
    // replaces what was there.
    page->editedPaperSize()->setPhotos(KRRecordList<KRTemplatePhoto>{page->editedPaperSize()->photos()->first(), second});
    const QString path = work.filePath("Paths.lcpx");
    WNError error;
    ASSERT_TRUE(saveAsProject(path, page, &error)) << qPrintable(error.message);
    const QString readableName = QString::fromUtf8("Caf\uFFFD L\uFFFDnd.png");
    const QRegularExpression storedPhoto("^[0-9A-F-]{36}/[0-9A-F-]{36}/" + QRegularExpression::escape(readableName) + "$");
    EXPECT_EQ(archiveEntries(path).filter(storedPhoto).size(), 1);
    EXPECT_TRUE(archiveEntries(path).filter("Plain.png").isEmpty()) << "the photo of an ordinary name is stored by path";
    // One notice names the photo that was stored inside, and no alert is raised, because the save
    // did what it could and succeeded.
    ASSERT_EQ(reports->notices.size(), 1);
    EXPECT_TRUE(reports->notices.first().contains(readableName)) << qPrintable(reports->notices.first());
    EXPECT_TRUE(reports->alerts.isEmpty());

    KRUndecodableNameLink::removeLinksOfThisProcess();  // as at the run's end
    ASSERT_FALSE(QFileInfo(placed).isSymLink());
    // The photos of the project's first page; the project (and its unpacked folder) lives on in held.
    const auto reopen = [](const QString& file, KRTemplateProject& held) {
        // The assignment ends what the variable held before, so one variable keeps just one
        // unpacked project alive.
        held = KRTemplateProject(file);
        EXPECT_TRUE(held.open());
        EXPECT_FALSE(KRTemplateProject::isIncludePhotoProject()) << "still a project of paths";
        // An empty list lets the caller's check of the count fail in the ordinary way when the
        // project did not open.
        return held.templates().isEmpty() ? KRRecordList<KRTemplatePhoto>()
                                          : *held.templateInfoWithIndex(0)->editedPaperSize()->photos();
    };
    KRTemplateProject reopened;
    const auto reread = reopen(path, reopened);
    ASSERT_EQ(reread.size(), 2);
    ASSERT_TRUE(reread.at(0)->imagePath() && reread.at(1)->imagePath());
    EXPECT_EQ(QFileInfo(*reread.at(0)->imagePath()).fileName(), readableName);
    expectHalvedPhoto(*reread.at(0)->imagePath());
    // The photo of an ordinary name is read from where it always was, not from the project.
    EXPECT_EQ(*reread.at(1)->imagePath(), plain);

    // Saved again with paths from the reopened project, under another name.
    auto again = designWithPhoto("Again", *reread.at(0)->imagePath());
    const QString secondPath = work.filePath("Again.lcpx");
    ASSERT_TRUE(saveAsProject(secondPath, again, &error)) << qPrintable(error.message);
    // The photo already has its readable name in the unpacked folder, and the new project stores
    // it under the same one.
    EXPECT_EQ(archiveEntries(secondPath).filter(storedPhoto).size(), 1);
    KRTemplateProject reopenedAgain;
    const auto rereadAgain = reopen(secondPath, reopenedAgain);
    ASSERT_EQ(rereadAgain.size(), 1);
    ASSERT_TRUE(rereadAgain.at(0)->imagePath());
    expectHalvedPhoto(*rereadAgain.at(0)->imagePath());
}

// The notice of the photos a save of paths stored inside the project comes once per file and run:
// saving the same design again tells nothing, and a photo placed since is told alone.
TEST_F(TemplateProjectTest, theNoticeOfPhotosStoredInsideIsToldOncePerFileAndRun)
{
    KRPhotoSaveFormatSetting::install(std::make_shared<PhotoPathsOnly>());
    const auto installedSetting = qScopeGuard([] { KRPhotoSaveFormatSetting::install(nullptr); });
    const QByteArray first("Caf\xE9.png");
    const QByteArray second("L\xE4nd.png");
    const QByteArray firstNative = writeHalvedPhotoNamed(first);
    const QByteArray secondNative = writeHalvedPhotoNamed(second);
    const auto removeNatives = qScopeGuard([&] {
        ::unlink(firstNative.constData());
        ::unlink(secondNative.constData());
    });
    auto page = designWithPhoto("Told", KRUndecodableNameLink::readablePath(firstNative, first));
    // One project object is saved directly three times. The helper saveAsProject() would clear the
    // notices between saves and hide a repeated one.
    KRTemplateProject project(work.filePath("Told.lcpx"));
    project.addTemplateInfo(page);
    ASSERT_TRUE(project.save());
    ASSERT_TRUE(project.save());
    EXPECT_EQ(reports->notices.size(), 1) << "the same design saved again";

    auto placed = std::make_shared<KRTemplatePhoto>();
    placed->setImagePath(KRUndecodableNameLink::readablePath(secondNative, second));
    // The page was handed to the project earlier, and the project holds the same record, so the
    // next save sees the photo added here.
    page->editedPaperSize()->setPhotos(KRRecordList<KRTemplatePhoto>{page->editedPaperSize()->photos()->first(), placed});
    ASSERT_TRUE(project.save());
    ASSERT_EQ(reports->notices.size(), 2);
    EXPECT_TRUE(reports->notices.last().contains(QString::fromUtf8("L\uFFFDnd.png"))) << qPrintable(reports->notices.last());
    // The first photo is stored inside again by this save, but it has been told already.
    EXPECT_FALSE(reports->notices.last().contains(QString::fromUtf8("Caf\uFFFD.png"))) << qPrintable(reports->notices.last());
}

// In a project of photo paths, a relative path is read only inside its page folder: one that climbs
// out of it, or names no photo stored there, reads as a missing photo, is never read against the
// current folder, and a later save with photos takes nothing of what it would name.
TEST_F(TemplateProjectTest, aRelativePhotoPathIsReadOnlyInsideItsPageFolder)
{
    // The current folder lies three levels below the work folder, which is what makes the paths
    // below reach real images if they are read against it.
    const QString current = work.filePath("a/b/c");
    writeImage(work.filePath("outside/secret.png"), Qt::cyan);
    writeImage(current + "/secret.png", Qt::cyan);
    // The first path climbs from a/b/c to the work folder and down to the outside image. The
    // second names an image in the current folder. The third begins like a stored photo, with a
    // UUID; its first ".." cancels that and the other three climb the same way.
    const QStringList relativePaths
        = {"../../../outside/secret.png", "secret.png", "0F8FAD5B-D9CB-469F-A165-70867728950E/../../../../outside/secret.png"};
    auto page = design("Escape", Qt::red);
    KRRecordList<KRTemplatePhoto> photos;
    for (const QString& relativePath : relativePaths) {
        auto photo = std::make_shared<KRTemplatePhoto>();
        photo->setImagePath(relativePath);
        photos.append(photo);
    }
    page->editedPaperSize()->setPhotos(photos);
    const QString root = work.filePath("escape");
    // The project is put together by hand, since these paths have to stand in the page as they
    // are, without a save of the program treating them first.
    writeFile(root + "/page.json", R"(["P"])");
    // The value 1 makes this a project of photo paths, as the check after opening confirms.
    writeFile(root + "/projectinfo.json", R"({"appVersion":"3.1.0","savePhotoFormat":{"savePhotoFormat":1}})");
    writeFile(root + "/P/_info.json", QJsonDocument(page->dictionaryRepresentation()).toJson());
    const QString path = zipFolder(root, work.filePath("Escape.lcpx"));

    const QString previous = QDir::currentPath();
    // The current folder is changed before the project is opened, because the paths are judged at
    // that point.
    ASSERT_TRUE(QDir::setCurrent(current));
    const auto restoreCurrent = qScopeGuard([&] { QDir::setCurrent(previous); });
    KRTemplateProject project(path);
    ASSERT_TRUE(project.open());
    ASSERT_FALSE(KRTemplateProject::isIncludePhotoProject());
    const auto reread = *project.templateInfoWithIndex(0)->editedPaperSize()->photos();
    ASSERT_EQ(reread.size(), relativePaths.size());
    for (qsizetype i = 0; i < reread.size(); ++i)
        EXPECT_FALSE(reread.at(i)->imagePath()) << qPrintable(relativePaths.at(i));
    ASSERT_TRUE(project.save());  // with photos, as the setting is
    // The name is searched for anywhere in the entries, so either of the two images would be found
    // wherever it was stored.
    EXPECT_TRUE(archiveEntries(path).filter("secret.png").isEmpty());
}

// A placed photo whose file or link is still there but can no longer be read stops the save, which
// names it and keeps the earlier file; a photo whose file has gone altogether keeps its reference,
// as a missing photo, and the save goes on.
TEST_F(TemplateProjectTest, aSaveThatCannotIncludeAPlacedPhotoIsRefusedAndNamesIt)
{
    const struct
    {
        const char* row;
        const char* photoName;  // as the photo's path names it (UTF-8)
        bool refused;
    } cases[] = {
        {"a link whose file was removed", "linked.png", true},
        {"a readable link whose file was removed", "Caf\xEF\xBF\xBD.png", true},
        {"a file that cannot be read", "locked.png", true},
        {"a file that is gone", "gone.png", false},
    };
    const QString path = work.filePath("Refused.lcpx");
    {
        // This is the file that the refused saves must leave alone.
        KRTemplateProject earlier(path);
        earlier.addTemplateInfo(design("Earlier", Qt::red));
        ASSERT_TRUE(earlier.save());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Each row gets a folder of its own, named after it, so files of one case cannot be found
        // by another.
        const QString row = work.filePath(QString::fromLatin1(c.row).replace(' ', '-'));
        QDir().mkpath(row);
        const QString photoPath = row + '/' + QString::fromUtf8(c.photoName);
        // The photo is placed by its plain path, except in the row of the readable link, where the
        // link's path takes its place.
        QString placed = photoPath;
        if (qstrcmp(c.photoName, "linked.png") == 0) {
            writeImage(row + "/real.png", Qt::cyan);
            ASSERT_TRUE(QFile::link(row + "/real.png", photoPath));
            // The link stays behind and leads nowhere, so the photo still has something at its
            // path.
            QFile::remove(row + "/real.png");
        } else if (qstrcmp(c.photoName, "locked.png") == 0) {
            if (::geteuid() == 0)
                continue;  // root reads every file
            writeImage(photoPath, Qt::cyan);
            // Write access alone leaves a file that exists but cannot be read.
            QFile::setPermissions(photoPath, QFileDevice::WriteOwner);
        } else if (qstrcmp(c.photoName, "gone.png") != 0) {
            const QByteArray native = QFile::encodeName(row) + "/Caf\xE9.png";
            writeImage(row + "/made.png", Qt::cyan);
            ASSERT_EQ(::rename(QFile::encodeName(row + "/made.png").constData(), native.constData()), 0);
            placed = KRUndecodableNameLink::readablePath(native, "Caf\xE9.png");
            // This ties the row to the link: the name in the table must be the one the user would
            // see and the message would give.
            ASSERT_EQ(QFileInfo(placed).fileName(), QString::fromUtf8(c.photoName));
            ::unlink(native.constData());
        }
        // The file is read anew in each row, because a row whose save succeeds replaces it.
        const QByteArray before = fileBytes(path);
        WNError error;
        const bool saved = saveAsProject(path, designWithPhoto("Refused", placed), &error);
        EXPECT_EQ(saved, !c.refused) << qPrintable(error.message);
        if (!c.refused)
            continue;
        const QString reason
            = KRLocalizedString(QStringLiteral("save_failed_photo_unreadable")).arg(QString::fromUtf8(c.photoName));
        EXPECT_EQ(error.code, KRTemplateProject::notSaved);
        EXPECT_TRUE(error.message.endsWith(reason)) << qPrintable(error.message);
        EXPECT_EQ(reports->alerts, QStringList{"alert_save_failed"});
        EXPECT_EQ(reports->reasons, QStringList{reason});
        EXPECT_EQ(fileBytes(path), before) << "the earlier file is kept";
    }
}

// Builds a version 2 project by hand, opens it and checks that its first page was turned into a
// version 3 page. The second page is the same but names a background outside the project, and the
// file it points to has to survive.
TEST_F(TemplateProjectTest, version2PagesConvert)
{
    const QString root = work.filePath("v2");
    // Version 2 keeps the background inside the page's folder, whereas the converted page looks
    // for it beside the page folders.
    writeImage(root + "/1/bg.png", Qt::magenta);
    writeFile(work.filePath("victim.txt"), "keep me");
    const QJsonObject page{
        {"version", 2},
        {"id", "ABC_01xyz"},
        {"media", "DL"},
        {"size", QJsonArray{2976, 4209}},
        {"topleft", QJsonArray{0, 0}},
        {"background", "bg.png"},
        {"background_color", QJsonArray{1, 2, 3}},
        {"update_datetime", "2019-01-01"},
        {"images",
         QJsonArray{QJsonObject{{"topleft", QJsonArray{0, 0}}, {"size", QJsonArray{100, 100}}, {"index", 1}}, QJsonObject{}}},
        {"photos",
         QJsonArray{QJsonObject{{"center", QJsonArray{1500, 2100}},
                                {"imagepath", "/pictures/a.jpg"},
                                {"image_index", -1},
                                {"vivora_info", QJsonObject{{"mode", "mono"}}}}}},
        {"cliparts",
         QJsonArray{QJsonObject{{"center", QJsonArray{1488, 2104.5}}, {"kind", "pen"}, {"clipart_path", "pen.png"}}}},
        {"messages",
         QJsonArray{QJsonObject{{"content", "Hello"},
                                {"horizontal_position", "right"},
                                {"font_info", QJsonObject{{"font_name", "DejaVu Sans"}, {"size", 12}}}}}}};
    writeFile(root + "/1/_info.json", QJsonDocument(page).toJson());
    QJsonObject climbing = page;
    // The path climbs out of the unpacked project. A conversion that moves backgrounds could carry
    // off or overwrite a file that is not its own.
    climbing["background"] = "../../../victim.txt";
    writeFile(root + "/2/_info.json", QJsonDocument(climbing).toJson());
    writeFile(root + "/page.json", QJsonDocument(QJsonArray{"1", "2"}).toJson());
    const QString archive = zipFolder(root, work.filePath("Old.lcpx"));

    KRTemplateProject project(archive);
    ASSERT_TRUE(project.open());
    EXPECT_EQ(project.openFileType(), KRTemplateProject::version2Project);
    EXPECT_EQ(reports->alerts, QStringList{"alert_convert_savefile"});
    EXPECT_EQ(fileBytes(work.filePath("victim.txt")), "keep me");
    const auto converted = project.templates().first();
    // What follows the number in the id is cut off: "ABC_01xyz" becomes "ABC_01".
    EXPECT_EQ(converted->templateId(), QStringLiteral("ABC_01"));
    EXPECT_EQ(converted->version(), 3);
    EXPECT_EQ(converted->function(), KRTemplateFunction::discLabel);
    EXPECT_EQ(converted->borderType(), KRBorderType::bordered);
    const auto layout = converted->editedPaperSize();
    // The page lists two image frames, but the second is an empty object and is dropped.
    EXPECT_EQ(layout->imageFrames()->size(), 1);
    // Positions are now measured from the middle of the page. Half of 2976 x 4209 is (1488,
    // 2104.5), so the photo's (1500, 2100) becomes (12, -4.5).
    EXPECT_EQ(layout->photos()->first()->center(), QPointF(12, -4.5));
    EXPECT_EQ(layout->photos()->first()->vivoraInfo()->mode(), 4);
    // The old photo has no effect entry, yet the converted one must have a record for it.
    EXPECT_TRUE(layout->photos()->first()->effectInfo());
    EXPECT_EQ(layout->cliparts()->first()->type(), KRClipArtType::pen);
    EXPECT_EQ(layout->cliparts()->first()->clipartName(), QStringLiteral("pen.png"));
    EXPECT_EQ(layout->messages()->first()->horizontalAlignment(), KRBoxAlignment::end);
    EXPECT_EQ(layout->messages()->first()->fontInfo()->fontName(), QStringLiteral("DejaVu Sans"));
    // The old message gives no size, so the conversion has to work one out.
    EXPECT_GT(layout->messages()->first()->size().width(), 0);
    EXPECT_FALSE(layout->backgroundData()->backgroundPattern()->patternColor()) << "three numbers make no colour";
    EXPECT_EQ(converted->paperSizeList()->size(), 1);
    EXPECT_EQ(converted->backgroundImageWithPaperSizeObject(*layout).pixelColor(0, 0), QColor(Qt::magenta))
        << "the background moved beside the page folders";
    EXPECT_EQ(converted->dictionaryRepresentation()["function"].toString(), "DL");
}

// Goes through projects that are broken in one way each and checks that each is refused with its
// own code and a message, and that nothing stays unpacked. The sound project at the end shows that
// the form of the hand-made archives is not what gets the others refused.
TEST_F(TemplateProjectTest, brokenProjectsDoNotOpenAndSayWhy)
{
    // The bytes start with the signature of a zip file, so a look at the first four alone would
    // accept it.
    writeFile(work.filePath("corrupt.lcpx"), "PK\x03\x04 this is not an archive");
    auto projectWith = [&](const QString& name, const QByteArray& pageList, const QByteArray& info) {
        const QString root = work.filePath(name);
        // A null array leaves the page list out of the archive. An empty one would still write a
        // file.
        if (!pageList.isNull())
            writeFile(root + "/page.json", pageList);
        writeFile(root + "/P/_info.json", info);
        return zipFolder(root, work.filePath(name + ".lcpx"));
    };
    const QByteArray goodPage = R"({"version":3,"paperSizeList":[]})";
    const QString good = projectWith("good", R"(["P"])", goodPage);
    // The content is the sound project's; only the letter case of the extension differs, and that
    // is enough for it to be taken as no project file.
    QFile::copy(good, work.filePath("good.LCPX"));

    // The rows tell apart three kinds of failure: a file that cannot be read at all, an archive
    // whose content makes no project, and a name without the project's extension. The page "../P"
    // counts as damage because a page may not lie outside the project.
    const struct
    {
        QString path;
        int code;
    } cases[] = {
        {work.filePath("corrupt.lcpx"), KRTemplateProject::unreadableFile},
        {work.filePath("absent.lcpx"), KRTemplateProject::unreadableFile},
        {projectWith("nolist", QByteArray(), goodPage), KRTemplateProject::damagedProject},
        {projectWith("badpage", R"(["P"])", "{\"version\":3,"), KRTemplateProject::damagedProject},
        {projectWith("empty", "[]", goodPage), KRTemplateProject::damagedProject},
        {projectWith("numbers", "[1]", goodPage), KRTemplateProject::damagedProject},
        {projectWith("climb", R"(["../P"])", goodPage), KRTemplateProject::damagedProject},
        {work.filePath("good.LCPX"), KRTemplateProject::notProjectFile},
        {work.filePath("old.discora2"), KRTemplateProject::unreadableFile},
    };
    for (const auto& c : cases) {
        WNError error;
        EXPECT_FALSE(KRTemplateProject(c.path).open(&error)) << qPrintable(c.path);
        EXPECT_EQ(error.code, c.code) << qPrintable(c.path);
        EXPECT_FALSE(error.message.isEmpty()) << qPrintable(c.path);
    }
    // Nothing of the refused projects stays unpacked in the private temporary folder.
    EXPECT_TRUE(QDir(KRPath::privateTemporaryRoot()).entryList({"project*"}, QDir::Dirs).isEmpty());

    // A disc-label document that is no keyed archive is refused and nothing is read.
    writeFile(work.filePath("old.discora2"), "a disc-label document");
    KRTemplateProject discLabel(work.filePath("old.discora2"));
    WNError refused;
    EXPECT_FALSE(discLabel.open(&refused));
    EXPECT_EQ(refused.code, KRTemplateProject::damagedProject);
    EXPECT_TRUE(discLabel.templates().isEmpty());
    EXPECT_EQ(discLabel.openFileType(), KRTemplateProject::notOpened);

    // This archive has no projectinfo.json, so it opens as an older version 3 project and does not
    // count as one that includes its photos.
    KRTemplateProject noInfo(good);
    ASSERT_TRUE(noInfo.open());
    EXPECT_EQ(noInfo.openFileType(), KRTemplateProject::version3OlderProject);
    EXPECT_FALSE(KRTemplateProject::isIncludePhotoProject());
}

// Covers the page list with its limits, the defaults of the project information and the reading of
// its version, without saving a file.
TEST_F(TemplateProjectTest, pagesAndProjectInformation)
{
    KRTemplateProject project(work.filePath("x.lcpx"));
    const auto a = std::make_shared<KRTemplateInfo>();
    const auto b = std::make_shared<KRTemplateInfo>();
    project.addTemplateInfo(a);
    // A null page is ignored, so the count below is two.
    project.addTemplateInfo(nullptr);
    project.addTemplateInfo(b);
    EXPECT_EQ(project.templates().size(), 2);
    // With two pages the valid indexes are 0 and 1. The pairs try one below, one just past the end
    // and one far beyond.
    for (auto [i, j] : {std::pair{-1, 0}, std::pair{0, 2}, std::pair{5, 1}})
        EXPECT_FALSE(project.exchangeTemplateAtIndex(i, j));
    EXPECT_TRUE(project.exchangeTemplateAtIndex(0, 1));
    EXPECT_EQ(project.templateInfoWithIndex(0), b);
    EXPECT_FALSE(project.templateInfoWithIndex(2));

    // The empty format object falls back to including photos, and "twoside" in the wrong case is
    // not recognised, so the edit mode becomes one-sided and is written as such.
    const auto info = KRProjectInfo::initWithDictionary(QJsonObject{
        {"savePhotoFormat", QJsonObject{}}, {"editInfo", QJsonObject{{"cardEditInfo", QJsonObject{{"editMode", "twoside"}}}}}});
    EXPECT_EQ(info->formatInfo()->photoSaveFormat(), KRPhotoSaveFormat::includePhotos);
    EXPECT_EQ(info->editInfo()->cardEditInfo()->editMode(), KRCardEditInfo::EditMode::oneSide);
    EXPECT_EQ(info->dictionaryRepresentation()["editInfo"].toObject()["cardEditInfo"].toObject()["editMode"].toString(),
              "OneSide");
    EXPECT_EQ(KRCardEditInfo::convertEditModeWithString(QStringLiteral("TwoSide")), KRCardEditInfo::EditMode::twoSides);
    EXPECT_FALSE(KRProjectInfo::initWithDictionary(QJsonObject{})->editInfo()) << "a missing key replaces the default";

    // "10.2" would sort before "3" as text, so its row shows that the major version is compared as
    // a number. The undefined value stands for a dictionary without the key, which is a different
    // case from an empty version.
    const QList<std::pair<QJsonValue, bool>> versions = {{QStringLiteral("3.0.1"), true},
                                                         {QStringLiteral("10.2"), true},
                                                         {QStringLiteral("2.9"), false},
                                                         {QStringLiteral(""), false},
                                                         {QJsonValue(QJsonValue::Undefined), false}};
    for (const auto& [version, expected] : versions) {
        QJsonObject dictionary;
        if (!version.isUndefined())
            dictionary.insert("appVersion", version);
        // The static query takes no project, so the version is put into the shared store for each
        // row.
        KRProjectInfoStore::shared().setProjectInfo(KRProjectInfo::initWithDictionary(dictionary));
        EXPECT_EQ(KRTemplateProject::isCreatedByVer3Orlater(), expected) << version.toString().toStdString();
    }
}
