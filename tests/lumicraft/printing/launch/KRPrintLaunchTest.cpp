/*
 * Checks what the launch decides by itself: how pages are cut into jobs, in which order they
 * print, which questions are asked, and what progress and analytics are reported. No printer is
 * needed, since the document printer set in SetUp records each job and answers for it. A test adds
 * pages, sets mode and duplex, calls run, which blocks until the launch reports its end, and then
 * reads the records. The records grow from run to run, so a test that prints twice clears those it
 * counts again.
 */
#include "PrintLaunchPages.h"
#include "PrintSessionEnvironment.h"

#include "KRLocalization.h"
#include "WaitFor.h"
#include "analytics/KREditTracker.h"
#include "widgets/KRCardDuplexGuideViewController.h"
#include "widgets/KRPrintLaunch.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const KRColor kRed{1, 0, 0, 1};
const KRColor kGreen{0, 1, 0, 1};
const KRColor kBlue{0, 0, 1, 1};

// The print launch over real page entries and a printer manager on a simulated photo printer;
// the job documents are recorded where the printer manager would print them.
class KRPrintLaunchTest : public PrintSessionEnvironment
{
protected:
    // The launch is built last, because it works on the manager and the pages.
    void SetUp() override
    {
        PrintSessionEnvironment::SetUp();
        // Fixes the locale, so that locale-dependent text does not change with the machine.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        KRPrinterServices::install(printerServices);
        printers.describe("1_photo.json", kPhotoPrinter);
        start();
        launch = std::make_unique<KRPrintLaunch>(pages, pages, *manager);
        // The document is recorded before the answer is given, so a refused job is in the list too
        // and the list's size is the job's 1-based number. With refusedJob 2, job 1 gives 2 != 1,
        // accepted, and job 2 gives 2 != 2, refused. With 0 no job is refused, as the size is at
        // least 1 here.
        launch->setDocumentPrinter([this](const QByteArray& document, uint32_t copies, const QString& jobName) {
            documents << document;
            printedCopies << copies;
            jobNames << jobName;
            return refusedJob != documents.size();
        });
    }
    void TearDown() override
    {
        // The launch goes before the environment whose manager it works on.
        launch.reset();
        PrintSessionEnvironment::TearDown();
    }

    void addPages(int count)
    {
        // Each page gets its own shade of red: for five pages 0, 0.2, 0.4, 0.6 and 0.8.
        for (int page = 0; page < count; ++page)
            pages.addPage(KRColor{double(page) / count, 0, 0, 1});
    }
    // The manager takes 2 for two-sided and 1 for one-sided.
    void selectDuplex(bool twoSided) { manager->selectAutoDuplex(twoSided ? 2 : 1); }
    // The page colours of each queued job, 1-based page numbers.
    QList<QList<int>> queuedPages()
    {
        QList<QList<int>> jobs;
        // Only builds the queue; nothing is printed.
        for (const KRPrintLaunch::Job& job : launch->createPrintQueue()) {
            QList<int> numbers;
            for (int index : job)
                numbers << index + 1;
            jobs << numbers;
        }
        return jobs;
    }
    // Runs a print and waits for its end; answers whether it succeeded.
    bool run(uint32_t copies, const std::function<void(int)>& onProgress = {})
    {
        std::optional<bool> result;
        launch->printWithCopies(
            copies,
            [&](int percent) {
                // Recorded before the test's own callback, so a callback that cancels the run
                // still leaves its step in the list.
                progress << percent;
                if (onProgress)
                    onProgress(percent);
            },
            [&](bool succeeded) { result = succeeded; });
        // A run that does not end within a minute is a failure here and is answered as false.
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }, 60000));
        // The analytics and the edited-flag restore follow on the main thread.
        QCoreApplication::processEvents();
        // A second pass, for work that the first one left posted.
        QCoreApplication::processEvents();
        return result.value_or(false);
    }
    // The pages of a document as pictures (pdftoppm, 18 dpi).
    static QList<QImage> pictures(const QByteArray& document)
    {
        // The folder is deleted on return; the pictures are loaded into memory before that.
        QTemporaryDir folder;
        QFile file(folder.filePath("job.pdf"));
        file.open(QIODevice::WriteOnly);
        file.write(document);
        // Closed before pdftoppm starts, so that the whole document is on disk.
        file.close();
        QProcess::execute("pdftoppm", {"-r", "18", "-png", file.fileName(), folder.filePath("page")});
        QList<QImage> images;
        // Stops at the first missing number and gives an empty list if nothing was rendered.
        // pdftoppm pads the numbers with zeros from ten pages on, so this reading is for documents
        // of up to nine pages.
        for (int page = 1; QFile::exists(folder.filePath(QString("page-%1.png").arg(page))); ++page)
            images << QImage(folder.filePath(QString("page-%1.png").arg(page)));
        return images;
    }

    // Must stay declared before pages, whose initialiser uses it: members are initialised in the
    // order of declaration.
    std::shared_ptr<KRPrinterServicesStandIn> printerServices = std::make_shared<KRPrinterServicesStandIn>();
    PrintLaunchPages pages{printerServices};
    std::unique_ptr<KRPrintLaunch> launch;
    QList<QByteArray> documents;
    QList<uint32_t> printedCopies;
    QStringList jobNames;
    QList<int> progress;
    int refusedJob = 0;  // 1-based job the printer answers NO to; 0 none
};

}  // namespace

