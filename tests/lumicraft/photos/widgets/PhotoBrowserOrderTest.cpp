#include "KRImageBrowserOrder.h"
#include "FifoWatchdog.h"
#include "KRPath.h"
#include "KRPhotoFolderListing.h"
#include "KRUndecodableNameLink.h"
#include "TestUserFolders.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>

namespace {

QStringList fileNames(const QList<KRImageBrowserItem>& items)
{
    QStringList names;
    for (const KRImageBrowserItem& item : items)
        names.append(QFileInfo(item.path()).fileName());
    return names;
}

// Writes the bytes to a new file named by the bytes of path.
bool writeNamedByBytes(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    const bool written = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
    if (fd >= 0)
        ::close(fd);
    return written;
}

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// What every readable link under the private root leads to (the original bytes), found by walking it.
QList<QByteArray> readableLinkTargets()
{
    QList<QByteArray> targets;
    QDirIterator it(KRPath::privateTemporaryRoot(), QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (!entry.isSymLink())
            continue;
        QByteArray target(4096, '\0');
        const ssize_t length
            = ::readlink(QFile::encodeName(entry.filePath()).constData(), target.data(), size_t(target.size()));
        targets.append(target.left(std::max<ssize_t>(length, 0)));
    }
    return targets;
}

// A temporary folder removed whole at its end, files whose names are not UTF-8 included: the
// clean-up of QTemporaryDir cannot name those.
class FolderOfAnyNames : public QTemporaryDir
{
public:
    ~FolderOfAnyNames() { KRPath::removeTreeUntil(path(), QDeadlineTimer(QDeadlineTimer::Forever)); }
};

KRImageBrowserItem photoAt(const QString& name, const QDateTime& date)
{
    KRImageBrowserItem item = KRImageBrowserItem::initWithPath(QStringLiteral("/photos/") + name);
    if (date.isValid())
        item.setShootingDate(date);
    return item;
}

// Runs in the named local time zone and restores the process's own afterwards.
class LocalTimeZone
{
public:
    explicit LocalTimeZone(const char* zone)
        : mSaved(qgetenv("TZ"))
        , mHadZone(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalTimeZone()
    {
        if (mHadZone)
            qputenv("TZ", mSaved);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray mSaved;
    bool mHadZone;
};

}  // namespace

TEST(KRPhotoFolderListing, listsTheImageFilesOfOneLevelOnly)
{
    FolderOfAnyNames folder;
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(folder.filePath("a.JPG"), "JPG"));
    ASSERT_TRUE(image.save(folder.filePath("b.png"), "PNG"));
    ASSERT_TRUE(image.save(folder.filePath(".hidden.jpg"), "JPG"));
    QFile text(folder.filePath("c.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a photo");
    text.close();
    ASSERT_TRUE(QDir(folder.path()).mkpath("sub.jpg"));
    ASSERT_TRUE(image.save(folder.filePath("sub.jpg/d.jpg"), "JPG"));
    ASSERT_TRUE(QFile::link(folder.filePath("sub.jpg"), folder.filePath("link.jpg")));

    const QList<KRImageBrowserItem> items
        = KRImageBrowserOrder::sorted(KRPhotoFolderListing::listFolder(folder.path()), KRImageBrowserOrder::sortByFileName);
    EXPECT_EQ(fileNames(items), (QStringList{"a.JPG", "b.png"}));
    for (const KRImageBrowserItem& item : items) {
        EXPECT_EQ(item.title(), QFileInfo(item.path()).fileName());
        EXPECT_FALSE(item.isDirectory());
        EXPECT_TRUE(item.shootingDate().has_value());
    }
    EXPECT_TRUE(KRPhotoFolderListing::listFolder(folder.filePath("gone")).isEmpty());
}

TEST(KRPhotoFolderListing, offersOnlyRegularFilesThatReadAsPicturesWhateverTheirNames)
{
    TestUserFolders userFolders;
    FolderOfAnyNames folder;
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(folder.filePath("real.jpg"), "JPG"));
    // A link named like a photo to a FIFO: opening it would wait for a writer for ever.
    FifoWatchdog fifo(folder.filePath("pipe"));
    ASSERT_TRUE(fifo.isMade());
    ASSERT_TRUE(QFile::link(folder.filePath("pipe"), folder.filePath("a.jpg")));
    // A name that is not UTF-8 ("caf\xe9.jpg" in Latin-1), a loop of links and a loop back to the folder.
    const QByteArray latin1 = QFile::encodeName(folder.path()) + "/caf\xe9.jpg";
    QFile copy(folder.filePath("real.jpg"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray jpeg = copy.readAll();
    {
        const int fd = ::open(latin1.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, jpeg.constData(), size_t(jpeg.size())), ssize_t(jpeg.size()));
        ::close(fd);
    }
    ASSERT_EQ(::symlink("loop.jpg", QFile::encodeName(folder.filePath("loop.jpg")).constData()), 0);
    ASSERT_EQ(::symlink(".", QFile::encodeName(folder.filePath("here.jpg")).constData()), 0);
    // Named like a photo, but text.
    QFile text(folder.filePath("text.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a photo");
    text.close();

    const QList<KRImageBrowserItem> items
        = KRImageBrowserOrder::sorted(KRPhotoFolderListing::listFolder(folder.path()), KRImageBrowserOrder::sortByFileName);
    EXPECT_FALSE(fifo.release()) << "the FIFO was opened";
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].title(), QString::fromUtf8("caf\uFFFD.jpg"));
    EXPECT_EQ(QImage(items[0].path()).size(), image.size()) << "the undecodable name opens";
    EXPECT_EQ(items[1].title(), "real.jpg");

