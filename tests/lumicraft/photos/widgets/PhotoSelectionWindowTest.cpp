/*
 * Works the photo selection window with synthetic mouse and key events and checks what ends up
 * chosen, selected and enabled, then tests the thumbnail loader on its own. A window test calls
 * open() first, which builds the window on Pictures and returns once its three photos are listed.
 * Clicks go to the browser's viewport and end in the shared photo manager, which chosenNames
 * reads; the fixture empties it around each test. The loader tests ask for a thumbnail, wait for
 * thumbnailReady and ask again, since the first request returns a null image.
 */
#include "PhotoSelectionHome.h"

#include "FifoWatchdog.h"
#include "KRApplicationShellStandIn.h"
#include "KRBaseCollectionViewController.h"
#include "KRConfig.h"
#include "KRCustom.h"
#include "KREditDataManager.h"
#include "KRPhotoManager.h"
#include "KRPhotoSelectionFolderOutlineViewController.h"
#include "KRPhotoSelectionImageBrowserController.h"
#include "KRPhotoSelectionWindowController.h"
#include "KRThumbnailLoader.h"
#include "PictureDifference.h"
#include "WaitFor.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QImageWriter>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

QStringList chosenNames()
{
    QStringList names;
    for (const auto& entry : KRPhotoManager::sharedManager().selectedImages())
        names.append(QFileInfo(entry->imagePath()).fileName());
    return names;
}

// Names in display order, so the result changes with the sort type.
QStringList shownNames(const KRPhotoSelectionImageBrowserController& browser)
{
    QStringList names;
    for (const KRImageBrowserItem& item : browser.displayItems())
        names.append(QFileInfo(item.path()).fileName());
    return names;
}

