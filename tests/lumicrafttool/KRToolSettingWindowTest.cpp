// The tool's settings window over simulated native printers: what each change does to the set, to
// the printer manager and to the settings file; the tool's window around it: its menu, its alerts
// and its progress window.

#include "FakeScreenGrabber.h"
#include "KRAlertController.h"
#include "KRAlertPresenter.h"
#include "KRButton.h"
#include "KRApplicationShell.h"
#include "KRApplicationShellStandIn.h"
#include "KRCustomIconButton.h"
#include "KRToolAppDelegate.h"
#include "KRToolPrintManager.h"
#include "KRToolWindow.h"
#include "KRToolPrinterManager.h"
#include "KRToolSettingCheckBoxItemViewController.h"
#include "KRToolSettingManager.h"
#include "KRToolSettingPopupItemViewController.h"
#include "KRToolSettingViewController.h"
#include "KRToolSettingWindowController.h"
#include "ManagerTestEnvironment.h"
#include "ScriptedAlertPresenter.h"
#include "TestUserFolders.h"
#include "ToolTestPrinters.h"
#include "KRLocalization.h"
#include "KRMainWindowShell.h"
#include "KRPrintIndicatorWindow.h"
#include "KRPrintIndicatorWindowController.h"
#include "KRToolMenuBar.h"
#include "KRToolProgram.h"
#include "network/KRNetworkEnvironment.h"
#include "network/KRNetworkUtils.h"
#include "network/KRServerSettings.h"
#include "WNPropertyListSerialization.h"

#include "WaitFor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include <functional>

namespace {

using Group = KRToolSettingInfo::Group;
using Item = KRToolSettingItemViewController::Item;

class KRToolSettingWindowTest : public ManagerTestEnvironment
{
protected:
    void SetUp() override
    {
        ManagerTestEnvironment::SetUp();
        KRAlertPresenter::install(alerts);
        printers.describe("a.json", kLPhotoPrinter);
        printers.describe("b.json", kPlainPrinter);
        mFacade = SimulatedPrinters::facade();
        toolPrinters = std::make_unique<KRToolPrinterManager>(*mFacade);
        settings = std::make_unique<KRToolSettingManager>(*toolPrinters, settingFile(),
                                                          LUMICRAFT_BINARY_DIR "/share/VARNEL/Lumicraft/Template/templates");
        window = std::make_unique<KRToolSettingWindowController>(*settings, *toolPrinters);
    }
    void TearDown() override
    {
        window.reset();
        settings.reset();
        toolPrinters.reset();
        // No change here may end in an alert.
        waitFor([] { return false; }, 600);
        EXPECT_TRUE(alerts->shown.isEmpty());
        KRAlertPresenter::install(nullptr);
        ManagerTestEnvironment::TearDown();
    }
    QString settingFile() const { return mFolder.filePath("com.varnel.toolsetting.plist"); }
    KRToolSettingViewController& tab(Group group) const { return *window->settingViewController(group); }

    // Chooses the pop-up entry with the title, as the user does.
    static void choose(KRToolSettingViewController& tab, int item, const QString& title)
    {
        QComboBox* popup = tab.popupRow(item)->popupButton();
        const int index = popup->findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        popup->setCurrentIndex(index);
        emit popup->activated(index);
    }
    static void click(KRToolSettingViewController& tab, int item) { tab.checkBoxRow(item)->checkBox()->click(); }
    static std::string shown(KRToolSettingViewController& tab, int item)
    {
        return tab.popupRow(item)->popupButton()->currentText().toStdString();
    }

    // A set as the file holds it now: "<queue> paper <value> quality <value> margins <flag> edit <flag>".
    std::string saved(const char* key) const
    {
        const QVariantMap set
            = WNPropertyListSerialization::propertyListWithContentsOfFile(settingFile()).toMap().value(key).toMap();
        const QVariantMap printer = set.value("PrinterInfo").toMap();
        return QStringLiteral("%1 paper %2 quality %3 margins %4 edit %5")
            .arg(printer.value("QueueName").toString(), printer.value("PaperSize").toMap().value("Value").toString(),
                 printer.value("Quality").toMap().value("Value").toString(), printer.value("Margin").toString(),
                 set.value("IsEditLumicraft").toString())
            .toStdString();
    }

