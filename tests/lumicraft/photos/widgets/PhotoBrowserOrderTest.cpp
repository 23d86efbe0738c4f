#include "KRImageBrowserOrder.h"
#include "FifoWatchdog.h"
#include "KRPhotoFolderListing.h"
#include "TestUserFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTimeZone>

#include <ctime>

namespace {

QStringList fileNames(const QList<KRImageBrowserItem>& items)
{
    QStringList names;
    for (const KRImageBrowserItem& item : items)
        names.append(QFileInfo(item.path()).fileName());
    return names;
}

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
    QTemporaryDir folder;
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
    QTemporaryDir folder;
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