// The held buttons are those after the event, as Qt defines them: left for a press, none for its
// release. sendEvent delivers at once, so the widget has handled the event when this returns.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& position, Qt::KeyboardModifiers modifiers = {})
{
    const QPointF global = widget->mapToGlobal(QPointF(position));
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(position), global, Qt::LeftButton, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

void click(QWidget* widget, const QPoint& position)
{
    sendMouse(widget, QEvent::MouseButtonPress, position);
    sendMouse(widget, QEvent::MouseButtonRelease, position);
}

// Runs its work once the event being handled has been, ahead of every event already waiting (as a
// turn of a listing that a worker handed over meanwhile).
class AheadOfWaitingEvents : public QObject
{
public:
    // Holds one piece of work at a time: a second post before the first has run would replace its
    // work.
    void post(std::function<void()> work)
    {
        mWork = std::move(work);
        // The high priority puts the event ahead of waiting ones of normal priority; the event
        // queue owns it and deletes it.
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
    }

protected:
    void customEvent(QEvent*) override { mWork(); }

private:
    std::function<void()> mWork;
};

// A JPEG whose pixels are stored turned: its EXIF orientation says to turn it by 90° to show it.
void writeTurnedPhoto(const QString& path, const QSize& storedSize)
{
    QImage image(storedSize, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QImageWriter writer(path, "jpeg");
    // The pixels keep storedSize and just the orientation is recorded, so 400 × 200 is to be shown
    // as 200 × 400.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(image)) << writer.errorString().toStdString();
}

class PhotoSelectionWindow : public PhotoSelectionHome
{
protected:
    void SetUp() override
    {
        PhotoSelectionHome::SetUp();
        KREditDataManager::sharedManager().reset();
        KRPhotoManager::sharedManager().removeAllSelectedImage();
        KRApplicationShell::install(shell);
        shell->mainWindow()->resize(1200, 800);
        shell->mainWindow()->show();
        for (const char* name : {"IMG_10.jpg", "IMG_2.jpg", "img_3.JPG"})
            writePhoto(homePath(QStringLiteral("Pictures/") + QString::fromLatin1(name)));
    }
    void TearDown() override
    {
        // The window goes first, while the shell and the alerts it may use are still installed.
        window.reset();
        KRPhotoManager::sharedManager().removeAllSelectedImage();
        KRApplicationShell::install(nullptr);
        PhotoSelectionHome::TearDown();
    }

    // Opens the window on the stored folder (Pictures) and waits for its photos.
    void open()
    {
        window = std::make_unique<KRPhotoSelectionWindowController>(
            [this] { return new KRPhotoSelectionFolderOutlineViewController(volumes.path(), [] { return QStringList(); }); });
        window->showPhotoSelection([this](bool ok) { ended = ok ? 1 : 0; });
        // The three are the photos written by SetUp; a test that adds files to Pictures beforehand
        // would wait here in vain.
        ASSERT_TRUE(waitFor([&] { return browser().displayItems().size() == 3; }));
    }
    KRPhotoSelectionImageBrowserController& browser() const { return *window->photoSelectionImageBrowserController(); }
    // The row counts in the current display order. The wait has no condition to meet; it gives the
    // window 50 ms to act on the click.
    void clickPhoto(int row)
    {
        QListView* view = browser().view();
        click(view->viewport(), view->visualRect(view->model()->index(row, 0)).center());
        waitFor([] { return false; }, 50);
    }
    // QPushButton::click does nothing on a disabled button, so pressing one shows that its action
    // is not offered.
    void press(const char* button) { window->window()->findChild<QPushButton*>(QString::fromLatin1(button))->click(); }
    bool isEnabled(const char* button) const
    {
        return window->window()->findChild<QPushButton*>(QString::fromLatin1(button))->isEnabled();
    }
    QStringList browserSelection() const
    {
        QStringList names;
        for (const KRImageBrowserItem& item : browser().selectedImages())
            names.append(QFileInfo(item.path()).fileName());
        return names;
    }

    std::shared_ptr<KRApplicationShellStandIn> shell = std::make_shared<KRApplicationShellStandIn>();
    std::unique_ptr<KRPhotoSelectionWindowController> window;
    // -1 while the window is open, then 1 for OK and 0 for cancel.
    int ended = -1;
};

}  // namespace

TEST_F(PhotoSelectionWindow, clicksChooseThePhotosAndOkRemembersTheFolder)
{
    open();
    // Numbers count as numbers and case is ignored: sorted as plain text, IMG_10.jpg would come
    // first and img_3.JPG last.
    EXPECT_EQ(shownNames(browser()), (QStringList{"IMG_2.jpg", "img_3.JPG", "IMG_10.jpg"}));
    EXPECT_FALSE(isEnabled("allSelectButton"));

    clickPhoto(1);
    clickPhoto(1);
    EXPECT_EQ(chosenNames(), QStringList{"img_3.JPG"}) << "a second click on a chosen photo changes nothing";
    // The pool selects the entry of the clicked photo, here its single one at index 0.
    EXPECT_EQ(window->poolCollectionViewController()->selectionIndexes(), QList<int>{0});
    EXPECT_EQ(browserSelection(), QStringList{"img_3.JPG"});

    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(browser().view(), &selectAll);
    // Ctrl+A keeps the photo already chosen in first place and appends the others in display
    // order.
    EXPECT_EQ(chosenNames(), (QStringList{"img_3.JPG", "IMG_2.jpg", "IMG_10.jpg"}));
    // The pool selection moves to the last photo added, which is why moving down is not possible
    // below.
    EXPECT_EQ(window->poolCollectionViewController()->selectionIndexes(), QList<int>{2});
    EXPECT_TRUE(isEnabled("moveUpButton"));
    EXPECT_FALSE(isEnabled("moveDownButton")) << "the last entry cannot move down";

    press("sortDate");
    EXPECT_EQ(browser().sortType(), 2);
    EXPECT_EQ(browser().displayGroups().size(), 1) << "three photos of one day";
    EXPECT_EQ(browserSelection().size(), 3);

    press("okButton");
    ASSERT_TRUE(waitFor([&] { return ended != -1; }));
    EXPECT_EQ(ended, 1);
    // Choosing by clicks and Ctrl+A leaves no flags, unlike the pool's own buttons in the next
    // test.
    EXPECT_EQ(window->optionFlags(), 0);
    // OK stores the folder shown together with its type, so that the next outline can open there.
    EXPECT_EQ(KRConfig::selectedLatestFolder(), homePath("Pictures"));
    EXPECT_EQ(KRConfig::selectedLatestFolderType(), 4);
}

TEST_F(PhotoSelectionWindow, poolButtonsFollowTheSelectionAndCancelKeepsTheList)
{
    open();
    press("allSelectButton");
    EXPECT_EQ(window->optionFlags(), 0) << "nothing chosen: select all is not offered";
    clickPhoto(0);
    // The pool now holds IMG_2.jpg and IMG_10.jpg, in this order.
    clickPhoto(2);
    press("allSelectButton");
    EXPECT_FALSE(isEnabled("moveUpButton")) << "two selected";
    EXPECT_TRUE(isEnabled("duplicateButton"));
    QListView* pool = window->poolCollectionViewController()->collectionView();
    // A plain click narrows the selection from both entries to the first, which deselectButton
    // then removes.
    click(pool->viewport(), pool->visualRect(pool->model()->index(0, 0)).center());
    waitFor([] { return false; }, 50);
    EXPECT_EQ(window->poolCollectionViewController()->selectionIndexes(), QList<int>{0});
    EXPECT_FALSE(isEnabled("moveUpButton")) << "the first entry cannot move up";
    EXPECT_TRUE(isEnabled("moveDownButton"));
    press("deselectButton");
    EXPECT_EQ(chosenNames(), QStringList{"IMG_10.jpg"});
    EXPECT_EQ(browserSelection(), QStringList{"IMG_10.jpg"}) << "a removed photo is deselected in the browser too";
    EXPECT_EQ(window->optionFlags(), 9);

    press("cancelButton");
    ASSERT_TRUE(waitFor([&] { return ended != -1; }));
    EXPECT_EQ(ended, 0);
    // Cancel does not bring back the removed photo; what it leaves out is storing the folder.
    EXPECT_EQ(chosenNames(), QStringList{"IMG_10.jpg"});
    EXPECT_FALSE(KRConfig::selectedLatestFolder().has_value());
}

// A click on a photo while a large folder is still listed in turns: a turn that comes between the
// press and the release leaves the pressed photo chosen.
TEST_F(PhotoSelectionWindow, aClickWhileTheListingComesInTurnsChoosesThePressedPhoto)
{
    open();
    // Enough photos to be listed in several turns.
    const QString folder = homePath("Many");
    ASSERT_TRUE(QDir().mkpath(folder));
    writePhoto(folder + "/0.jpg");
    QFile written(folder + "/0.jpg");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // One encoded photo is copied byte for byte, which spares encoding it 2000 times.
    const QByteArray photo = written.readAll();
    for (int i = 1; i < 2000; ++i) {
        QFile copy(QStringLiteral("%1/%2.jpg").arg(folder).arg(i));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(photo) == photo.size());
    }

    QListView* view = browser().view();
    QPoint position;
    QString pressed;
    int turnsAfterPress = 0;
    bool listed = false;
    bool reported = false;
    // Also the context of the connections below. It is declared after the variables they capture,
    // so it is destroyed first and cuts the connections while those variables still exist; the
    // window lives on until TearDown.
    AheadOfWaitingEvents ahead;
    // The press comes right after the first turn is shown, before any later turn.
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, &ahead, [&] {
        // Once a photo is pressed, each further reset is a later turn. Before that, a reset that
        // leaves the model empty is passed over, as there is no row to press yet.
        if (!pressed.isEmpty())
            ++turnsAfterPress;
        else if (view->model()->rowCount() > 0)
            ahead.post([&] {
                position = view->visualRect(view->model()->index(0, 0)).center();
                // Noted now, because a later turn may put another photo in row 0.
                pressed = QFileInfo(browser().displayItems().first().path()).fileName();
                sendMouse(view->viewport(), QEvent::MouseButtonPress, position);
            });
    });
    QObject::connect(&browser(), &KRPhotoSelectionImageBrowserController::imagesDidUpdate, &ahead, [&] { listed = true; });
    QObject::connect(&browser(), &KRPhotoSelectionImageBrowserController::imageBrowserDidSelectedItem, &ahead,
                     [&] { reported = true; });
    browser().updateImagesWithFolderPath(folder);
    // Also ends when the listing is complete, so a folder listed in one turn fails the next check
    // instead of using up the 120 seconds.
    ASSERT_TRUE(waitFor([&] { return turnsAfterPress > 0 || listed; }, 120000));
    ASSERT_GT(turnsAfterPress, 0) << "the folder was listed in one turn: more photos are needed here";
    // Released where the press was, whatever photo lies there by now; the one noted at the press
    // must be chosen.
    sendMouse(view->viewport(), QEvent::MouseButtonRelease, position);
    ASSERT_TRUE(waitFor([&] { return reported; }));
    EXPECT_EQ(chosenNames(), QStringList{pressed});
    EXPECT_EQ(browserSelection(), QStringList{pressed});
}

