/*
 * Builds real folder trees in temporary directories and checks which rows the folder outline
 * offers, which one it selects, and when it reports a folder to its delegate. The fixture adds
 * nested folders to the shared home and mount folders; openOutline then makes an outline that
 * reads its volumes from mountedVolumes through a callback, so a test can change them while the
 * outline lives. Settings that decide the opening row must be stored before openOutline, and
 * reports are cleared before the step under test.
 */
#include "PhotoSelectionHome.h"

#include "KRConfig.h"
#include "KRFolderObserver.h"
#include "KRPhotoSelectionFolderOutlineViewController.h"
#include "WaitFor.h"

#include <QElapsedTimer>
#include <QFile>

#include <memory>

#include <sys/stat.h>

namespace {

// Stores each report as kind, a space and the item's text, such as "1 /home/x/Pictures", so a
// whole history compares as one list.
class RecordingOutlineDelegate : public KRFolderOutlineViewControllerDelegate
{
public:
    void outlineViewDidSelectChange(quint64 kind, const QVariant& item) override
    {
        reports.append(QString::number(kind) + u' ' + item.toString());
    }
    QStringList reports;
};

// Sorted, so that expectations do not depend on the order in which children() lists the folders.
QStringList childNames(const std::shared_ptr<KRFolderOutlineItem>& item)
{
    QStringList names;
    for (const auto& child : item->children())
        names.append(child->name());
    names.sort();
    return names;
}

class PhotoFolderOutline : public PhotoSelectionHome
{
protected:
    void SetUp() override
    {
        PhotoSelectionHome::SetUp();
        for (const char* folder : {"Desktop/Trip/Day 1", "Pictures/Album", "Pictures/.hidden"})
            ASSERT_TRUE(QDir(home.path()).mkpath(QString::fromLatin1(folder)));
        ASSERT_TRUE(QDir(volumes.path()).mkpath("CARD/DCIM/100"));
    }

    // An outline over the test's mount folder, listing the volumes named in mountedVolumes.
    std::unique_ptr<KRPhotoSelectionFolderOutlineViewController> openOutline(bool withVolumes = true)
    {
        // The callback reads the fixture's members, so the outline must not outlive the fixture;
        // the tests hold it in a local variable.
        auto outline
            = std::make_unique<KRPhotoSelectionFolderOutlineViewController>(withVolumes ? volumes.path() : QString(), [this] {
                  QStringList paths;
                  for (const QString& name : mountedVolumes)
                      paths.append(volumePath(name));
                  return paths;
              });
        // Set before loadView, because the opening selection is reported while the outline loads.
        outline->setDelegate(&delegate);
        outline->loadView();
        return outline;
    }

    QStringList mountedVolumes = {"CARD"};
    RecordingOutlineDelegate delegate;
};

}  // namespace

// The stored path is cut back until a row exists: Desktop/Trip/Gone opens Desktop/Trip, and
// GONE/DCIM leaves just the mount folder. A volume path without a volumes row falls back to
// Desktop, the first root.
TEST_F(PhotoFolderOutline, opensOnTheStoredFolderOrTheDeepestRowLeft)
{
    const struct
    {
        const char* stored;  // under home, or under the mount folder for kind 5
        qint64 type;
        bool withVolumes;
        QString expected;
    } cases[] = {
        {nullptr, 0, true, homePath("Pictures")},
        {"Desktop/Trip/Day 1", 1, true, homePath("Desktop/Trip/Day 1")},
        {"Desktop/Trip/Gone", 1, true, homePath("Desktop/Trip")},
        {"CARD/DCIM/100", 5, true, volumePath("CARD/DCIM/100")},
        {"GONE/DCIM", 5, true, volumePath("")},
        {"CARD/DCIM", 5, false, homePath("Desktop")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "nothing stored");
        if (c.stored) {
            KRConfig::setSelectedLatestFolder(c.type == 5 ? volumePath(c.stored) : homePath(c.stored));
            KRConfig::setSelectedLatestFolderType(c.type);
        } else {
            KRConfig::setSelectedLatestFolder(std::nullopt);
        }
        delegate.reports.clear();
        const auto outline = openOutline(c.withVolumes);
        EXPECT_EQ(outline->selectedFolder(), c.expected);
        EXPECT_EQ(delegate.reports, QStringList{"1 " + c.expected});
    }
    EXPECT_TRUE(alerts->shown.isEmpty());
}

// The link to the mount folder leads out of Pictures and is dropped; the link to Album stays
// inside it and is listed under its own name.
TEST_F(PhotoFolderOutline, subfoldersLeaveOutHiddenOnesAndLinksOutOfTheirRoot)
{
    ASSERT_TRUE(QFile::link(volumes.path(), homePath("Pictures/outside")));
    ASSERT_TRUE(QFile::link(homePath("Pictures/Album"), homePath("Pictures/inside")));
    const auto pictures
        = KRFolderOutlineItem::root(homePath("Pictures"), QStringLiteral("Pictures"), KRFolderOutlineItem::pictures);
    EXPECT_EQ(childNames(pictures), (QStringList{"Album", "inside"}));
    EXPECT_EQ(pictures->children().first()->fbiType(), KRFolderOutlineItem::pictures);
}