    std::unique_ptr<KRToolPrinterManager> toolPrinters;
    std::unique_ptr<KRToolSettingManager> settings;
    std::unique_ptr<KRToolSettingWindowController> window;
    std::shared_ptr<ScriptedAlertPresenter> alerts = std::make_shared<ScriptedAlertPresenter>();

private:
    QTemporaryDir mFolder;
    std::unique_ptr<QorManager> mFacade;
};

TEST_F(KRToolSettingWindowTest, everyChangeIsSavedAndChoosingAPrinterKeepsTheValuesItOffers)
{
    KRToolSettingViewController& photo = tab(Group::Photo);
    ASSERT_EQ(saved("PhotoSettingInfo"), "KM70_native paper 70 quality 2 margins 0 edit false");

    // With margins the draft quality can be chosen; each change is in the file at once.
    click(photo, Item::NoMargin);
    EXPECT_EQ(saved("PhotoSettingInfo"), "KM70_native paper 70 quality 2 margins 1 edit false");
    choose(photo, Item::Quality, "Draft");
    EXPECT_EQ(saved("PhotoSettingInfo"), "KM70_native paper 70 quality 1 margins 1 edit false");
    EXPECT_EQ(shown(photo, Item::Quality), "Draft");
    EXPECT_EQ(toolPrinters->selectedPrinterInfo()->selectedPrintQuality()->value(), 1);

    // Another printer: it has neither L paper nor the photo quality, so its defaults for those.
    choose(photo, Item::Printer, "KM-30 Series (simulated)");
    EXPECT_EQ(saved("PhotoSettingInfo"), "KM30_native paper 1 quality 1 margins 1 edit false");
    EXPECT_EQ(shown(photo, Item::Printer), "KM-30 Series (simulated)");
    // Back on the first printer: the set's values stay where this printer offers them too.
    choose(photo, Item::Printer, "KM-70 Series (simulated)");
    EXPECT_EQ(saved("PhotoSettingInfo"), "KM70_native paper 1 quality 1 margins 1 edit false");
    EXPECT_EQ(shown(photo, Item::Quality), "Draft");

    // The Clip tab keeps its hand-off flag across a change of printer.
    KRToolSettingViewController& clip = tab(Group::Clip);
    click(clip, Item::ClipEdit);
    choose(clip, Item::Printer, "KM-30 Series (simulated)");
    EXPECT_EQ(saved("ClipSettingInfo"), "KM30_native paper 1 quality 1 margins 1 edit false");
    EXPECT_FALSE(clip.checkBoxRow(Item::ClipEdit)->isChecked());

    // Closing the window saves once more, with what the manager holds.
    QFile::remove(settingFile());
    window->reject();
    EXPECT_EQ(saved("ClipSettingInfo"), "KM30_native paper 1 quality 1 margins 1 edit false");
}

TEST_F(KRToolSettingWindowTest, theClipCheckBoxHidesTheOtherRowsAndIsSavedAtOnce)
{
    KRToolSettingViewController& clip = tab(Group::Clip);
    const auto printerRowsHidden = [&] {
        int hidden = 0;
        for (int item : {Item::Printer, Item::PaperSource, Item::NoMargin, Item::PaperSize, Item::FeedSource, Item::PaperType,
                         Item::Quality})
            hidden += (clip.popupRow(item) ? static_cast<QWidget*>(clip.popupRow(item)) : clip.checkBoxRow(item))->isHidden();
        return hidden;
    };
    // A new Clip set hands clips over: its check box alone.
    EXPECT_TRUE(clip.checkBoxRow(Item::ClipEdit)->isChecked());
    EXPECT_EQ(printerRowsHidden(), 7);
    EXPECT_FALSE(clip.checkBoxRow(Item::ClipEdit)->isHidden());

    click(clip, Item::ClipEdit);
    EXPECT_EQ(printerRowsHidden(), 0);
    EXPECT_TRUE(saved("ClipSettingInfo").ends_with("edit false"));
    EXPECT_FALSE(settings->clipSettingInfo().isEditLumicraft());

    click(clip, Item::ClipEdit);
    EXPECT_EQ(printerRowsHidden(), 7);
    EXPECT_TRUE(saved("ClipSettingInfo").ends_with("edit true"));
}

TEST_F(KRToolSettingWindowTest, aSingleChoiceIsADisabledPopupAndBorderlessNeedsAPrinterThatChoosesMargins)
{
    KRToolSettingViewController& photo = tab(Group::Photo);
    struct Case
    {
        const char* printer;
        bool borderlessEnabled;
        bool borderlessChecked;
        int paperSizes;
        const char* paperSize;
    };
    // The tool offers the built-in clip design's sizes that the printer has (L, KG, A4 and Letter
    // of the photo printer).
    const Case cases[] = {
        {"KM-70 Series (simulated)", true, true, 4, "L"},
        {"KM-30 Series (simulated)", false, false, 2, "A4"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.printer);
        choose(photo, Item::Printer, test.printer);
        QComboBox* source = photo.popupRow(Item::PaperSource)->popupButton();
        EXPECT_EQ(source->count(), 1);
        EXPECT_FALSE(source->isEnabled());
        QComboBox* size = photo.popupRow(Item::PaperSize)->popupButton();
        EXPECT_EQ(size->count(), test.paperSizes);
        EXPECT_EQ(size->currentText().toStdString(), test.paperSize);
        EXPECT_TRUE(size->isEnabled());
        EXPECT_EQ(photo.checkBoxRow(Item::NoMargin)->isEnabled(), test.borderlessEnabled);
        EXPECT_EQ(photo.checkBoxRow(Item::NoMargin)->isChecked(), test.borderlessChecked);
    }
    // The Document tab has no borderless row.
    EXPECT_EQ(tab(Group::Document).checkBoxRow(Item::NoMargin), nullptr);
}

// Without any printer the tool warns and stays: its window and settings are still there.
TEST(KRToolAppDelegate, withoutAPrinterTheToolWarnsAndKeepsRunning)
{
    const TestUserFolders userFolders;
    SimulatedPrinters noPrinters;
    const auto alerts = std::make_shared<ScriptedAlertPresenter>();
    const auto shell = std::make_shared<KRApplicationShellStandIn>();
    KRAlertPresenter::install(alerts);
    KRApplicationShell::install(shell);
    QTemporaryDir folder;
    {
        const std::unique_ptr<QorManager> facade = SimulatedPrinters::facade();
        KRToolPrinterManager printers(*facade);
        KRToolSettingManager settings(printers, folder.filePath("toolsetting.plist"), folder.filePath("templates"));
        KRToolPrintManager printManager(printers, settings);
        KRToolAppDelegate delegate(printManager, settings, printers, nullptr, std::make_unique<FakeScreenGrabber>());
        delegate.applicationDidFinishLaunching(false);
        ASSERT_TRUE(waitFor([&] { return !alerts->shown.isEmpty(); }));
        EXPECT_EQ(alerts->shown.first().messageText, KRLocalizedString(QStringLiteral("error_no_printer_driver")));
        waitFor([] { return false; }, 300);
        EXPECT_EQ(shell->terminateCount(), 0);
        EXPECT_TRUE(delegate.window().isVisible());
        EXPECT_TRUE(delegate.window().settingButton()->isEnabled());
    }
    KRApplicationShell::install(nullptr);
    KRAlertPresenter::install(nullptr);
}

// The tool under its own name, as its program starts it: the window, its alerts and its menu;
// Preferences runs the settings window with the commands off, and a dropped folder is named.
TEST(KRToolAppDelegate, theToolsMenuAlertsAndDroppedFoldersSpeakAsTheTool)
{
    const TestUserFolders userFolders;
    SimulatedPrinters noPrinters;
    const auto alerts = std::make_shared<ScriptedAlertPresenter>();
    KRAlertPresenter::install(alerts);
    KRToolProgram::nameProgram();
    bool networkUp = false;
    KRNetworkEnvironment::setAvailabilityCheck([&] { return networkUp; });
    QTemporaryDir folder;
    {
        const std::unique_ptr<QorManager> facade = SimulatedPrinters::facade();
        KRToolPrinterManager printers(*facade);
        KRToolSettingManager settings(printers, folder.filePath("toolsetting.plist"), folder.filePath("templates"));
        KRToolPrintManager printManager(printers, settings);
        KRToolAppDelegate delegate(printManager, settings, printers, nullptr, std::make_unique<FakeScreenGrabber>());
        KRApplicationShell::install(std::make_shared<KRMainWindowShell>(&delegate.window()));
        delegate.applicationDidFinishLaunching(false);
        const QString toolName = KRLocalizedString(QStringLiteral("tool_app_full_name"));
        ASSERT_TRUE(waitFor([&] { return !alerts->shown.isEmpty(); }));
        EXPECT_EQ(alerts->shown.first().windowTitle, toolName);
        EXPECT_EQ(delegate.window().windowTitle(), toolName);

        // The menu, with the usual shortcuts; help is there with no network at all.
        KRToolMenuBar& menu = *delegate.window().menuBar();
        EXPECT_EQ(menu.preferencesItem()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
        EXPECT_EQ(menu.quitItem()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        EXPECT_EQ(menu.helpItem()->shortcut(), QKeySequence(Qt::Key_F1));
        EXPECT_EQ(menu.helpItem()->text(), KRLocalizedString(QStringLiteral("menu_show_help")).replace("%@", toolName));
        EXPECT_TRUE(menu.helpItem()->isEnabled());
        EXPECT_TRUE(delegate.window().helpButton()->isEnabled());

        // Help that cannot be reached says so, from the button and the menu, and opens nothing:
        // with no network, and from a support server that does not answer.
        const QString savedSupport = KRServerSettings::supportServerBase();
        KRServerSettings::setSupportServerBase(QStringLiteral("http://127.0.0.1:1"));
        QList<QUrl> opened;
        KRNetworkUtils::setBrowserOpener([&opened](const QUrl& url) { opened << url; });
        const std::function<void()> askForHelp[]
            = {[&] { delegate.window().helpButton()->click(); }, [&] { menu.helpItem()->trigger(); }};
        for (const bool online : {false, true}) {
            for (const auto& ask : askForHelp) {
                SCOPED_TRACE(online);
                networkUp = online;
                const qsizetype before = alerts->shown.size();
                ask();
                ASSERT_TRUE(waitFor([&] { return alerts->shown.size() > before; }, 30000));
                EXPECT_EQ(alerts->shown.last().messageText, KRLocalizedString(QStringLiteral("alert_help_unreachable")));
            }
        }
        EXPECT_TRUE(opened.isEmpty());
        KRNetworkUtils::setBrowserOpener({});
        KRServerSettings::setSupportServerBase(savedSupport);

        // Preferences opens the settings window; nothing else starts behind it.
        bool settingsShown = false;
        bool dropOff = false;
        QTimer::singleShot(0, [&] {
            settingsShown = delegate.settingWindowController().isVisible();
            dropOff = !delegate.window().dropButton()->isEnabled() && !menu.preferencesItem()->isEnabled();
            delegate.settingWindowController().reject();
        });
        menu.preferencesItem()->trigger();
        EXPECT_TRUE(settingsShown);
        EXPECT_TRUE(dropOff);
        EXPECT_TRUE(menu.preferencesItem()->isEnabled());

        // A dropped folder is named; the photo beside it goes on to print.
        const qsizetype before = alerts->shown.size();
        ASSERT_TRUE(QDir(folder.path()).mkdir("Holiday photos"));
        delegate.didDropedItems({folder.filePath("Holiday photos")});
        ASSERT_TRUE(waitFor([&] { return alerts->shown.size() > before; }));
        const KRAlert& folderAlert = alerts->shown.at(before);
        EXPECT_EQ(folderAlert.windowTitle, toolName);
        EXPECT_EQ(folderAlert.messageText, KRLocalizedString(QStringLiteral("tool_drop_folder_title")));
        EXPECT_TRUE(folderAlert.informativeText.contains("Holiday photos")) << folderAlert.informativeText.toStdString();
        EXPECT_FALSE(printManager.isPrinting());
    }
    KRNetworkEnvironment::setAvailabilityCheck({});
    KRAlertController::setWindowTitleKey(QStringLiteral("app_full_name"));
    QGuiApplication::setApplicationDisplayName(QString());
    KRApplicationShell::install(nullptr);
    KRAlertPresenter::install(nullptr);
}

// The progress window of a job set stands in the middle of the screen while the tool's window is
// hidden, and its last state has no button.
TEST(KRPrintIndicatorWindowController, centredOnTheScreenUnderAHiddenToolWindowAndEndingWithoutAButton)
{
    QWidget toolWindow;
    toolWindow.setGeometry(40, 40, 340, 92);
    KRApplicationShell::install(std::make_shared<KRMainWindowShell>(&toolWindow));
    {
        KRPrintIndicatorWindowController progress;
        progress.showIndicatorWindow();
        QDialog* window = progress.window()->window();
        ASSERT_TRUE(window->isVisible());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Within the rounding of the halves.
        EXPECT_LE((window->geometry().center() - screen.center()).manhattanLength(), 4)
            << window->geometry().x() << "," << window->geometry().y();
        EXPECT_TRUE(progress.window()->cancelButton()->isVisible());
        progress.startProgressWithMaxValue(3);
        progress.incrementIndicatorWithValue(3);
        progress.completeProgress();
        ASSERT_TRUE(waitFor([&] { return progress.window()->checkmark()->isVisible(); }));
        EXPECT_FALSE(progress.window()->cancelButton()->isVisible());
        progress.closeIndicatorWindow();

        // Over a shown tool window it stands over that window, and the next set has its button again.
        toolWindow.show();
        progress.showIndicatorWindow();
        window = progress.window()->window();
        EXPECT_LE(std::abs(window->geometry().center().x() - toolWindow.frameGeometry().center().x()), 2);
        EXPECT_TRUE(progress.window()->cancelButton()->isVisible());
        EXPECT_TRUE(progress.window()->cancelButton()->isEnabled());
        progress.closeIndicatorWindow();
    }
    KRApplicationShell::install(nullptr);
}

// While its set runs, the Cancel button, Escape and closing the window each ask once for the set to
// be cancelled, and the window goes; the tool's window stays usable meanwhile. Closing a completed
// set's window cancels nothing.
TEST(KRPrintIndicatorWindowController, theButtonEscapeAndClosingCancelARunningSetOnce)
{
    QWidget toolWindow;
    KRApplicationShell::install(std::make_shared<KRMainWindowShell>(&toolWindow));
    toolWindow.show();
    const std::function<void(QDialog&, KRButton&)> ways[] = {
        [](QDialog&, KRButton& button) { button.click(); },
        [](QDialog& window, KRButton&) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &escape);
        },
        [](QDialog& window, KRButton&) { window.close(); },
    };
    {
        KRPrintIndicatorWindowController progress;
        int cancels = 0;
        QObject::connect(&progress, &KRPrintIndicatorWindowController::cancelRequested, [&] { ++cancels; });
        for (size_t way = 0; way < std::size(ways); ++way) {
            SCOPED_TRACE(way);
            cancels = 0;
            progress.showIndicatorWindow();
            QDialog& window = *progress.window()->window();
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            ways[way](window, *progress.window()->cancelButton());
            EXPECT_EQ(cancels, 1);
            EXPECT_FALSE(window.isVisible());
            progress.cancel();
            EXPECT_EQ(cancels, 1);
        }
        cancels = 0;
        progress.showIndicatorWindow();
        progress.completeProgress();
        ASSERT_TRUE(waitFor([&] { return progress.window()->checkmark()->isVisible(); }));
        progress.window()->window()->close();
        progress.cancel();
        EXPECT_EQ(cancels, 0);
    }
    KRApplicationShell::install(nullptr);
}

}  // namespace
