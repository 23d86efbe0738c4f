// Screen clips over a display of the test's making (offscreen): what the overlay cuts or picks, how
// the clip view hands a clip on, and where the clip file goes.

#include "FakeScreenGrabber.h"
#include "KRClipSelectionView.h"
#include "KRClipViewController.h"
#include "KRCustomIconButton.h"
#include "KRToolUtility.h"
#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using Type = KRClipSelectionView::Type;
using WindowInfo = ScreenGrabber::WindowInfo;

// A desktop whose every pixel tells where it is.
QImage positionPicture(const QSize& size)
{
    // RGB32 has no alpha to compare, and the checks against this picture need the same format on
    // both sides, because QImage equality is false when formats differ.
    QImage picture(size, QImage::Format_RGB32);
    // Red holds x and green holds y, each cut to 8 bits by qRgb, so colours repeat every 256
    // pixels. In a 200 by 100 picture each is unique, and a cut that is off by one pixel compares
    // unequal.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y, 7));
    return picture;
}

void mouse(QWidget& view, QEvent::Type type, QPoint point)
{
    // The held buttons are the state after the event, as Qt reports them: left on a press or a
    // move, none once the release has happened. A move has no button of its own, only the held
    // one.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, view.mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    // sendEvent runs the handler before it returns, so a check can follow at once, and the event
    // may live on the stack.
    QCoreApplication::sendEvent(&view, &event);
}