// A new order of the photos keeps the current one as the start of the range a click with Shift chooses.
TEST_F(PhotoSelectionWindow, aShiftClickAfterANewOrderChoosesTheRangeFromTheCurrentPhoto)
{
    open();
    // Makes row 1, img_3.JPG, the current photo.
    clickPhoto(1);
    press("sortDate");
    // Two new orders end in the first one again, so the range from the current photo to row 2 is
    // img_3.JPG and IMG_10.jpg.
    press("sortFileName");
    QListView* view = browser().view();
    bool reported = false;
    // Connected after the first click, so that just the click with Shift can set it.
    QObject::connect(&browser(), &KRPhotoSelectionImageBrowserController::imageBrowserDidSelectedItem, view,
                     [&] { reported = true; });
    const QPoint last = view->visualRect(view->model()->index(2, 0)).center();
    sendMouse(view->viewport(), QEvent::MouseButtonPress, last, Qt::ShiftModifier);
    sendMouse(view->viewport(), QEvent::MouseButtonRelease, last, Qt::ShiftModifier);
    ASSERT_TRUE(waitFor([&] { return reported; }));
    EXPECT_EQ(chosenNames(), (QStringList{"img_3.JPG", "IMG_10.jpg"}));
}

TEST(KRThumbnailLoader, makesUprightThumbnailsOffTheCallersThreadWithinItsBound)
{
    QTemporaryDir folder;
    QStringList paths;
    for (int i = 0; i < 6; ++i) {
        paths.append(folder.filePath(QStringLiteral("turned%1.jpg").arg(i)));
        writeTurnedPhoto(paths.last(), QSize(400, 200));
    }
    // Turned upright the photo is 200 × 400; its longer side becomes 64, which makes the width 200
    // × 64 / 400 = 32.
    EXPECT_EQ(KRCustom::thumbnailOfFirstContentsOfFile(paths[0], 64).size(), QSize(32, 64));

    // Room for three thumbnails of 64 × 32 pixels.
    KRThumbnailLoader loader(2, 3 * 64 * 32 * 4);
    QStringList ready;
    QObject::connect(&loader, &KRThumbnailLoader::thumbnailReady, [&](const QString& path, int) { ready.append(path); });
    for (const QString& path : paths)
        EXPECT_TRUE(loader.thumbnail(path, 64).isNull()) << "never waits for a decode";
    loader.thumbnail(folder.filePath("missing.jpg"), 64);
    // Six photos and the missing file, which is reported as ready too although it has no
    // thumbnail.
    ASSERT_TRUE(waitFor([&] { return ready.size() == 7; }));
    // The bound is 3 × 8192 = 24576 bytes, so no more than three of the six can still be held;
    // those dropped come back null.
    int cached = 0;
    for (const QString& path : paths) {
        const QImage thumbnail = loader.thumbnail(path, 64);
        if (!thumbnail.isNull()) {
            ++cached;
            EXPECT_EQ(thumbnail.size(), QSize(32, 64));
        }
    }
    EXPECT_GE(cached, 1);
    EXPECT_LE(cached, 3);
    EXPECT_TRUE(loader.thumbnail(folder.filePath("missing.jpg"), 64).isNull());
    // Leaves time for a second decode of the missing file, if the request just made had started
    // one, to report itself.
    waitFor([] { return false; }, 200);
    // Dropped photos were asked for again above and may report twice, so just the missing file is
    // counted.
    EXPECT_EQ(ready.count(folder.filePath("missing.jpg")), 1) << "an unreadable file is not decoded again";
}

