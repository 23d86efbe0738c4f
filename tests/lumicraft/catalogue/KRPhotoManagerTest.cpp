/*
 * Checks a photo list that keeps its entries and a page mapping in step. Most tests fill a fresh
 * manager through small helpers, act on it, then read the order back as a string of entry ids, so
 * a reordering or a lost entry shows at once. The list limit and the sort order depend on the
 * shared edit data, which the fixture therefore resets before and after each of its tests. The
 * last test goes through the shared manager and the installed list service instead, and has to
 * undo that installation itself.
 */
#include "KRPhotoManager.h"

#include "CardDuplexSession.h"
#include "KREditDataManager.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace {

KRPhotoManager::ImageList entries(const QStringList& paths)
{
    KRPhotoManager::ImageList list;
    for (const QString& path : paths)
        list.append(std::make_shared<KRImageData>(path));
    return list;
}

// Builds distinct paths: a count of 3 gives /photos/0.jpg to /photos/2.jpg, and 0 gives an empty
// list.
QStringList numbered(int count, const QString& prefix = "/photos/")
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths.append(prefix + QString::number(i) + ".jpg");
    return paths;
}

QStringList pathsOf(const KRPhotoManager::ImageList& list)
{
    QStringList paths;
    for (const auto& entry : list)
        paths.append(entry->imagePath());
    return paths;
}

class KRPhotoManagerTest : public testing::Test
{
protected:
    void SetUp() override { KREditDataManager::sharedManager().reset(); }
    void TearDown() override { KREditDataManager::sharedManager().reset(); }


    // Four photos A..D with ids "A".."D", listed.
    void listFourPhotos()
    {
        KRPhotoManager::ImageList list = entries({"/a.jpg", "/b.jpg", "/c.jpg", "/d.jpg"});
        // Single letters as ids let a whole order be compared as one short string: index 0 becomes
        // "A", index 3 "D".
        for (qsizetype i = 0; i < list.size(); ++i)
            list[i]->setImageID(QString(QChar(char16_t(u'A' + i))));
        ASSERT_TRUE(photos.addImages(list, false));
    }

    QString idsOfList() const
    {
        QString ids;
        for (const auto& entry : photos.selectedImages())
            ids += entry->imageID();
        return ids;
    }

    KRPhotoManager photos;
};

}  // namespace

TEST_F(KRPhotoManagerTest, addsAllOrNothingWithinTheLimit)
{
    struct Case
    {
        int listed;
        QStringList offered;
        bool isAllowSame;
        bool accepted;
        int afterwards;
    };
    // The limit is tested against the number offered, before duplicates are dropped. With 98
    // listed, 98 + 2 = 100 passes and the known path then falls away, leaving 99. With 97 listed,
    // 97 + 5 = 102 is refused although just two of the five are new. A full list refuses even an
    // empty offer, and paths that differ in case count as different files.
    const Case cases[] = {
        {100, {"/new.jpg"}, false, false, 100},
        {100, {}, false, false, 100},
        {99, {"/new1.jpg", "/new2.jpg"}, false, false, 99},
        {98, {"/photos/3.jpg", "/new.jpg"}, false, true, 99},
        {97, {"/photos/1.jpg", "/photos/2.jpg", "/photos/3.jpg", "/n1.jpg", "/n2.jpg"}, false, false, 97},
        {0, {"/same.jpg", "/same.jpg"}, false, true, 1},
        {0, {"/same.jpg", "/same.jpg"}, true, true, 2},
        {1, {"/photos/0.jpg", "/PHOTOS/0.jpg", "/photos/0.JPG"}, false, true, 3},
        {5, {}, false, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.listed << " listed, " << c.offered.size() << " offered");
        KRPhotoManager manager;
        ASSERT_TRUE(manager.addImages(entries(numbered(c.listed)), false));
        const auto before = manager.selectedImages();
        EXPECT_EQ(manager.addImages(entries(c.offered), c.isAllowSame), c.accepted);
        EXPECT_EQ(manager.selectedImages().size(), c.afterwards);
        if (!c.accepted) {
            // The entries are shared pointers, so equality here means the same objects in the same
            // order, not merely equal paths.
            EXPECT_EQ(manager.selectedImages(), before);
        }
    }
}

TEST_F(KRPhotoManagerTest, sameFileTwiceGivesTwoEntries)
{
    ASSERT_TRUE(photos.addImages(entries({"/same.jpg", "/same.jpg"}), true));
    const auto list = photos.selectedImages();
    ASSERT_EQ(list.size(), 2);
    // Two entries of one file can be told apart by id alone, so a copy also needs an id of its
    // own.
    EXPECT_NE(list[0]->imageID(), list[1]->imageID());
    EXPECT_EQ(list[0]->imageID().size(), 36);
    EXPECT_EQ(list[0]->imageID(), list[0]->imageID().toUpper());
    const auto copy = list[0]->copy();
    EXPECT_EQ(copy->imagePath(), "/same.jpg");
    EXPECT_NE(copy->imageID(), list[0]->imageID());

    // The entry ids given through the edit session's interface are kept.
    KRPhotoListServices& services = photos;
    ASSERT_TRUE(services.addImages({KRPhotoListServices::Image{"/given.jpg", "GIVEN"}}, true));
    EXPECT_EQ(photos.imageDataWithImageID("GIVEN")->imagePath(), "/given.jpg");
}