void escape(QWidget& view)
{
    // Sent straight to the view, so the test does not depend on which widget has the keyboard
    // focus.
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

TEST(KRClipSelectionView, anAreaIsTheSameWhicheverCornerTheDragStartsFromAndASmallDragOrEscapeTakesNothing)
{
    FakeScreenGrabber grabber;
    const QImage desktop = positionPicture({200, 100});
    struct Case
    {
        const char* name;
        QPoint from;
        QPoint to;
        bool escapeFirst;
        QRect expected;  // empty: nothing
    };
    // The size is the difference between the corners: 10 to 50 gives 40 points, not 41. One point
    // of width (10 to 11) takes nothing although the drag is 40 high, while 2 by 2 is already
    // enough.
    const Case cases[] = {
        {"top left to bottom right", {10, 20}, {50, 60}, false, QRect(10, 20, 40, 40)},
        {"bottom right to top left", {50, 60}, {10, 20}, false, QRect(10, 20, 40, 40)},
        {"one point wide", {10, 20}, {11, 60}, false, QRect()},
        {"two points each way", {10, 20}, {12, 22}, false, QRect(10, 20, 2, 2)},
        {"escape while dragging", {10, 20}, {50, 60}, true, QRect()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        KRClipSelectionView view(Type::Area, desktop, desktop.rect(), grabber, {});
        // With the view as large as the picture, a point in the view is the same pixel in the
        // picture.
        view.resize(desktop.size());
        // Tells a selection that never ended (no value) from one that ended with nothing (a null
        // picture).
        std::optional<QImage> result;
        QObject::connect(&view, &KRClipSelectionView::selectionDidEnd, [&](const QImage& picture) { result = picture; });
        mouse(view, QEvent::MouseButtonPress, test.from);
        mouse(view, QEvent::MouseMove, (test.from + test.to) / 2);
        if (test.escapeFirst)
            escape(view);
        // Also sent after an escape: if the release still yielded a picture, it would overwrite
        // the null one and fail the case.
        mouse(view, QEvent::MouseButtonRelease, test.to);
        ASSERT_TRUE(result.has_value());
        if (test.expected.isEmpty()) {
            EXPECT_TRUE(result->isNull());
        } else {
            EXPECT_EQ(*result, desktop.copy(test.expected));
        }
    }
}

TEST(KRClipSelectionView, aWindowClipLightsTheFrontWindowUnderTheMouseKeepsItsCoverDarkAndTakesItAlone)
{
    FakeScreenGrabber grabber;
    QImage desktop(200, 100, QImage::Format_RGB32);
    desktop.fill(Qt::white);
    QImage red(100, 80, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Front to back: a small window over the corner of a large one.
    const QList<WindowInfo> windows = {{2, "cover", QRect(60, 0, 60, 40)}, {1, "red", QRect(0, 0, 100, 80)}};
    // Only window 1 has a picture. Taking window 2 by mistake would give the null image that QMap
    // returns for an unknown id.
    grabber.windowPictures[1] = red;
    KRClipSelectionView view(Type::Window, desktop, desktop.rect(), grabber, windows);
    view.resize(desktop.size());
    std::optional<QImage> result;
    QObject::connect(&view, &KRClipSelectionView::selectionDidEnd, [&](const QImage& picture) { result = picture; });

    // This point lies in both frames, so the order of the list decides. Nothing is in front of the
    // small window, hence no cover.
    mouse(view, QEvent::MouseMove, {70, 10});
    EXPECT_EQ(view.highlightFrame(), QRect(60, 0, 60, 40));
    EXPECT_TRUE(view.clipPath().isEmpty());

    // At y 50 the point is below the cover, which ends at 40. The cover is expected with its whole
    // frame, including the 20 points past the large window's right edge at 100.
    mouse(view, QEvent::MouseMove, {30, 50});
    EXPECT_EQ(view.highlightFrame(), QRect(0, 0, 100, 80));
    EXPECT_EQ(view.clipPath(), QRegion(60, 0, 60, 40));
    // Over white (255), black at 0.1 leaves about 230 and black at 0.5 about 127; the limits of
    // 200 and 140 leave room for rounding.
    const QImage shown = view.grab().toImage();
    const int lit = qGray(shown.pixel(30, 50));
    EXPECT_GT(lit, 200);                           // the lit window: black at 0.1
    EXPECT_LT(qGray(shown.pixel(70, 10)), 140);    // its cover: black at 0.5
    EXPECT_LT(qGray(shown.pixel(150, 90)), 140);   // the rest of the screen

    // In a window clip the press alone ends the selection; no release is sent.
    mouse(view, QEvent::MouseButtonPress, {30, 50});
    ASSERT_TRUE(result.has_value());
    // The desktop is plain white, so red can only come from the window's own picture, whole even
    // where the cover lies over it.
    EXPECT_EQ(*result, red);

    // A click where no window is takes nothing.
    KRClipSelectionView empty(Type::Window, desktop, desktop.rect(), grabber, windows);
    empty.resize(desktop.size());
    // Without this, the picture of the first view would pass for an answer from the second.
    result.reset();
    QObject::connect(&empty, &KRClipSelectionView::selectionDidEnd, [&](const QImage& picture) { result = picture; });
    mouse(empty, QEvent::MouseButtonPress, {150, 90});
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->isNull());
}

// The clip view in a window of its own, as in the tool.
class KRClipViewControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The desktop is the offscreen screen, as a display's picture is.
        grabber.desktop = positionPicture(QGuiApplication::primaryScreen()->geometry().size());
        auto* layout = new QVBoxLayout(&toolWindow);
        // The layout makes the clip view a child of toolWindow, which deletes it.
        layout->addWidget(clipView);
        QObject::connect(clipView, &KRClipViewController::didClipImage, [this](const QByteArray& png, KRClipType type) {
            clips.append({QImage::fromData(png, "PNG"), type});
        });
        toolWindow.show();
    }

    // Declared before toolWindow and so destroyed after it: the grabber outlives the clip view
    // that was made with it.
    FakeScreenGrabber grabber;
    QWidget toolWindow;
    KRClipViewController* clipView = new KRClipViewController(grabber);
    QList<std::pair<QImage, KRClipType>> clips;
};