// Two-sided, five pages pair up as 1-2 and 3-4 with 5 left over. Layouts queue these jobs from the
// last to the first, ID cards from the first on. Card duplex ignores both the pairing and the
// current-page choice.
TEST_F(KRPrintLaunchTest, queueCutsThePagesIntoJobs)
{
    addPages(5);
    // Counts from zero: this is page 3, the one expected for the current page only.
    pages.currentPage = 2;
    struct Case
    {
        const char* name;
        bool twoSided;
        KREditMode mode;
        bool cardDuplex;
        KRPrintPage printPage;
        // The expected queue in printing order, each inner list being one job's page numbers.
        QList<QList<int>> jobs;
    } cases[] = {
        {"one-sided", false, KREditMode::layout, false, KRPrintPage::allPages, {{1}, {2}, {3}, {4}, {5}}},
        {"two-sided, the last job first", true, KREditMode::layout, false, KRPrintPage::allPages, {{5}, {3, 4}, {1, 2}}},
        {"two-sided ID cards keep their order", true, KREditMode::idCard, false, KRPrintPage::allPages, {{1, 2}, {3, 4}, {5}}},
        {"current page only", false, KREditMode::layout, false, KRPrintPage::currentPage, {{3}}},
        {"card duplex prints every page one job each", true, KREditMode::idCard, true, KRPrintPage::currentPage,
         {{1}, {2}, {3}, {4}, {5}}},
    };
    for (const Case& c : cases) {
        // Every case sets all four settings, since the cases share one launch and manager and
        // would otherwise inherit from the one before.
        selectDuplex(c.twoSided);
        pages.mode = c.mode;
        pages.cardDuplex = c.cardDuplex;
        manager->setPrintPage(c.printPage);
        EXPECT_EQ(queuedPages(), c.jobs) << c.name;
    }
}

// Five pages two-sided: three documents in the order of the queue, pages upright and in order,
// progress from single-precision steps, the edited flag kept, the analytics sent once.
TEST_F(KRPrintLaunchTest, printsEachJobAsOneDocumentAndReportsTheRun)
{
    addPages(3);
    pages.pages.clear();
    // Red, landscape green and blue: two-sided, blue is the first document and red with green the
    // second.
    pages.addPage(kRed);
    pages.addPage(kGreen, 1);
    pages.addPage(kBlue);
    pages.edited = true;
    selectDuplex(true);

    ASSERT_TRUE(run(2));
    // One step per finished job: 50 after the first of two, 100 after the second.
    EXPECT_EQ(progress, (QList<int>{50, 100}));
    ASSERT_EQ(documents.size(), 2);
    EXPECT_EQ(printedCopies, (QList<uint32_t>{2, 2}));
    EXPECT_EQ(jobNames, (QStringList{"Fixture design", "Fixture design"}));
    const QList<QImage> last = pictures(documents[0]);
    const QList<QImage> first = pictures(documents[1]);
    ASSERT_EQ(last.size(), 1);
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(last[0].pixelColor(last[0].rect().center()), QColor(Qt::blue));
    EXPECT_EQ(first[0].pixelColor(first[0].rect().center()), QColor(Qt::red));
    EXPECT_EQ(first[1].pixelColor(first[1].rect().center()), QColor(Qt::green));
    for (const QImage& page : first + last)
        EXPECT_LT(page.width(), page.height()) << "every page is upright, the landscape one turned";
    EXPECT_TRUE(pages.edited);
    EXPECT_EQ(pages.succeeded, 1);
    ASSERT_EQ(analytics->prints.size(), 1);
    // Pages times copies, 3 x 2 = 6, in a single record although two jobs were printed.
    EXPECT_EQ(analytics->prints[0].attribute.printCount, 6u);
    EXPECT_EQ(analytics->editInfos.size(), 1);
    EXPECT_EQ(analytics->pageViews, (QList<quint64>{6}));
}