TEST_F(KRPhotoManagerTest, duplexModeAllowsFourAndSortsByColumn)
{
    startCardDuplexSession();
    // A fatal failure inside a helper returns from the helper alone, so the test has to ask for it
    // and stop itself.
    if (HasFatalFailure())
        return;
    EXPECT_EQ(photos.photoSelectionLimit(), 4);
    listFourPhotos();
    EXPECT_FALSE(photos.addImages(entries({"/e.jpg"}), false));

    photos.initMapplingWithPageDataList({{"A", "B"}, {"C", "D"}});
    photos.sortSelectedImageToMapping();
    // Column order takes the first frame of every page, then the second: A and C, then B and D.
    EXPECT_EQ(idsOfList(), "ACBD");

    KREditDataManager::sharedManager().reset();
    EXPECT_EQ(photos.photoSelectionLimit(), 100);
    photos.sortSelectedImageToMapping();
    // With the duplex session gone, the same mapping is read page by page.
    EXPECT_EQ(idsOfList(), "ABCD");
}

TEST_F(KRPhotoManagerTest, keepsListAndMappingInStep)
{
    listFourPhotos();
    // An empty string is a free frame, and a page may have no frames at all.
    photos.initMapplingWithPageDataList({{"A", "", "B"}, {"C"}, {}});
    EXPECT_EQ(*photos.mapping(), (KRPhotoManager::Mapping{{"A", "", "B"}, {"C"}, {}}));
    EXPECT_EQ(photos.selectedImages().size(), 4) << "building the mapping leaves the list alone";
    // An unknown id answers the number of pages, one past the last valid index.
    EXPECT_EQ(photos.mapPageIndexWithImageID("UNKNOWN"), 3);
    EXPECT_EQ(photos.mapPageIndexWithImageID("C"), 1);

    // Moving onto an occupied frame of the same page swaps the two photos.
    photos.replaceToImageID("A", 2);
    EXPECT_EQ(photos.mapping()->at(0), (QStringList{"B", "", "A"}));
    EXPECT_EQ(idsOfList(), "BAC") << "the sort drops D, which no frame holds";

    // A photo added into an occupied slot drops the one it replaces.
    auto added = std::make_shared<KRImageData>("/e.jpg");
    ASSERT_TRUE(photos.addImage(added, true, 1, 0));
    EXPECT_EQ(idsOfList(), "BA" + added->imageID());

    EXPECT_TRUE(photos.deleateAtImageID("B"));
    // Deleting blanks the frame instead of removing it, so A stays in frame 2.
    EXPECT_EQ(photos.mapping()->at(0), (QStringList{"", "", "A"}));
    EXPECT_EQ(idsOfList(), "A" + added->imageID());
    EXPECT_FALSE(photos.deleateAtImageID(QString()));

    const auto mappingBefore = photos.mapping();
    photos.removeAllSelectedImage();
    EXPECT_TRUE(photos.selectedImages().isEmpty());
    EXPECT_EQ(photos.mapping(), mappingBefore);
}

TEST_F(KRPhotoManagerTest, positionsOutsideTheListOrMappingChangeNothing)
{
    EXPECT_EQ(photos.mapPageIndexWithImageID("A"), 0) << "no mapping yet";
    listFourPhotos();
    photos.initMapplingWithPageDataList({{"A", "B"}});
    const auto listBefore = photos.selectedImages();
    const auto mappingBefore = photos.mapping();

    EXPECT_FALSE(photos.exchangeAtIndex(-1, 0));
    EXPECT_FALSE(photos.exchangeAtIndex(0, 4));
    // One bad index refuses the whole call: 1 is valid but 4 is past the end, and B must stay.
    EXPECT_FALSE(photos.deleateAtIndexs({1, 4}));
    EXPECT_FALSE(photos.addImage(std::make_shared<KRImageData>("/e.jpg"), true, 1, 0));
    EXPECT_FALSE(photos.addImage(std::make_shared<KRImageData>("/e.jpg"), true, 0, 2));
    photos.setMappingImageID("X", 0, -1);
    photos.replaceToImageID("A", 5);
    photos.replaceToImageID("UNKNOWN", 0);
    EXPECT_EQ(photos.selectedImages(), listBefore);
    EXPECT_EQ(photos.mapping(), mappingBefore);

    EXPECT_TRUE(photos.exchangeAtIndex(0, 3));
    EXPECT_EQ(idsOfList(), "DBCA");
    // Both indexes refer to the list before the call: D at 0 and C at 2 go. Removing 0 first and
    // then 2 from the shortened list would take A instead.
    EXPECT_TRUE(photos.deleateAtIndexs({0, 2}));
    EXPECT_EQ(idsOfList(), "BA");
}

TEST_F(KRPhotoManagerTest, readsTheImageAtEachCall)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.png");
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path));
    KRImageData entry(path);
    EXPECT_EQ(entry.image().size(), QSize(6, 4));
    QFile::remove(path);
    // The entry keeps no pixels from the earlier read, so a deleted file gives a null image.
    EXPECT_TRUE(entry.image().isNull());
}

TEST(KRPhotoManager, isThePhotoListOnceInstalled)
{
    KRPhotoManager& manager = KRPhotoManager::sharedManager();
    KRPhotoManager::installShared();
    // The shared manager outlives a single test, so it is emptied before its contents are
    // compared.
    manager.removeAllSelectedImage();
    ASSERT_TRUE(KRPhotoListServices::shared().addImages({KRPhotoListServices::Image{"/x.jpg", QString()}}, false));
    EXPECT_EQ(pathsOf(manager.selectedImages()), QStringList{"/x.jpg"});
    KRPhotoListServices::shared().removeAllSelectedImage();
    EXPECT_TRUE(manager.selectedImages().isEmpty());
    // Takes the manager out of the process-wide slot so that later tests do not find it installed.
    KRPhotoListServices::install(nullptr);
}