    EXPECT_TRUE(KRPhotoFolderListing::listFolder(folder.filePath("missing")).isEmpty());
}

// Listing a folder of many names that are not UTF-8, twice, makes one readable link per picture and
// none for pipes or files that are no pictures; the links last while the run does, and a run that
// ended without a word has its links removed at the next start.
TEST(KRPhotoFolderListing, picturesOfUndecodableNamesGetOneLinkEachForTheirRun)
{
    TestUserFolders userFolders;
    FolderOfAnyNames folder;
    const QByteArray native = QFile::encodeName(folder.path());
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QByteArray png = pngOf(image);
    constexpr int pictureCount = 1000;
    for (int index = 0; index < pictureCount; ++index)
        ASSERT_TRUE(writeNamedByBytes(native + "/Caf\xE9 L\xE4nd " + QByteArray::number(index) + ".png", png));
    for (int index = 0; index < 3; ++index)
        ASSERT_TRUE(writeNamedByBytes(native + "/Not\xE9 " + QByteArray::number(index) + ".png", "not a picture"));
    ASSERT_EQ(::mkfifo((native + "/Pip\xE9.png").constData(), 0600), 0);
    FifoWatchdog fifo(folder.filePath("pipe"));
    ASSERT_TRUE(fifo.isMade());
    ASSERT_EQ(::symlink("pipe", (native + "/Link\xE9.png").constData()), 0);

    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(KRPhotoFolderListing::listFolder(folder.path()).size(), pictureCount);
    EXPECT_FALSE(fifo.release()) << "the FIFO was opened";
    const QList<QByteArray> ours = readableLinkTargets();
    EXPECT_EQ(ours.size(), pictureCount);
    EXPECT_EQ(QSet<QByteArray>(ours.cbegin(), ours.cend()).size(), pictureCount) << "one link per picture";
    for (const QByteArray& target : ours)
        ASSERT_TRUE(target.startsWith(native + "/Caf\xE9 L\xE4nd ")) << target.toStdString();

    // Another run lists the folder and ends without tidying up, as a killed one would.
    EXPECT_EXIT(
        {
            KRPhotoFolderListing::listFolder(folder.path());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readableLinkTargets().size(), 2 * pictureCount);
    KRPath::removeStaleTemporaryFolders();
    EXPECT_EQ(readableLinkTargets().size(), pictureCount) << "the links of this running process stay";
    KRUndecodableNameLink::removeLinksOfThisProcess();
    EXPECT_TRUE(readableLinkTargets().isEmpty());
}

// However many links a run makes, they share a few folders: one for each file of the same
// readable name (two Latin-1 names that read alike), not one per link. Each link leads to its own file.
TEST(KRPhotoFolderListing, linksOfManyPicturesShareAFolderPerFileOfTheSameReadableName)
{
    TestUserFolders userFolders;
    FolderOfAnyNames folder;
    const QByteArray native = QFile::encodeName(folder.path());
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    for (int index = 0; index < 500; ++index)
        ASSERT_TRUE(writeNamedByBytes(native + "/Gr\xFCn " + QByteArray::number(index) + ".png", pngOf(image)));
    image.fill(Qt::red);
    ASSERT_TRUE(writeNamedByBytes(native + "/Caf\xE9.png", pngOf(image)));
    image.fill(Qt::blue);
    ASSERT_TRUE(writeNamedByBytes(native + "/Caf\xE8.png", pngOf(image)));

    for (int round = 0; round < 2; ++round) {
        const QList<KRImageBrowserItem> items = KRPhotoFolderListing::listFolder(folder.path());
        ASSERT_EQ(items.size(), 502);
        QList<QColor> alike;
        for (const KRImageBrowserItem& item : items) {
            if (item.title() == QString::fromUtf8("Caf\uFFFD.png"))
                alike.append(QImage(item.path()).pixelColor(0, 0));
        }
        EXPECT_EQ(QSet<QRgb>({alike.value(0).rgb(), alike.value(1).rgb()}),
                  QSet<QRgb>({QColor(Qt::red).rgb(), QColor(Qt::blue).rgb()}));
    }
    int folders = 0;
    QDirIterator it(KRPath::privateTemporaryRoot(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++folders;
    }
    EXPECT_EQ(folders, 3) << "the run's folder and two for the two files that read alike";
    EXPECT_EQ(readableLinkTargets().size(), 502);
    KRUndecodableNameLink::removeLinksOfThisProcess();
}

// A folder of links that a run marked as ended goes with the next sweep although a process of its
// number runs (this one); its links are removed as links: what they lead to, a FIFO among them, is
// neither opened nor removed.
TEST(KRPhotoFolderListing, linksOfAnEndedRunAreSweptAsLinksWhateverRunsUnderItsNumber)
{
    TestUserFolders userFolders;
    QTemporaryDir elsewhere;
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(elsewhere.filePath("kept.png")));
    FifoWatchdog fifo(elsewhere.filePath("pipe"));
    ASSERT_TRUE(fifo.isMade());
    const QString ended
        = KRPath::privateTemporaryRoot() + QStringLiteral("/FileNames.%1.Ab3dE9.ended").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(QDir().mkpath(ended + "/1") && QDir().mkpath(ended + "/2"));
    ASSERT_TRUE(QFile::link(elsewhere.filePath("kept.png"), ended + "/1/kept.png"));
    ASSERT_TRUE(QFile::link(elsewhere.filePath("pipe"), ended + "/1/pipe.png"));
    ASSERT_TRUE(QFile::link(elsewhere.path(), ended + "/2/folder.png"));

    KRPath::removeStaleTemporaryFolders();
    EXPECT_FALSE(QFileInfo::exists(ended));
    EXPECT_FALSE(fifo.release()) << "the FIFO was opened";
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath("kept.png")));
}