TEST_F(KRClipViewControllerTest, aClipHidesTheToolWindowWhileItIsTakenAndHandsOnItsPictureWithTheButtonsOff)
{
    // The whole screen.
    clipView->screenButton()->click();
    // Checked before any waiting: the window must be hidden by the time click returns, while the
    // clip itself may arrive later.
    EXPECT_FALSE(toolWindow.isVisible());
    ASSERT_TRUE(waitFor([&] { return clips.size() == 1; }));
    // Decoding the PNG may give another pixel format, so it is converted before the comparison.
    EXPECT_EQ(clips[0].first.convertToFormat(QImage::Format_RGB32), grabber.desktop);
    EXPECT_EQ(clips[0].second, KRClipType::wholeScreen);
    EXPECT_TRUE(toolWindow.isVisible());
    EXPECT_FALSE(clipView->rangeButton()->isEnabled());

    // An area, on the overlay over the still picture.
    clipView->allButtonEnabled(true);
    clipView->rangeButton()->click();
    ASSERT_TRUE(waitFor([&] { return clipView->selectionView() != nullptr; }));
    EXPECT_FALSE(toolWindow.isVisible());
    KRClipSelectionView& overlay = *clipView->selectionView();
    ASSERT_EQ(overlay.size(), grabber.desktop.size());
    mouse(overlay, QEvent::MouseButtonPress, {30, 40});
    // From (30, 40) to (55, 55) is 25 by 15, the size of the copy expected below.
    mouse(overlay, QEvent::MouseButtonRelease, {55, 55});
    ASSERT_TRUE(waitFor([&] { return clips.size() == 2; }));
    EXPECT_EQ(clips[1].second, KRClipType::area);
    EXPECT_EQ(clips[1].first.convertToFormat(QImage::Format_RGB32), grabber.desktop.copy(30, 40, 25, 15));
    EXPECT_TRUE(toolWindow.isVisible());
    EXPECT_EQ(clipView->selectionView(), nullptr);

    // Escape: nothing, and the buttons stay on.
    clipView->allButtonEnabled(true);
    // The grabber lists no windows here, and the overlay is still expected to come up.
    clipView->windowButton()->click();
    ASSERT_TRUE(waitFor([&] { return clipView->selectionView() != nullptr; }));
    escape(*clipView->selectionView());
    ASSERT_TRUE(waitFor([&] { return clipView->selectionView() == nullptr; }));
    // Still the two earlier clips: an escape hands on nothing, not even an empty picture.
    EXPECT_EQ(clips.size(), 2);
    EXPECT_TRUE(clipView->windowButton()->isEnabled());
    EXPECT_TRUE(toolWindow.isVisible());
}

TEST(KRClipViewController, withoutAUsableDisplayTheClipButtonsStayOffAndSayWhy)
{
    FakeScreenGrabber grabber;
    // Any non-empty reason makes the fake display unavailable.
    grabber.unavailable = QStringLiteral("no X11 display");
    KRClipViewController clipView(grabber);
    clipView.allButtonEnabled(true);
    for (KRCustomIconButton* button : {clipView.rangeButton(), clipView.windowButton(), clipView.screenButton()}) {
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->toolTip(), grabber.unavailable);
    }
}

TEST(KRToolUtility, aClipFileTakesTheNumberAfterTheHighestVisibleLowerCaseClipImage)
{
    QTemporaryDir folder;
    const QByteArray png = KRClipViewController::encodePNG(positionPicture({4, 4}));
    // value_or turns a failed write into a failed comparison instead of a read of an empty
    // optional.
    EXPECT_EQ(QFileInfo(KRToolUtility::writeToFileWithImageData(png, folder.path()).value_or("")).fileName(), "ClipImage1.png");
    for (const char* name : {"ClipImage3.png", "ClipImage10.png", ".ClipImage50.png", "ClipImage70.PNG", "ClipImageX.png"}) {
        QFile file(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Of 1, 3 and 10 the highest by number is 10, so 11 follows; the gap at 2 stays. The hidden
    // 50, the upper-case 70 and the X do not count.
    const std::optional<QString> path = KRToolUtility::writeToFileWithImageData(png, folder.path());
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(QFileInfo(*path).fileName(), "ClipImage11.png");
    EXPECT_EQ(QImage(*path).size(), QSize(4, 4));
    // A folder that cannot take the file: none.
    EXPECT_FALSE(KRToolUtility::writeToFileWithImageData(png, folder.filePath("missing/deeper")).has_value());
    EXPECT_FALSE(KRToolUtility::writeToFileWithImageData(png, QString()).has_value());
}

}  // namespace
