#include "KRAlertController.h"
#include "KRApplicationShell.h"
#include "KRApplicationShellStandIn.h"
#include "KRButton.h"
#include "KRLabel.h"
#include "KRPrintAnalytics.h"
#include "KRPrintAnalyticsRecorder.h"
#include "KRTemplateInfo.h"
#include "ManagerTestEnvironment.h"
#include "ScriptedAlertPresenter.h"
#include "ViewNode.h"
#include "WaitFor.h"
#include "widgets/KRTestPrintPages.h"
#include "widgets/KRTestPrintWindowController.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

namespace {

// Pages of fixed size whose views count how often they were made.
struct Pages : KRTestPrintPages
{
    int pageCount() const override { return count; }
    std::shared_ptr<ViewNode> testPrintView(int index) override
    {
        ++viewsMade;
        auto view = std::make_shared<ViewNode>();
        // The page at index 0 is taller than the others, so that a test can tell from a frame's
        // height which page it holds.
        view->setFrame(QRectF(0, 0, 1000, index == 0 ? 600 : 500));
        return view;
    }
    std::shared_ptr<KRTemplateInfo> pageTemplate(int) override { return std::make_shared<KRTemplateInfo>(); }
    QString printJobName() const override { return QStringLiteral("Label"); }

    int count = 1;
    int viewsMade = 0;
};

class KRTestPrintWindowTest : public ManagerTestEnvironment
{
protected:
    void SetUp() override
    {
        ManagerTestEnvironment::SetUp();
        KRApplicationShell::install(shell);
        KRAlertPresenter::install(alerts);
        KRPrintAnalytics::install(analytics);
        printers.describe("1_photo.json", kPhotoPrinter);
        start();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // selected printer without checking for null.
        ASSERT_TRUE(manager->selectPrinterWithName(QStringLiteral("KM50_native"), false));
        manager->selectDiscLabelMode(true);
        manager->selectMediaType(132);
    }
    void TearDown() override
    {
        // The default locale belongs to the whole process and one test changes it, so it is reset
        // here before it can reach the next test.
        QLocale::setDefault(QLocale::c());
        KRPrintAnalytics::install(nullptr);
        KRAlertPresenter::install(nullptr);
        KRApplicationShell::install(nullptr);
        ManagerTestEnvironment::TearDown();
    }
    // processEvents() handles what is pending and returns without waiting. Repeating it lets work
    // that was queued during one pass run in the next.
    static void settle()
    {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }
    bool inDiscMode() const { return manager->selectedPrinterInfo()->diskModeStatus() == KRPrinterInfo::kDiskModeOn; }
    int64_t selectedMedia() const { return manager->selectedPrinterInfo()->selectedMediaType()->value(); }

    std::shared_ptr<KRApplicationShellStandIn> shell = std::make_shared<KRApplicationShellStandIn>();
    std::shared_ptr<ScriptedAlertPresenter> alerts = std::make_shared<ScriptedAlertPresenter>();
    std::shared_ptr<KRPrintAnalyticsRecorder> analytics = std::make_shared<KRPrintAnalyticsRecorder>();
    Pages pages;
};

}  // namespace