// A listing handed over in turns gives every item once; one told to stop ends before the rest.
TEST(KRPhotoFolderListing, aListingInTurnsGivesEveryItemOnceAndStopsWhenTold)
{
    TestUserFolders userFolders;
    FolderOfAnyNames folder;
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    for (int index = 0; index < 300; ++index)
        ASSERT_TRUE(writeNamedByBytes(QFile::encodeName(folder.path()) + "/Gr\xFCn " + QByteArray::number(index) + ".png",
                                      pngOf(image)));
    QSet<QString> seen;
    qsizetype handed = 0;
    KRPhotoFolderListing::listFolder(
        folder.path(),
        [&](const QList<KRImageBrowserItem>& items) {
            handed += items.size();
            for (const KRImageBrowserItem& item : items)
                seen.insert(item.path());
        },
        [] { return false; });
    EXPECT_EQ(handed, 300);
    EXPECT_EQ(seen.size(), 300);

    int asked = 0;
    handed = 0;
    KRPhotoFolderListing::listFolder(
        folder.path(), [&](const QList<KRImageBrowserItem>& items) { handed += items.size(); }, [&] { return ++asked > 10; });
    EXPECT_LE(handed, 10);
    EXPECT_EQ(asked, 11) << "the listing went on after it was told to stop";
    KRUndecodableNameLink::removeLinksOfThisProcess();
}

