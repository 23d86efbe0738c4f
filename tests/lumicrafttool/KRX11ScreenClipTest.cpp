// Screen clips on a real X display (Xvfb) with a window manager (openbox): the tool's window is
// never in a clip, a window clip of a covered window holds the window alone, the windows are kept
// off screen only while a window clip is chosen, and a Wayland session turns the clips off.

#include "KRClipSelectionView.h"
#include "KRClipViewController.h"
#include "KRCustomIconButton.h"
#include "KRLocalization.h"
#include "WaitFor.h"
#include "X11ScreenGrabber.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include "XvfbDisplay.h"

#include <X11/extensions/Xcomposite.h>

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

// Shows the window and waits until the display has drawn it, however long a busy machine takes
// (ctest's time limit ends a hang).
void showAndSettle(QWidget& window)
{
    window.show();
    ASSERT_TRUE(waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 120000));
    waitFor([] { return false; }, 400);
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

int gProbeError = 0;
int recordProbeError(Display*, XErrorEvent* error)
{
    gProbeError = error->error_code;
    return 0;
}

// Whether the X server keeps the window's top level off screen (Composite redirection): only then
// does it name a pixmap of it. Asked on a connection of its own, as another program would.
bool isRedirected(const QWidget& window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    Window current = Window(window.winId());
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, current, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        current = parent;
    }
    gProbeError = 0;
    XSync(display, False);
    const auto previous = XSetErrorHandler(recordProbeError);
    const Pixmap pixmap = XCompositeNameWindowPixmap(display, current);
    XSync(display, False);
    if (gProbeError == 0)
        XFreePixmap(display, pixmap);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return gProbeError == 0;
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
                         [this](const QByteArray& png, KRClipType) { clips.append(QImage::fromData(png, "PNG")); });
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

    // Windows are kept off screen only while a window clip is chosen.
    EXPECT_FALSE(isRedirected(red));
    clipView->windowButton()->click();
    ASSERT_TRUE(waitFor([&] { return clipView->selectionView() && clipView->selectionView()->isVisible(); }, 10000));
    EXPECT_TRUE(isRedirected(red));
    // The red window draws its covered part again into its own picture.
    const auto notRedIn = [](const QImage& picture) {
        int count = picture.isNull() ? 1 : 0;
        for (int y = 0; y < picture.height(); y += 10)
            for (int x = 0; x < picture.width(); x += 10)
                count += !isRed(picture.pixel(x, y));
        return count;
    };
    EXPECT_TRUE(waitFor([&] { return notRedIn(grabber.grabWindow(red.winId())) == 0; }, 10000));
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
    EXPECT_EQ(notRedIn(clip), 0);
    EXPECT_TRUE(waitFor([&] { return clipView->selectionView() == nullptr; }));
    EXPECT_FALSE(isRedirected(red));
}

// In a Wayland session the X display is a compatibility server: clips are off and say why.
TEST_F(KRX11ScreenClipTest, aWaylandSessionTurnsTheClipsOffWithTheReason)
{
    struct Case
    {
        const char* variable;
        const char* value;
        bool available;
    };
    const Case cases[] = {
        {"XDG_SESSION_TYPE", "wayland", false},
        {"WAYLAND_DISPLAY", "wayland-0", false},
        {"XDG_SESSION_TYPE", "x11", true},
    };
    const QString reason = KRLocalizedString(QStringLiteral("clip_unavailable_wayland"));
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.variable) + "=" + test.value);
        const QByteArray sessionType = qgetenv("XDG_SESSION_TYPE");
        const QByteArray waylandDisplay = qgetenv("WAYLAND_DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        qputenv(test.variable, test.value);
        X11ScreenGrabber session;
        qputenv("XDG_SESSION_TYPE", sessionType);
        qputenv("WAYLAND_DISPLAY", waylandDisplay);
        EXPECT_EQ(session.isAvailable(), test.available);
        KRClipViewController view(session);
        view.allButtonEnabled(true);
        for (KRCustomIconButton* button : {view.rangeButton(), view.windowButton(), view.screenButton()}) {
            EXPECT_EQ(button->isEnabled(), test.available);
            EXPECT_EQ(button->toolTip(), test.available ? QString() : reason);
        }
        EXPECT_EQ(view.messageLabel()->text(), test.available ? KRLocalizedString(QStringLiteral("ClipViewMessage")) : reason);
    }
}

}  // namespace
