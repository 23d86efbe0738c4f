// The web engine's pane in the real main window, as a new user meets the purpose page's online
// designs with a network (the service page served on the loopback). On an X display with a window
// manager: the first entry starts the engine and shows the page inside the window, which keeps the
// native window it was shown with; a click on the page's field and keys typed through the X server
// reach the page, and the main window stays the active window; leaving for a group of purposes
// and coming back shows the page filling the pane; after the window is minimised and restored the
// keys still reach the page. A start that goes straight to the edit page with online designs
// remembered shows no window but the main window, and Quit leaves none. Under Wayland (weston,
// headless) the compositor's own screenshot shows the page filling the pane.

#include "KRConfig.h"
#include "KRDeveloperLaunch.h"
#include "KRPurposeSelectionPageViewController.h"
#include "network/KRServerSettings.h"
#include "KRWebEngineFactory.h"
#include "KRWebEnginePane.h"
#include "RoadTest.h"
#include "TestHttpServer.h"

#include <QDirIterator>
#include <QFileDialog>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// After Qt's headers: Xlib's macros would break them.
#include "WestonDisplay.h"
#include "XvfbDisplay.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// The test below that runs under Wayland starts this program again, on the compositor it started,
// with this set.
constexpr char kWaylandChild[] = "LUMICRAFT_WEBPANE_WAYLAND_CHILD";
bool isWaylandChild()
{
    return qEnvironmentVariableIsSet(kWaylandChild);
}

// Before main: the display the program's application opens on (an X display of its own, except in
// the child that runs under Wayland), and what the web engine needs of the program.
const std::unique_ptr<XvfbDisplay> display = isWaylandChild() ? nullptr : std::make_unique<XvfbDisplay>("1280x1000x24");
#ifdef WEBPANE_WINDOWS_WITHOUT_OPENGL
// Sanitized: the windows are drawn without OpenGL, as the pane's page is drawn in any case. The
// system's OpenGL driver, once loaded, keeps blocks that the leak check at the process's end reports
// as lost, since the driver is unloaded by then.
[[maybe_unused]] const bool withoutOpenGL
    = (setenv("QT_XCB_GL_INTEGRATION", "none", 1), setenv("QT_WAYLAND_DISABLE_HW_INTEGRATION", "1", 1), true);
#endif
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

// Tells of the first paint of a widget.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget* widget, std::function<void()> painted)
        : mPainted(std::move(painted))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && mPainted) {
            watched->removeEventFilter(this);
            std::exchange(mPainted, nullptr)();
        }
        return false;
    }

private:
    std::function<void()> mPainted;
};

