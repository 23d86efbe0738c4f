/*
 * Tests the sheet shown while print data is sent, from its first state through cancelling,
 * completion and a plain close, and the guide for printing a card's second side. showModalWindow()
 * does not return until the sheet closes, so a test queues its actions with a zero timer
 * beforehand and they run inside the sheet's event loop. Progress and closing are called from
 * worker threads, and the widgets are then read on the main thread.
 */
#include "KRApplicationShell.h"
#include "KRApplicationShellStandIn.h"
#include "KRButton.h"
#include "KRLocalization.h"
#include "WaitFor.h"
#include "widgets/KRCardDuplexGuideViewController.h"
#include "widgets/KRPrintIndicatorWindow.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QtConcurrent>

#include <gtest/gtest.h>

namespace {

class KRPrintIndicatorWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shell = std::make_shared<KRApplicationShellStandIn>();
        KRApplicationShell::install(shell);
    }
    void TearDown() override { KRApplicationShell::install(nullptr); }

    std::shared_ptr<KRApplicationShellStandIn> shell;
};

}  // namespace

TEST_F(KRPrintIndicatorWindowTest, preparesTheSendingStateCentredOverTheMainWindow)
{
    // The geometry is set before the sheet is made, because the sheet is already centred after
    // construction, without being shown.
    shell->mainWindow()->setGeometry(100, 80, 800, 600);
    KRPrintIndicatorWindow sheet({});
    QDialog* window = sheet.window();
    EXPECT_EQ(sheet.titleLabel()->text(), KRLocalizedString("sending_print_data"));
    EXPECT_EQ(sheet.indicator()->minimum(), 0);
    EXPECT_EQ(sheet.indicator()->maximum(), 100);
    EXPECT_EQ(sheet.indicator()->value(), 0);
    EXPECT_FALSE(sheet.indicator()->isHidden());
    EXPECT_TRUE(sheet.checkmark()->isHidden());
    EXPECT_EQ(sheet.cancelButton()->text(), KRLocalizedString("cancel"));
    EXPECT_EQ(sheet.cancelButton()->currentBackground(), QColor(60, 96, 149));
    // Both centres are built from halved widths and heights, not from QRect::center(), whose
    // integer rounding can differ by a pixel.
    const QRect main = shell->mainWindow()->frameGeometry();
    EXPECT_EQ(window->pos() + QPoint(window->width() / 2, window->height() / 2),
              QPoint(main.x() + main.width() / 2, main.y() + main.height() / 2));
}

// Progress arrives from a worker, the button cancels once while sending and closes the sheet.
TEST_F(KRPrintIndicatorWindowTest, cancelWhileSendingRunsTheBlockOnceAndCloses)
{
    int cancels = 0;
    KRPrintIndicatorWindow sheet([&cancels] { ++cancels; });
    QList<int> seen;
    QTimer::singleShot(0, [&] {
        // waitForFinished() only ends the worker's call. The bar may change later, when the main
        // thread handles the update, so the value is awaited separately.
        QtConcurrent::run([&sheet] { sheet.setIndicatorVaue(33); }).waitForFinished();
        waitFor([&] { return sheet.indicator()->value() == 33; });
        seen << sheet.indicator()->value();
        sheet.cancelButton()->click();
        seen << (sheet.cancelButton()->isEnabled() ? 1 : 0);
        // The first click disabled the button, and click() does nothing on a disabled button, so
        // the block runs only once.
        sheet.cancelButton()->click();
    });
    sheet.showModalWindow();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(seen, (QList<int>{33, 0}));
    EXPECT_EQ(sheet.cancelButton()->text(), KRLocalizedString("sending"));
    EXPECT_FALSE(sheet.window()->isVisible());
}

// Completion shows the check mark and closes the sheet a second later, without the cancel block.
TEST_F(KRPrintIndicatorWindowTest, completionClosesOneSecondLaterWithoutTheBlock)
{
    int cancels = 0;
    KRPrintIndicatorWindow sheet([&cancels] { ++cancels; });
    bool completeShown = false;
    QElapsedTimer clock;
    QTimer::singleShot(0, [&] {
        // The clock starts before the completion is reported, so the time measured includes the
        // whole delay and can be checked against 1000 ms from below.
        clock.start();
        QtConcurrent::run([&sheet] { sheet.indicatorFinish(); }).waitForFinished();
        waitFor([&] { return !sheet.checkmark()->isHidden(); });
        // The completed state is captured while the sheet is still open, since showModalWindow()
        // returns only after it has closed.
        completeShown = sheet.indicator()->isHidden() && sheet.indicator()->value() == 100
            && sheet.titleLabel()->text() == KRLocalizedString("send_print_data_complete");
    });
    sheet.showModalWindow();
    EXPECT_TRUE(completeShown);
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_EQ(cancels, 0);
}

TEST_F(KRPrintIndicatorWindowTest, closingWithoutCompletionKeepsTheSendingState)
{
    int cancels = 0;
    KRPrintIndicatorWindow sheet([&cancels] { ++cancels; });
    // Without a working close from the worker, showModalWindow() below would never return.
    QTimer::singleShot(0, [&] { QtConcurrent::run([&sheet] { sheet.closeWithoutCompletion(); }).waitForFinished(); });
    sheet.showModalWindow();
    EXPECT_TRUE(sheet.checkmark()->isHidden());
    EXPECT_EQ(cancels, 0);
}

TEST_F(KRPrintIndicatorWindowTest, duplexGuidePictureFollowsTheOrientationAndTheStepNamesTheButton)
{
    KRCardDuplexGuideViewController portrait(KROrientation::portrait);
    KRCardDuplexGuideViewController landscape(KROrientation::landscape);
    EXPECT_EQ(portrait.guideImageName(), "icon_card_duplex_guide_v.png");
    EXPECT_EQ(landscape.guideImageName(), "icon_card_duplex_guide_h.png");
    EXPECT_FALSE(portrait.guideImageView()->pixmap().isNull());
    EXPECT_FALSE(landscape.guideImageView()->pixmap().isNull());
    // Different file names alone would not prove that different pictures were loaded, so the
    // pixels are compared too.
    EXPECT_NE(portrait.guideImageView()->pixmap().toImage(), landscape.guideImageView()->pixmap().toImage());
    const QString step = portrait.guideTextField()->text();
    EXPECT_TRUE(step.contains(KRLocalizedString("continue_printing")));
    // The step's text has a "%@" placeholder, which must have been replaced by the title of the
    // continue button.
    EXPECT_FALSE(step.contains("%@"));
    EXPECT_EQ(portrait.noteTextField()->text(),
              KRLocalizedString("conf_idcard_duplex_step_note") + "\n" + KRLocalizedString("conf_idcard_print_message_stain"));
}
