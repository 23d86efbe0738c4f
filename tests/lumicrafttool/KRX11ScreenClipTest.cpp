// Screen clips on a real X display (Xvfb) with a window manager (openbox): the tool's window is
// never in a clip, and a window clip of a covered window holds the window alone.

#include "KRClipSelectionView.h"
#include "KRClipViewController.h"
#include "KRCustomIconButton.h"
#include "WaitFor.h"
#include "X11ScreenGrabber.h"

#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include "XvfbDisplay.h"

namespace {

// Started before main, so that the test program's application opens on it.
const XvfbDisplay display;

// A plain window of one colour and a name.
class ColourWindow : public QWidget
{
public:
    ColourWindow(const QString& name, QColor colour, const QRect& geometry)
        : mColour(colour)
    {
        setWindowTitle(name);
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), mColour); }

private:
    QColor mColour;
};

// Shows the window and waits until the display has drawn it.
void showAndSettle(QWidget& window)
{
    window.show();
    ASSERT_TRUE(waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    waitFor([] { return false; }, 400);
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

class KRX11ScreenClipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.isRunning());
        ASSERT_TRUE(display.hasWindowManager());
        ASSERT_TRUE(grabber.isAvailable());
        ASSERT_TRUE(grabber.hasComposite());
        toolWindow.setWindowTitle(QStringLiteral("tool"));
        toolWindow.setGeometry(500, 300, 300, 200);
        auto* layout = new QVBoxLayout(&toolWindow);
        layout->addWidget(clipView);
        QObject::connect(clipView, &KRClipViewController::didClipImage,
                         [this](const QByteArray& png, int) { clips.append(QImage::fromData(png, "PNG")); });
    }

    X11ScreenGrabber grabber;
    QWidget toolWindow;
    KRClipViewController* clipView = new KRClipViewController(grabber);
    QList<QImage> clips;
};

TEST_F(KRX11ScreenClipTest, theWholeScreenClipLeavesTheToolsOwnWindowOut)
{
    ColourWindow red(QStringLiteral("red"), Qt::red, QRect(400, 200, 600, 400));
    showAndSettle(red);
    showAndSettle(toolWindow);
    const QRect toolArea(toolWindow.mapToGlobal(QPoint(0, 0)), toolWindow.size());
    ASSERT_TRUE(QRect(red.mapToGlobal(QPoint(0, 0)), red.size()).contains(toolArea));

    clipView->screenButton()->click();
    ASSERT_TRUE(waitFor([&] { return clips.size() == 1; }, 10000));
    const QImage clip = clips[0];
    ASSERT_EQ(clip.size(), QSize(1280, 800));
    // Where the tool's window is, the clip shows the red window under it.
    for (const QPoint& point : {toolArea.center(), toolArea.topLeft() + QPoint(20, 20), toolArea.bottomRight() - QPoint(20, 20)})
        EXPECT_TRUE(isRed(clip.pixel(point))) << point.x() << "," << point.y() << " " << QColor(clip.pixel(point)).name().toStdString();
    EXPECT_TRUE(waitFor([&] { return toolWindow.isVisible(); }));
}

TEST_F(KRX11ScreenClipTest, aWindowClipOfAPartlyCoveredWindowHoldsTheWindowAloneUncovered)
{
    ColourWindow red(QStringLiteral("red"), Qt::red, QRect(100, 100, 400, 300));
    showAndSettle(red);
    ColourWindow blue(QStringLiteral("blue"), Qt::blue, QRect(300, 200, 400, 300));
    showAndSettle(blue);
    const QRect redArea(red.mapToGlobal(QPoint(0, 0)), red.size());
    const QRect blueArea(blue.mapToGlobal(QPoint(0, 0)), blue.size());
    ASSERT_TRUE(redArea.intersects(blueArea));

    clipView->windowButton()->click();
    ASSERT_TRUE(waitFor([&] { return clipView->selectionView() && clipView->selectionView()->isVisible(); }, 10000));
    KRClipSelectionView& overlay = *clipView->selectionView();
    // The overlay covers the screen from its origin: its points are the desktop's.
    const QPoint inRed = redArea.topLeft() + QPoint(30, 30);
    QMouseEvent move(QEvent::MouseMove, inRed, overlay.mapToGlobal(inRed), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&overlay, &move);
    EXPECT_EQ(overlay.highlightFrame(), redArea);
    EXPECT_TRUE(overlay.clipPath().contains(blueArea.intersected(redArea).center()));

    QMouseEvent press(QEvent::MouseButtonPress, inRed, overlay.mapToGlobal(inRed), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&overlay, &press);
    ASSERT_TRUE(waitFor([&] { return clips.size() == 1; }, 10000));
    const QImage clip = clips[0];
    ASSERT_EQ(clip.size(), redArea.size());
    int notRed = 0;
    for (int y = 0; y < clip.height(); y += 10)
        for (int x = 0; x < clip.width(); x += 10)
            notRed += !isRed(clip.pixel(x, y));
    EXPECT_EQ(notRed, 0);
}

}  // namespace