class OnlineDesignsRoad : public RoadTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(isWaylandChild() || (display && display->isRunning() && display->hasWindowManager()));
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
        // The next road starts as a new user's: nothing remembered of online designs.
        KRConfig::setSelectedCategoryGroupKey(std::nullopt);
        KRNavigationServices::shared().setIsWebViewLoated(false);
    }

    // Clicks the purpose page's online designs and waits until the service page has loaded (its
    // request count reaching requests) and the pane shows it.
    bool enterOnlineDesigns(int requests)
    {
        auto* page = road->page<KRPurposeSelectionPageViewController>();
        auto* online = page ? page->findChild<QPushButton*>(QStringLiteral("artwellButton")) : nullptr;
        // The main window shows after the start-up's splash.
        if (!online || !waitFor([&] { return online->isVisible(); }, 20000)) {
            ADD_FAILURE() << "no online designs button on the purpose page";
            return false;
        }
        online->click();
        if (!waitFor([&] { return (pane = road->window().findChild<KRWebEnginePane*>()) != nullptr; }, 20000)) {
            ADD_FAILURE() << "no web pane made";
            return false;
        }
        if (!waitFor([&] { return server.requestCount("/fun/artwell/app") == requests; }, 60000)) {
            ADD_FAILURE() << "the service page was not asked for";
            return false;
        }
        if (!waitFor([&] { return pane->view() && pane->view()->isVisible() && pageIsLoaded(); }, 60000)) {
            ADD_FAILURE() << "the pane did not show the loaded page";
            return false;
        }
        return true;
    }
    // Chooses the purpose page's first group of purposes.
    bool chooseFirstGroup()
    {
        auto* page = road->page<KRPurposeSelectionPageViewController>();
        if (!page || !MainWindowRoad::clickItem(page->groupCollectionViewComtroller(), 0))
            return false;
        return waitFor([&] { return page->currentMenuType() == KRPurposeSelectionPageViewController::MenuCategory; });
    }

    // The screen's colour at that point of the widget (an X display only).
    static QColor shownAt(QWidget* widget, QPoint point)
    {
        const QPoint global = widget->mapToGlobal(point);
        return QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
    }
    // The page's colour shows at the middle and at each corner of the pane (an X display only).
    bool screenShowsThePageFillingThePane() const
    {
        const QRect inside = pane->rect().adjusted(3, 3, -3, -3);
        for (const QPoint point : {inside.center(), inside.topRight(), inside.bottomLeft(), inside.bottomRight()}) {
            if (shownAt(pane, point) != kPageColour)
                return false;
        }
        return true;
    }

    // The value of a script's expression on the shown page, once the page has answered.
    QVariant pageValue(const QString& expression)
    {
        const auto value = std::make_shared<std::optional<QVariant>>();
        qobject_cast<QWebEngineView*>(pane->view())->page()->runJavaScript(expression, [value](const QVariant& result) {
            *value = result;
        });
        EXPECT_TRUE(waitFor([&] { return value->has_value(); }, 30000))
            << "the page did not answer " << expression.toStdString();
        return value->value_or(QVariant());
    }
    bool pageIsLoaded() { return pageValue("document.getElementById('search') !== null") == QVariant(true); }
    // Clicks the page's field through the X server and waits until the page has it focused.
    bool clickThePageField(XInput& input)
    {
        const QVariantList field = pageValue("(function(){var r=document.getElementById('search').getBoundingClientRect();"
                                             "return [r.left + r.width / 2, r.top + r.height / 2];})()")
                                       .toList();
        if (field.size() != 2)
            return false;
        input.click(pane->view()->mapToGlobal(QPoint(field[0].toInt(), field[1].toInt())));
        return waitFor([&] { return pageValue("document.activeElement.id") == QVariant("search"); }, 20000);
    }
    bool fieldHolds(const char* text)
    {
        return waitFor([&] { return pageValue("document.getElementById('search').value") == QVariant(text); }, 20000);
    }

    TestHttpServer server;
    QPointer<KRWebEnginePane> pane;
};

}  // namespace

TEST_F(OnlineDesignsRoad, theFirstEntryShowsThePageInTheWindowItWasShownWith)
{
    KRMainWindow& window = road->window();
    ASSERT_TRUE(waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 20000));
    const WId shownWith = window.winId();
    const QPointer<QWindow> handle = window.windowHandle();
    const NativeWindowChanges changes(&window);

    ASSERT_TRUE(enterOnlineDesigns(1));
    EXPECT_FALSE(pane->isShowingMessage());
    // The engine draws the page where the pane is, all of it.
    EXPECT_TRUE(waitFor([&] { return screenShowsThePageFillingThePane(); }, 20000));

    EXPECT_EQ(window.winId(), shownWith);
    EXPECT_EQ(window.windowHandle(), handle);
    EXPECT_EQ(changes.count, 0);

    XInput input;
    ASSERT_TRUE(input.isOpen());
    ASSERT_TRUE(clickThePageField(input));
    input.type({XK_a, XK_b, XK_c});
    EXPECT_TRUE(fieldHolds("abc"));
    EXPECT_EQ(QApplication::activeWindow(), &window) << "the main window's own keys work over the page";
}

TEST_F(OnlineDesignsRoad, leavingAndComingBackShowsThePageFillingThePane)
{
    ASSERT_TRUE(enterOnlineDesigns(1));
    ASSERT_TRUE(waitFor([&] { return screenShowsThePageFillingThePane(); }, 20000));
    ASSERT_TRUE(chooseFirstGroup());
    // The online designs button loads the service page again.
    ASSERT_TRUE(enterOnlineDesigns(2));
    EXPECT_EQ(pane->view()->size(), pane->size());
    EXPECT_TRUE(waitFor([&] { return screenShowsThePageFillingThePane(); }, 20000)) << "the page does not fill the pane";
}

