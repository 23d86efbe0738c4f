// The web engine's pane in the real main window, on an X display with a window manager: the first
// entry to the purpose page's online designs, with a network, starts the engine and shows the
// service page (served on the loopback) inside the window, and the main window keeps the native
// window it was shown with; a click on the page's field and keys typed, through the X server as a
// user makes them, reach the page, and the main window stays the active window.

#include "network/KRServerSettings.h"
#include "KRWebEngineFactory.h"
#include "KRWebEnginePane.h"
#include "RoadTest.h"
#include "TestHttpServer.h"

#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// After Qt's headers: Xlib's macros would break them.
#include "XvfbDisplay.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Before main: the display the program's application opens on, and what the web engine needs of
// the program.
const XvfbDisplay display("1280x1000x24");
[[maybe_unused]] const bool engineApplicationPrepared = (KRWebEngineFactory::prepareApplication(), true);

// The service page's colour, which the screen shows where the page is drawn.
const QColor kPageColour(0x33, 0x99, 0x66);
const QByteArray kServicePage = "<html><body style=\"background: " + kPageColour.name().toLatin1()
    + "\"><h1>Online designs</h1><input id=\"search\" style=\"width: 300px; height: 40px\"></body></html>";

// Clicks and keys sent by the X server itself, as from the user's mouse and keyboard.
class XInput
{
public:
    XInput()
        : mDisplay(XOpenDisplay(nullptr), XCloseDisplay)
    {
    }
    bool isOpen() const { return mDisplay != nullptr; }
    void click(QPoint at)
    {
        XTestFakeMotionEvent(mDisplay.get(), -1, at.x(), at.y(), CurrentTime);
        XTestFakeButtonEvent(mDisplay.get(), Button1, True, CurrentTime);
        XTestFakeButtonEvent(mDisplay.get(), Button1, False, CurrentTime);
        XFlush(mDisplay.get());
    }
    void type(std::initializer_list<KeySym> keys)
    {
        for (const KeySym key : keys) {
            const KeyCode code = XKeysymToKeycode(mDisplay.get(), key);
            XTestFakeKeyEvent(mDisplay.get(), code, True, CurrentTime);
            XTestFakeKeyEvent(mDisplay.get(), code, False, CurrentTime);
        }
        XFlush(mDisplay.get());
    }

private:
    std::unique_ptr<Display, int (*)(Display*)> mDisplay;
};

// Counts the changes of a widget's native window.
class NativeWindowChanges : public QObject
{
public:
    explicit NativeWindowChanges(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::WinIdChange ? 1 : 0;
        return false;
    }
};

class OnlineDesignsRoad : public RoadTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.isRunning() && display.hasWindowManager());
        server.setReply("/fun/artwell/app", TestHttpServer::Reply::ok(kServicePage, "text/html"));
        KRServerSettings::setSupportServerBase(server.baseUrl());
        KRWebPaneFactory::install(std::make_shared<KRWebEngineFactory>());
        RoadTest::SetUp();
        // A network interface is up.
        KRNetworkEnvironment::setAvailabilityCheck([] { return true; });
    }
    void TearDown() override
    {
        // The program's one pane ends its page with the main loop; here, before the window goes.
        delete pane;
        RoadTest::TearDown();
        KRWebPaneFactory::install(nullptr);
    }

    // The screen's colour at the middle of the widget.
    static QColor shownAtMiddleOf(QWidget* widget)
    {
        const QPoint middle = widget->mapToGlobal(widget->rect().center());
        return QGuiApplication::primaryScreen()->grabWindow(0, middle.x(), middle.y(), 1, 1).toImage().pixelColor(0, 0);
    }

    // The value of a script's expression on the shown page, once the page has answered.
    QVariant pageValue(const QString& expression)
    {
        const auto value = std::make_shared<std::optional<QVariant>>();
        qobject_cast<QWebEngineView*>(pane->view())->page()->runJavaScript(expression, [value](const QVariant& result) {
            *value = result;
        });
        waitFor([&] { return value->has_value(); }, -1);
        return value->value_or(QVariant());
    }

    TestHttpServer server;
    QPointer<KRWebEnginePane> pane;
};

}  // namespace

TEST_F(OnlineDesignsRoad, theFirstEntryShowsThePageInTheWindowItWasShownWith)
{
    KRMainWindow& window = road->window();
    ASSERT_TRUE(waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, -1));
    const WId shownWith = window.winId();
    const QPointer<QWindow> handle = window.windowHandle();
    const NativeWindowChanges changes(&window);

    auto* online = window.findChild<QPushButton*>(QStringLiteral("artwellButton"));
    ASSERT_NE(online, nullptr);
    ASSERT_TRUE(online->isVisible());
    online->click();
    ASSERT_TRUE(waitFor([&] { return (pane = window.findChild<KRWebEnginePane*>()) != nullptr; }, -1));
    ASSERT_TRUE(waitFor([&] { return pane->view() && pane->view()->isVisible(); }, -1));
    EXPECT_EQ(server.requestCount("/fun/artwell/app"), 1);
    EXPECT_FALSE(pane->isShowingMessage());
    // The engine draws the page where the pane is.
    EXPECT_TRUE(waitFor([&] { return shownAtMiddleOf(pane) == kPageColour; }, -1));

    EXPECT_EQ(window.winId(), shownWith);
    EXPECT_EQ(window.windowHandle(), handle);
    EXPECT_EQ(changes.count, 0);

    XInput input;
    ASSERT_TRUE(input.isOpen());
    const QVariantList field = pageValue("(function(){var r=document.getElementById('search').getBoundingClientRect();"
                                         "return [r.left + r.width / 2, r.top + r.height / 2];})()")
                                   .toList();
    ASSERT_EQ(field.size(), 2);
    input.click(pane->view()->mapToGlobal(QPoint(field[0].toInt(), field[1].toInt())));
    ASSERT_TRUE(waitFor([&] { return pageValue("document.activeElement.id") == QVariant("search"); }, -1));
    input.type({XK_a, XK_b, XK_c});
    EXPECT_TRUE(waitFor([&] { return pageValue("document.getElementById('search').value") == QVariant("abc"); }, -1));
    EXPECT_EQ(QApplication::activeWindow(), &window) << "the main window's own keys work over the page";
}
