#include "KRBaseWindow.h"

#include "KRApplicationShellStandIn.h"
#include "KRBaseWindowController.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

class KRBaseWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        shell = std::make_shared<KRApplicationShellStandIn>();
        KRApplicationShell::install(shell);
        shell->mainWindow()->show();
        // Both handlers read consume at the time of the event, so a test can change it between two
        // keys.
        shell->keyDownHandler = [this](const KRKeyEvent& event) {
            downTypes.append(event.type());
            return consume;
        };
        shell->keyUpHandler = [this](const KRKeyEvent& event) {
            upTypes.append(event.type());
            return consume;
        };
        window.show();
    }
    void TearDown() override { KRApplicationShell::install(nullptr); }

    void press(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
        QCoreApplication::sendEvent(&window, &event);
    }
    void release(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false)
    {
        QKeyEvent event(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
        QCoreApplication::sendEvent(&window, &event);
    }

    std::shared_ptr<KRApplicationShellStandIn> shell;
    KRBaseWindow window;
    bool consume = true;
    QList<unsigned> downTypes;
    QList<unsigned> upTypes;
};

}  // namespace

TEST_F(KRBaseWindowTest, keysGoToTheShellFirstAndToTheWindowOnlyWhenNotConsumed)
{
    press(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(downTypes, QList<unsigned>({KRKeyTypeEscape}));
    EXPECT_TRUE(window.isVisible()) << "a consumed Escape does not close the window";

    consume = false;
    press(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(window.isVisible()) << "an Escape the page does not want closes the window";
}

// Replays how a held key arrives: one real press, two repeated release and press pairs, then the
// real release. That makes three presses but one release for the shell.
TEST_F(KRBaseWindowTest, heldKeyIsOnePressAndOneRelease)
{
    press(Qt::Key_Right, Qt::NoModifier);
    release(Qt::Key_Right, Qt::NoModifier, true);
    press(Qt::Key_Right, Qt::NoModifier, true);
    release(Qt::Key_Right, Qt::NoModifier, true);
    press(Qt::Key_Right, Qt::NoModifier, true);
    release(Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(upTypes, QList<unsigned>({KRKeyTypeRight}));
    EXPECT_EQ(downTypes.size(), 3) << "repeated presses still move, as on the original";
}

TEST_F(KRBaseWindowTest, pressesSkipTheShellWhileASheetIsAttached)
{
    KRBaseWindowController sheet;
    sheet.beginModalSheet([](KRModalResponse) {});
    // Ctrl+Z is pressed and let go while the sheet is attached, so just its release may be
    // recorded, as the undo type.
    press(Qt::Key_Z, Qt::ControlModifier);
    release(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(downTypes.isEmpty());
    EXPECT_EQ(upTypes, QList<unsigned>({KRKeyTypeUndo}));
    sheet.endModalSheet(KRModalResponse::cancel);
}

TEST_F(KRBaseWindowTest, titleKeyAndNamedInterfaces)
{
    KRBaseWindow titled;
    titled.setLocalizable(QStringLiteral("app_full_name"));
    titled.awakeFromNib();
    EXPECT_EQ(titled.windowTitle(), QStringLiteral("Lumicraft"));

    // The name registered must equal the class name, since instanceForXib() is given the type
    // alone. An unregistered name gives null, and a window that is made belongs to the caller.
    KRBaseWindow::registerNib(QStringLiteral("KRBaseWindow"), [] { return new KRBaseWindow; });
    std::unique_ptr<KRBaseWindow> made(KRBaseWindow::instanceForXib<KRBaseWindow>());
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(KRBaseWindow::instanceForNibName(QStringLiteral("NoSuchInterface")), nullptr);
}