// The picture as the browser shows it: on white, at the given size.
static QImage onWhite(const QImage& picture, const QSize& size)
{
    // An opaque white ground makes transparent pixels comparable: they count as white in both
    // pictures.
    QImage shown(size, QImage::Format_RGB32);
    shown.fill(Qt::white);
    QPainter painter(&shown);
    // Matters for the whole picture, which is scaled from 800 × 600 to 128 × 96; the thumbnail is
    // drawn at its own size.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(shown.rect()), picture);
    return shown;
}

// A picture of one bit per pixel keeps its colours and its transparent colour in its thumbnail,
// which looks like the whole picture made small.
TEST(KRThumbnailLoader, onePixelBitPicturesKeepTheirColoursInThumbnails)
{
    QImage drawing(800, 600, QImage::Format_RGB32);
    drawing.fill(Qt::white);
    {
        QPainter painter(&drawing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRect(100, 100, 600, 400));
    }
    const struct
    {
        const char* name;
        const char* format;
        QRgb background;
        QRgb ellipse;
    } cases[] = {
        {"palette.png", "PNG", qRgb(250, 230, 120), qRgb(20, 30, 140)},
        {"transparent.png", "PNG", qRgba(0, 0, 0, 0), qRgb(200, 40, 40)},
        {"palette.bmp", "BMP", qRgb(120, 220, 140), qRgb(90, 20, 110)},
    };
    QTemporaryDir folder;
    KRThumbnailLoader loader(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage picture = drawing.convertToFormat(QImage::Format_Mono);
        // The point is the centre of the ellipse, so its index tells which of the two colour table
        // entries stands for the ellipse, whatever order the conversion chose.
        const bool ellipseIsFirst = picture.pixelIndex(400, 300) == 0;
        picture.setColor(ellipseIsFirst ? 0 : 1, c.ellipse);
        picture.setColor(ellipseIsFirst ? 1 : 0, c.background);
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(picture.save(path, c.format));

        QEventLoop ready;
        // The loop lives for one case, and its connection to the shared loader ends with it.
        QObject::connect(&loader, &KRThumbnailLoader::thumbnailReady, &ready, &QEventLoop::quit);
        ASSERT_TRUE(loader.thumbnail(path, 128).isNull());
        ready.exec();
        const QImage thumbnail = loader.thumbnail(path, 128);
        // The longer side of 800 × 600 becomes 128, and 600 × 128 / 800 = 96.
        ASSERT_EQ(thumbnail.size(), QSize(128, 96));
        // Smooth scaling mixes neighbouring colours, which a table of two cannot hold, so the
        // reference gets 32 bits per pixel first.
        const QImage whole = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const PictureDifference difference
            = pictureDifference(onWhite(thumbnail, thumbnail.size()), onWhite(whole, thumbnail.size()));
        // The mean is bounded and the largest difference just printed, so a few differing pixels
        // along the ellipse's edge do not fail the test.
        EXPECT_LT(difference.mean, 2.0) << difference.largest;
    }
}

// Opening a FIFO for reading normally blocks until a writer opens it too, which would hold up a
// loader thread. The loader must find out what the link leads to without opening it.
TEST(KRThumbnailLoader, neverOpensAFifoNamedLikeAPhoto)
{
    QTemporaryDir folder;
    FifoWatchdog fifo(folder.filePath("pipe"));
    ASSERT_TRUE(fifo.isMade());
    const QString link = folder.filePath("a.jpg");
    ASSERT_TRUE(QFile::link(folder.filePath("pipe"), link));
    bool ready = false;
    {
        // The inner scope destroys the loader before the watchdog is asked whether the FIFO was
        // opened.
        KRThumbnailLoader loader(1);
        QObject::connect(&loader, &KRThumbnailLoader::thumbnailReady, [&](const QString& path, int) { ready = path == link; });
        EXPECT_TRUE(loader.thumbnail(link, 64).isNull());
        // A file that is passed over is still reported as ready, so a caller does not wait for it
        // forever; its thumbnail stays null.
        ASSERT_TRUE(waitFor([&] { return ready; }));
        EXPECT_TRUE(loader.thumbnail(link, 64).isNull());
    }
    EXPECT_FALSE(fifo.release()) << "the FIFO was opened";
}