TEST_F(OnlineDesignsRoad, keysReachThePageAfterTheWindowIsMinimisedAndRestored)
{
    KRMainWindow& window = road->window();
    ASSERT_TRUE(enterOnlineDesigns(1));
    XInput input;
    ASSERT_TRUE(input.isOpen());
    ASSERT_TRUE(clickThePageField(input));
    input.type({XK_a});
    ASSERT_TRUE(fieldHolds("a"));

    window.showMinimized();
    ASSERT_TRUE(waitFor([&] { return !window.windowHandle()->isExposed(); }, 20000)) << "the window was not minimised";
    window.showNormal();
    window.activateWindow();
    ASSERT_TRUE(waitFor([&] { return window.windowHandle()->isExposed() && QApplication::activeWindow() == &window; }, 20000))
        << "the window was not restored and active";
    input.type({XK_b});
    EXPECT_TRUE(fieldHolds("ab")) << "the keys typed after the restore did not reach the page";
    EXPECT_TRUE(waitFor([&] { return screenShowsThePageFillingThePane(); }, 20000));
}

TEST_F(OnlineDesignsRoad, theEditPageTakingOverOnlineDesignsShowsOneWindowAndQuitEndsIt)
{
    // As a start with a design to open after a run that ended on online designs: the purpose page
    // goes to online designs, and the edit page takes its place before the service page loads.
    auto* page = road->page<KRPurposeSelectionPageViewController>();
    ASSERT_NE(page, nullptr);
    page->findChild<QPushButton*>(QStringLiteral("artwellButton"))->click();
    ASSERT_NE(pane = road->window().findChild<KRWebEnginePane*>(), nullptr);
    QDirIterator designs(QStringLiteral(LUMICRAFT_SHARE_DIR), {QStringLiteral("IP_PHOTO_002.lcpx")}, QDir::Files,
                         QDirIterator::Subdirectories);
    ASSERT_TRUE(designs.hasNext());
    ASSERT_TRUE(KRDeveloperLaunch::openDesign(designs.next()))
        << (road->alerts->shown.isEmpty() ? QString() : road->alerts->shown.last().messageText).toStdString();
    ASSERT_NE(road->shownEditPage(), nullptr);
    // The file dialog for the photos the design opens with, left unanswered.
    const auto shownFileDialog = [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
                return dialog;
        }
        return static_cast<QFileDialog*>(nullptr);
    };
    ASSERT_TRUE(waitFor([&] { return shownFileDialog() != nullptr; }, 20000)) << "no photo selection";
    shownFileDialog()->reject();
    ASSERT_TRUE(waitFor([] { return KRApplicationShell::sharedManager().modalStatus() == 0; }, 20000));

    const auto otherShownWindows = [&] {
        QStringList shown;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget != &road->window())
                shown << QString::fromLatin1(widget->metaObject()->className());
        }
        return shown;
    };
    // The purpose page's service page would have loaded 0.1 s after its blank page: ten times that.
    EXPECT_FALSE(waitFor([&] { return !otherShownWindows().isEmpty(); }, 1000)) << otherShownWindows().join(", ").toStdString();
    EXPECT_FALSE(pane->isVisible());

    // The program ends once no window of it is shown (as the toolkit decides after a window closes).
    road->delegate().menuItemActionQuit();
    EXPECT_TRUE(waitFor([&] { return !road->window().isVisible() && otherShownWindows().isEmpty(); }, 20000))
        << "windows still shown after Quit: " << otherShownWindows().join(", ").toStdString();
}