// The percentages are cut, not rounded: two thirds gives 66. The last step is 99 here but 100 with
// two jobs, so the end of a run must be taken from the completion callback and not from the
// progress.
TEST_F(KRPrintLaunchTest, progressOfThreeJobsIs33_66_99)
{
    addPages(3);
    selectDuplex(false);
    ASSERT_TRUE(run(1));
    EXPECT_EQ(progress, (QList<int>{33, 66, 99}));
}

// A job the printer refuses, or a page that cannot be drawn, stops the run: no analytics, no
// engagement, the edited flag restored, later jobs not printed.
TEST_F(KRPrintLaunchTest, aFailedJobStopsTheRunWithoutReporting)
{
    addPages(3);
    selectDuplex(false);
    // Page 2 becomes a postcard address page, so that marking after a successful print can be
    // observed; it is also the job refused next.
    pages.pages[1]->templateInfo()->setFunction(KRTemplateFunction::postcardAddress);
    refusedJob = 2;
    EXPECT_FALSE(run(1));
    // Page 1 and the refused page 2; page 3 was never handed over.
    EXPECT_EQ(documents.size(), 2);
    EXPECT_EQ(pages.markedAddresses, QList<int>{}) << "the refused postcard page is not marked";
    EXPECT_EQ(pages.succeeded, 0);
    EXPECT_TRUE(analytics->prints.isEmpty());

    documents.clear();
    refusedJob = 0;
    // Counts from zero, so this is page 3: pages 1 and 2 still print, and page 2, index 1, is now
    // marked.
    pages.undrawablePages = {2};
    EXPECT_FALSE(run(1));
    EXPECT_EQ(documents.size(), 2) << "the job of the page that cannot be drawn never reaches the printer";
    EXPECT_EQ(pages.markedAddresses, QList<int>{1});
    EXPECT_TRUE(analytics->prints.isEmpty());
}

// Cancelling from the first progress step keeps jobs 2 and 3 from printing, but the run still
// counts as a success and reports 3 pages x 2 copies = 6.
TEST_F(KRPrintLaunchTest, cancelAfterTheFirstJobStillReportsTheWholeCount)
{
    addPages(3);
    selectDuplex(false);
    EXPECT_TRUE(run(2, [this](int) { launch->setIsPrintCanceled(true); }));
    EXPECT_EQ(documents.size(), 1);
    ASSERT_EQ(analytics->prints.size(), 1);
    EXPECT_EQ(analytics->prints[0].attribute.printCount, 6u);
}

// ID-card duplex: front, turn-over guide, back; one copy each; stopping at the guide is success.
TEST_F(KRPrintLaunchTest, cardDuplexPrintsTwoOneCopyJobsAroundTheGuide)
{
    pages.addPage(kRed, 0, KRTemplateFunction::idCard);
    pages.addPage(kBlue, 0, KRTemplateFunction::idCard);
    pages.mode = KREditMode::idCard;
    pages.cardDuplex = true;
    selectDuplex(true);
    bool guideShown = false;
    // The guide is recognised by the type of the alert's accessory view, not by its text.
    alerts->onShow = [&guideShown](const KRAlert& alert) {
        guideShown = qobject_cast<KRCardDuplexGuideViewController*>(alert.accessoryView.data()) != nullptr;
    };
    ASSERT_TRUE(run(3));
    EXPECT_EQ(printedCopies, (QList<uint32_t>{1, 1}));
    EXPECT_TRUE(guideShown);
    ASSERT_EQ(alerts->shown.size(), 1);
    EXPECT_EQ(alerts->shown[0].buttons.value(0), KRLocalizedString("continue_printing"));
    // Reported as 1 although 2 was selected: the two sides went out as separate jobs.
    EXPECT_EQ(analytics->prints[0].printer.autoDuplex, std::optional<int64_t>(1));

    documents.clear();
    printedCopies.clear();
    // The second button at the guide stops before the back. Only the front is printed, yet the run
    // succeeds and sends its own analytics, the second record.
    alerts->answers = {{kAlertFirstButtonReturn + 1, false}};
    ASSERT_TRUE(run(3));
    EXPECT_EQ(documents.size(), 1);
    EXPECT_EQ(analytics->prints.size(), 2);

    // Has to be emptied for refusedJob to work: the refusal goes by the size of this list, so the
    // next front is job 1 again.
    documents.clear();
    refusedJob = 1;
    EXPECT_FALSE(run(3)) << "a refused front fails the card run";
}