TEST_F(KRTestPrintWindowTest, theTestMediaFollowsTheEarlierDiscMedia)
{
    // The mapping does not keep its own result: 127 gives 98, but 98 gives 0. It therefore has to
    // be applied to the earlier disc media, not to a media it has already chosen.
    const struct
    {
        int64_t earlier;
        int64_t test;
    } rows[] = {{127, 98}, {128, 98}, {132, 0}, {0, 0}, {98, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(KRTestPrintWindowController::plainPaperIDForMedia(row.earlier), row.test) << row.earlier;
}

// An American locale gets Letter, any other A4; the window leaves disc mode and names the test's
// media, feed and quality.
TEST_F(KRTestPrintWindowTest, opensOutsideDiscModeWithThePaperOfTheLocale)
{
    for (const char* locale : {"en_US", "ja_JP", "en_GB", "pt_BR"}) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        // Opening the window leaves disc mode, so each locale sets the mode and the media again to
        // start from the same state.
        manager->selectDiscLabelMode(true);
        manager->selectMediaType(132);
        KRTestPrintWindowController window(pages, *manager);
        window.window();
        EXPECT_EQ(window.previousMediaType(), 132);
        EXPECT_FALSE(inDiscMode());
        EXPECT_EQ(window.paperSizePopup()->count(), 2);
        EXPECT_TRUE(window.paperSizePopup()->isEnabled());
        // The choice goes by the Americas and not by the United States alone: pt_BR expects size 4
        // just as en_US does, while ja_JP and en_GB expect 1.
        const bool american = QByteArray(locale) == "en_US" || QByteArray(locale) == "pt_BR";
        EXPECT_EQ(window.selectedPaperSizeId(), american ? 4 : 1);
        EXPECT_EQ(manager->selectedPrinterInfo()->selectedPaperSize()->value(), american ? 4 : 1);
        EXPECT_EQ(window.mediaTypeLabel()->text(), "Plain paper");
        EXPECT_EQ(window.qualityLabel()->text(), manager->selectedPrinterInfo()->selectedPrintQuality()->displayName());
        EXPECT_FALSE(window.feedSourceLabel()->text().isEmpty());
    }
}

// Only the preview of the size chosen last is built; printing waits for it.
TEST_F(KRTestPrintWindowTest, thePreviewOfTheLastChosenSizeIsTheOnePrinted)
{
    pages.count = 2;
    KRTestPrintWindowController window(pages, *manager);
    window.window();
    EXPECT_FALSE(window.isPreviewReady());
    EXPECT_FALSE(window.printButton()->isEnabled());
    // No events are processed between opening the window and the second choice, so the requests
    // pile up. Building a preview for the opening and for both choices would make 3 x 2 = 6 views
    // instead of 2.
    window.paperSizePopup()->setCurrentIndex(1);
    window.paperSizeDidSelect();
    window.paperSizePopup()->setCurrentIndex(0);
    window.paperSizeDidSelect();
    settle();
    EXPECT_EQ(pages.viewsMade, 2);  // one preview of two pages, for the last choice only
    ASSERT_TRUE(window.isPreviewReady());
    EXPECT_TRUE(window.printButton()->isEnabled());
    EXPECT_EQ(manager->selectedPrinterInfo()->selectedPaperSize()->value(), window.selectedPaperSizeId());
    const auto view = window.printView();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->subviews().size(), 1);
    // The height of 500 marks this as the second page. Its offset of 300 is half of the first
    // page's 600; half of its own height would give 250, so the two cannot be confused.
    EXPECT_EQ(view->subviews().front()->frame(), QRectF(0, 300, 1000, 500));
    EXPECT_FALSE(window.previewImage()->pixmap().isNull());
}

TEST_F(KRTestPrintWindowTest, cancelPutsDiscModeAndTheEarlierMediaBackWithoutAPrint)
{
    KRTestPrintWindowController window(pages, *manager);
    window.showDiscTestPrintWindow();
    settle();
    // Checked before the cancel, so that disc mode found on afterwards must have been put back and
    // not merely never left.
    EXPECT_FALSE(inDiscMode());
    window.cancelDidClick();
    settle();
    EXPECT_TRUE(inDiscMode());
    EXPECT_EQ(selectedMedia(), 132);
    EXPECT_TRUE(analytics->prints.isEmpty());
    EXPECT_FALSE(window.window()->isVisible());
}

// The user cancels the progress sheet before the print step: no job, no event, the settings back.
TEST_F(KRTestPrintWindowTest, cancellingTheProgressSheetFirstStillPutsTheSettingsBack)
{
    KRTestPrintWindowController window(pages, *manager);
    window.showDiscTestPrintWindow();
    settle();
    ASSERT_TRUE(window.isPreviewReady());
    bool cancelled = false;
    // Cancels as soon as the progress sheet is the modal window, well before its print step.
    QTimer poll;
    // printDidClick() returns only once the progress sheet has closed, so the cancel has to come
    // from a timer that fires while that call is still running. The timer is started before the
    // call for the same reason.
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* progress = QApplication::activeModalWidget();
        // Until the sheet opens there is either no modal widget or the test print window itself;
        // both are passed over and the next tick looks again.
        if (!progress || progress == window.window())
            return;
        // Stopped before the click, so that events handled during the click cannot start a second
        // round of cancelling.
        poll.stop();
        for (KRButton* button : progress->findChildren<KRButton*>()) {
            button->click();
            cancelled = true;
        }
    });
    poll.start();
    window.printDidClick();
    // Fails if the sheet never became modal or held no KRButton; without it the checks below could
    // pass or fail for another reason than the cancel.
    ASSERT_TRUE(cancelled);
    settle();
    EXPECT_TRUE(inDiscMode());
    EXPECT_EQ(selectedMedia(), 132);
    EXPECT_TRUE(analytics->prints.isEmpty());
    // A cancel by the user is not a print failure, so no alert may appear.
    EXPECT_TRUE(alerts->shown.isEmpty()) << alerts->shown.value(0).messageText.toStdString();
}