// As at a start that reopens on online designs: the pane's window is shown and the page asked for
// before that window has drawn itself. The engine's start (which holds the main thread for a
// moment) waits until the window has drawn, so it never shows black meanwhile.
TEST(OnlineDesignsStart, theEngineStartsOnceTheWindowHasDrawnItself)
{
    TestHttpServer server;
    server.setReply("/page", TestHttpServer::Reply::ok(kServicePage, "text/html"));
    // Alerts answered without a screen.
    KRAlertPresenter::install(std::make_shared<ScriptedAlertPresenter>());
    KRWebEngineFactory factory;
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    const QPointer<KRWebEnginePane> pane = static_cast<KRWebEnginePane*>(factory.create(&window));
    ASSERT_NE(pane, nullptr);
    column->addWidget(pane);
    window.resize(800, 600);
    std::optional<bool> viewAtFirstPaint;
    FirstPaint firstPaint(&window, [&] { viewAtFirstPaint = pane->view() != nullptr; });
    std::optional<bool> loaded;
    QObject::connect(pane, &KRWebPane::loadFinished, [&loaded](bool ok) { loaded = ok; });

    window.show();
    ASSERT_FALSE(window.windowHandle()->isExposed());
    pane->load(server.url("/page"));
    EXPECT_EQ(pane->view(), nullptr) << "the engine started before the window drew itself";
    ASSERT_TRUE(waitFor([&] { return loaded.has_value(); }, 60000)) << "the page did not load";
    EXPECT_TRUE(*loaded);
    ASSERT_TRUE(viewAtFirstPaint.has_value());
    EXPECT_FALSE(*viewAtFirstPaint);
    KRAlertPresenter::install(nullptr);
}

// Under Wayland: run by the test after it, in a program of its own on the compositor that test
// started; it does nothing otherwise.
class OnlineDesignsOnWaylandChild : public OnlineDesignsRoad
{
protected:
    void SetUp() override
    {
        if (!isWaylandChild())
            GTEST_SKIP() << "runs only as a child of OnlineDesignsOnWayland.theCompositorShowsThePageFillingThePane";
        OnlineDesignsRoad::SetUp();
    }
};

TEST_F(OnlineDesignsOnWaylandChild, child)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    KRMainWindow& window = road->window();
    ASSERT_TRUE(waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 20000));
    const QPointer<QWindow> handle = window.windowHandle();
    const NativeWindowChanges changes(&window);
    ASSERT_TRUE(enterOnlineDesigns(1));
    EXPECT_EQ(window.windowHandle(), handle);
    EXPECT_EQ(changes.count, 0);

    // The compositor's picture of its screen: the page's colour fills a rectangle of the pane's size
    // (a client does not know where its window is on a Wayland screen), and nothing else shows it.
    // The loaded page reaches the screen once the engine has drawn it and the compositor has taken
    // the frame, so pictures are taken until it shows there, for at most 30 s.
    QString error;
    QRect bounds;
    qint64 count = 0;
    const bool shown = waitFor(
        [&] {
            const QImage screen = WestonDisplay::screenshot(&error);
            bounds = QRect();
            count = 0;
            for (int y = 0; y < screen.height(); ++y) {
                for (int x = 0; x < screen.width(); ++x) {
                    if (screen.pixelColor(x, y) == kPageColour) {
                        bounds |= QRect(x, y, 1, 1);
                        ++count;
                    }
                }
            }
            return screen.isNull() || bounds.size() == pane->size();
        },
        30000);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(shown) << "the compositor's pictures never showed the page filling the pane";
    EXPECT_EQ(bounds.size(), pane->size()) << "the page's colour on the screen: " << count << " pixels";
    EXPECT_GE(count, qint64(bounds.width()) * bounds.height() * 9 / 10);
}

TEST(OnlineDesignsOnWayland, theCompositorShowsThePageFillingThePane)
{
    if (isWaylandChild())
        GTEST_SKIP() << "the child itself";
    const WestonDisplay weston;
    ASSERT_TRUE(weston.isRunning()) << weston.errorString().toStdString();
    QProcess child;
    QProcessEnvironment environment = weston.clientEnvironment();
    environment.insert(QString::fromLatin1(kWaylandChild), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=OnlineDesignsOnWaylandChild.child")});
    ASSERT_TRUE(child.waitForFinished(240000)) << "the program under Wayland did not end";
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