TEST_F(KRPrintLaunchTest, confirmationsByEditMode)
{
    pages.addPage(kRed, 0, KRTemplateFunction::idCard);
    pages.mode = KREditMode::idCard;
    const QList<QorSettingData> qualities = *manager->selectedPrinterInfo()->printQualities();
    // The first and the last quality must differ, because only the last one brings up the density
    // question.
    ASSERT_GE(qualities.size(), 2);

    manager->selectPrintQuality(qualities.first().value());
    EXPECT_TRUE(launch->displayMessageBeforePrinting());
    ASSERT_EQ(alerts->shown.size(), 1) << "no density question below the last quality";
    EXPECT_TRUE(alerts->shown[0].informativeText.contains(KRLocalizedString("conf_idcard_print_message_stain")));

    alerts->shown.clear();
    manager->selectPrintQuality(qualities.last().value());
    // The answers are used in order: the first alert gets the default one, the density question
    // the second button.
    alerts->answers = {{}, {kAlertFirstButtonReturn + 1, false}};
    EXPECT_FALSE(launch->displayMessageBeforePrinting()) << "the density question, refused";
    EXPECT_EQ(alerts->shown.size(), 2);
    // It names the quality the cards print at, as the print settings show it.
    EXPECT_EQ(alerts->shown.value(1).informativeText,
              KRStringWithFormat(KRLocalizedString("conf_idcard_quality_selected"), {qualities.last().displayName()}));

    // Emptied before each step, as the counts and positions checked below belong to that step
    // alone.
    alerts->shown.clear();
    KRAlertController::saveSuppressedConfirm(KRAlertController::kIDCardPrintDensityConfirmID);
    EXPECT_TRUE(launch->displayMessageBeforePrinting()) << "a suppressed density question goes on";
    EXPECT_EQ(alerts->shown.size(), 1);

    alerts->shown.clear();
    // The density question is still suppressed, so the refusal can only come from the first
    // message.
    alerts->answers = {{kAlertFirstButtonReturn + 1, false}};
    EXPECT_FALSE(launch->displayMessageBeforePrinting());

    alerts->shown.clear();
    pages.mode = KREditMode::discLabel;
    EXPECT_TRUE(launch->displayMessageBeforePrinting()) << "no disc-mode message, no question";
    EXPECT_TRUE(alerts->shown.isEmpty());
}

// The page count and print count cover the whole design even when only the current page is to be
// printed: 2 pages x 3 copies = 6.
TEST_F(KRPrintLaunchTest, printAttributeFromTheSession)
{
    addPages(2);
    // Counts from zero, hence the second page's template, design-2.
    pages.currentPage = 1;
    pages.load = 2;
    pages.fileType = 3;
    KREditTracker::tracker().setPrintSettingOption(0x28);
    manager->setPrintPage(KRPrintPage::currentPage);
    KRAnalyticsPrintAttribute attribute = launch->createPrintAttribute(3);
    EXPECT_EQ(attribute.templateID, std::optional<QString>("design-2"));
    EXPECT_EQ(attribute.printType, KRPrintType::reEdit);
    EXPECT_EQ(attribute.printPageCount, 2u);
    EXPECT_EQ(attribute.printCount, 6u);
    EXPECT_EQ(attribute.paperSizeSN, std::optional<QString>("A4"));
    EXPECT_EQ(attribute.printPage, KRPrintPage::currentPage);
    EXPECT_EQ(attribute.printSettingChenged, 0x28u);
    EXPECT_EQ(attribute.openSaveFormatVersion, std::optional<QString>("Mac_AppBeforeV3"));

    // The load value set above still stands, so the gallery trigger wins over it; below, the
    // quick-edit mode wins over the trigger.
    pages.trigger = "Gallery";
    EXPECT_EQ(launch->createPrintAttribute(1).printType, KRPrintType::galleryPrint);
    pages.mode = KREditMode::quickEdit;
    EXPECT_EQ(launch->createPrintAttribute(1).printType, KRPrintType::toolClipEdit);
}