// Inside Album, "up" leads to the root and "self" to Album, both already on the way down, so they
// are left out. "inside" is a second way to Album, kept beside it, and stops at the same two
// links.
TEST_F(PhotoFolderOutline, aLinkBackToAFolderAboveIsSeenOnceAndPipesAreNoFolders)
{
    ASSERT_TRUE(QFile::link(homePath("Pictures"), homePath("Pictures/Album/up")));
    ASSERT_TRUE(QFile::link(homePath("Pictures/Album"), homePath("Pictures/Album/self")));
    ASSERT_TRUE(QFile::link(homePath("Pictures/Album"), homePath("Pictures/inside")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(homePath("Pictures/pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(homePath("Pictures/pipe"), homePath("Pictures/a.jpg")));
    const auto pictures
        = KRFolderOutlineItem::root(homePath("Pictures"), QStringLiteral("Pictures"), KRFolderOutlineItem::pictures);
    EXPECT_EQ(childNames(pictures), (QStringList{"Album", "inside"}));
    for (const auto& album : pictures->children())
        EXPECT_TRUE(childNames(album).isEmpty()) << album->name().toStdString();
}

TEST_F(PhotoFolderOutline, standardFoldersThatDoNotExistAreNotOffered)
{
    ASSERT_TRUE(QDir(homePath("Downloads")).removeRecursively());
    ASSERT_TRUE(QDir(homePath("Pictures")).removeRecursively());
    // With nothing stored the outline would open on Pictures, which is gone here; it has to cope
    // without an alert.
    KRConfig::setSelectedLatestFolder(std::nullopt);
    const auto outline = openOutline(false);
    QStringList roots;
    for (const QVariant& item : outline->outlineItems())
        roots.append(item.value<std::shared_ptr<KRFolderOutlineItem>>()->path());
    EXPECT_EQ(roots, (QStringList{homePath("Desktop"), homePath("Documents")}));
    EXPECT_TRUE(alerts->shown.isEmpty());
}

TEST_F(PhotoFolderOutline, aVanishedVolumeSelectsTheVolumesRowWithoutAReport)
{
    KRConfig::setSelectedLatestFolder(volumePath("CARD/DCIM"));
    KRConfig::setSelectedLatestFolderType(5);
    const auto outline = openOutline();
    ASSERT_EQ(outline->selectedFolder(), volumePath("CARD/DCIM"));
    delegate.reports.clear();

    // Changed before the folders are, so that a rebuild set off by either change on disk already
    // finds USB as the one volume.
    mountedVolumes = {"USB"};
    ASSERT_TRUE(QDir(volumes.path()).mkpath("USB"));
    ASSERT_TRUE(QDir(volumePath("CARD")).removeRecursively());
    // The mount folder changed: the rows are rebuilt on their own.
    ASSERT_TRUE(waitFor([&] { return outline->selectedFolder() == volumePath(""); }));
    EXPECT_EQ(outline->selectedFolderType(), KRFolderOutlineItem::volumes);
    EXPECT_TRUE(delegate.reports.isEmpty());
}

TEST_F(PhotoFolderOutline, aFileMadeBelowTheWatchedFolderReportsItAgain)
{
    ASSERT_TRUE(QDir(home.path()).mkpath("Desktop/Trip/Old.photoslibrary"));
    KRConfig::setSelectedLatestFolder(homePath("Desktop/Trip"));
    KRConfig::setSelectedLatestFolderType(1);
    const auto outline = openOutline();
    // Without an observer the silence checked first would prove nothing.
    ASSERT_NE(outline->folderObserver(), nullptr);
    delegate.reports.clear();

    writePhoto(homePath("Desktop/Trip/Old.photoslibrary/inside.jpg"));
    // The condition never holds, so this waits the full 1500 ms, the same time that bounds the
    // expected report below.
    waitFor([] { return false; }, 1500);
    EXPECT_TRUE(delegate.reports.isEmpty()) << "changes inside a photo library package are ignored";

    QElapsedTimer elapsed;
    elapsed.start();
    writePhoto(homePath("Desktop/Trip/Day 1/new.jpg"));
    ASSERT_TRUE(waitFor([&] { return !delegate.reports.isEmpty(); }));
    // The report names the selected folder, not Day 1 below it where the file was made.
    EXPECT_EQ(delegate.reports, QStringList{"1 " + homePath("Desktop/Trip")});
    RecordProperty("reportAfterMs", int(elapsed.elapsed()));
    EXPECT_LT(elapsed.elapsed(), 1500);
}