// A name whose readable form is too long for one file-name component is still listed, opens, and
// keeps its extension; listing again reuses its link.
TEST(KRPhotoFolderListing, namesTooLongForALinkAreListedAndOpen)
{
    TestUserFolders userFolders;
    FolderOfAnyNames folder;
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QByteArray png = pngOf(image);
    // Undecodable bytes before ".png": 84 is the first count whose readable name (three bytes per
    // byte shown) passes 255 bytes; 100 makes a readable name of 300 bytes; 251 is the longest name.
    const int invalidByteCounts[] = {84, 100, 251};
    for (const int count : invalidByteCounts)
        ASSERT_TRUE(writeNamedByBytes(QFile::encodeName(folder.path()) + '/' + QByteArray(count, '\xE9') + ".png", png));

    const QList<KRImageBrowserItem> items = KRPhotoFolderListing::listFolder(folder.path());
    ASSERT_EQ(items.size(), std::size(invalidByteCounts));
    QStringList paths;
    for (const KRImageBrowserItem& item : items) {
        EXPECT_LE(QFile::encodeName(QFileInfo(item.path()).fileName()).size(), 255);
        const QString title = item.title().value_or(QString());
        EXPECT_TRUE(title.startsWith(QString(80, QChar(0xFFFD)))) << qPrintable(title);
        EXPECT_TRUE(title.endsWith(".png")) << qPrintable(title);
        EXPECT_EQ(QImage(item.path()).size(), image.size()) << "the photo opens";
        paths.append(item.path());
    }
    QStringList again;
    for (const KRImageBrowserItem& item : KRPhotoFolderListing::listFolder(folder.path()))
        again.append(item.path());
    paths.sort();
    again.sort();
    EXPECT_EQ(again, paths);
    EXPECT_EQ(readableLinkTargets().size(), std::size(invalidByteCounts));
    KRUndecodableNameLink::removeLinksOfThisProcess();
}

TEST(KRImageBrowserOrder, sortsNamesAsPeopleReadThem)
{
    const struct
    {
        QStringList given;
        QStringList expected;
    } cases[] = {
        {{"IMG_10.jpg", "IMG_2.jpg", "img_3.JPG"}, {"IMG_2.jpg", "img_3.JPG", "IMG_10.jpg"}},
        {{"b.jpg", "A.jpg", "a1.jpg", "a01b.jpg"}, {"A.jpg", "a1.jpg", "a01b.jpg", "b.jpg"}},
        {{"photo 100.png", "photo 9.png", "photo 10.png"}, {"photo 9.png", "photo 10.png", "photo 100.png"}},
    };
    for (const auto& c : cases) {
        QList<KRImageBrowserItem> items;
        for (const QString& name : c.given)
            items.append(photoAt(name, {}));
        EXPECT_EQ(fileNames(KRImageBrowserOrder::sorted(items, KRImageBrowserOrder::sortByFileName)), c.expected);
        EXPECT_EQ(fileNames(KRImageBrowserOrder::sorted(items, 0)), c.given) << "an unknown sort type keeps the order";
    }
}

TEST(KRImageBrowserOrder, dateOrderGroupsByLocalDayAndTitlesThatDay)
{
    const LocalTimeZone zone("America/New_York");
    const QTimeZone utc = QTimeZone::utc();
    // 03:00 UTC on 10 January is still the 9th in New York; 20:00 UTC is the 10th there.
    const QList<KRImageBrowserItem> items = {
        photoAt("late.jpg", QDateTime(QDate(2026, 1, 10), QTime(20, 0), utc)),
        photoAt("undated.jpg", {}),
        photoAt("evening.jpg", QDateTime(QDate(2026, 1, 10), QTime(3, 0), utc)),
        photoAt("earlier.jpg", QDateTime(QDate(2026, 1, 10), QTime(1, 0), utc)),
    };
    const QList<KRImageBrowserItem> byDate = KRImageBrowserOrder::sorted(items, KRImageBrowserOrder::sortByDate);
    EXPECT_EQ(fileNames(byDate), (QStringList{"earlier.jpg", "evening.jpg", "late.jpg", "undated.jpg"}));
    using Group = KRImageBrowserOrder::Group;
    EXPECT_EQ(KRImageBrowserOrder::dayGroups(byDate),
              (QList<Group>{{0, 2, "2026/01/09"}, {2, 1, "2026/01/10"}, {3, 1, QString()}}));
    EXPECT_TRUE(KRImageBrowserOrder::dayGroups({}).isEmpty());
}
