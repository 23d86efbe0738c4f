/*
 * Prints designs through the launch to queues of a CUPS server and checks what arrives there: the
 * number and order of jobs, their attributes, and the pages rendered back to pictures. A test
 * starts on a queue, adds pages, sets the print options or edit mode, counts the files the queue
 * already received, then runs the print and waits for the new ones from that count on. The tests
 * of a rejecting queue and of the event loop call the launch directly, because they watch an alert
 * or the loop itself.
 */
#include "PrintLaunchCups.h"

#include "EventLoopTurns.h"
#include "KRLocalization.h"
#include "widgets/KRPrinterSettingSession.h"
#include "widgets/KRPrinterSettingView.h"

#include <QEventLoop>
#include <QRegularExpression>

namespace {

// Fixed answers for the settings panel of the two-sided test. Automatic duplex has to be allowed
// here, since the test makes that choice in the panel and not on the manager.
struct Session : KRPrinterSettingSession
{
    KREditMode editMode() const override { return KREditMode::layout; }
    bool isCardDuplexMode() const override { return false; }
    bool canAutoDuplex() const override { return true; }
    QStringList availablePapaerSizeIds() const override { return {"A4"}; }
    KRBorderType projectBorderType() const override { return KRBorderType::either; }
    bool isShowDate() const override { return false; }
    bool canShowDate() const override { return false; }
};

// Pure primaries, so that rendered pixels can be compared for exact equality with Qt::red,
// Qt::green and Qt::blue.
const KRColor kRed{1, 0, 0, 1};
const KRColor kGreen{0, 1, 0, 1};
const KRColor kBlue{0, 0, 1, 1};

using KRPrintLaunchCupsTest = PrintLaunchCups;

}  // namespace

// Two-sided, three pages make two jobs: the odd page 3 goes out first, alone, then pages 1 and 2
// together. The options are chosen in the panel's pop-ups, so the path from panel to job
// attributes is covered too.
TEST_F(KRPrintLaunchCupsTest, driverlessTwoSidedPrintOfThreePages)
{
    const QString queue = fixture().photoQueue();
    startOn(queue, CAPSBRIDGE_LIBRARY);
    pages.addPage(kRed);
    pages.addPage(kGreen, 1);
    pages.addPage(kBlue);
    Session session;
    KRPrinterSettingView panel(session, *manager);
    panel.setBody(KRPrinterSettingView::BodyGeneral);
    choose(panel.mediaTypePopUp(), 65);
    choose(panel.qualityPopUp(), manager->selectedPrinterInfo()->printQualities()->last().value());
    choose(panel.autoDuplexPopUp(), 2);
    // Guards the rest of the test: one-sided, the three pages would become three jobs.
    ASSERT_TRUE(manager->selectedPrinterInfo()->isAutoDuplexSelected());

    // Taken before the run, because the new prints are told from older ones by this count.
    const qsizetype before = fixture().receivedFiles(queue).size();
    ASSERT_TRUE(run(2));
    const QList<CupsFixture::Print> prints = fixture().waitForPrints(queue, before, 2);
    ASSERT_EQ(prints.size(), 2);
    // The wait asked for two files only; counting again shows up a further job that has arrived by
    // now.
    EXPECT_EQ(fixture().receivedFiles(queue).size(), before + 2);
    for (const CupsFixture::JobAttributes& job : {prints[0].job, prints[1].job}) {
        EXPECT_EQ(job.value("job-name"), "Fixture design");
        // Copies travel as an attribute of each job: two copies of two jobs are still two files,
        // not four.
        EXPECT_EQ(job.value("copies"), "2");
        EXPECT_EQ(job.value("sides"), "two-sided-long-edge");
        EXPECT_EQ(job.value("print-quality"), "high");
        EXPECT_TRUE(job.value("media-col").contains("media-type=photographic-glossy")) << job.value("media-col").toStdString();
    }
    const QList<QImage> last = pictures(prints[0].document);
    const QList<QImage> first = pictures(prints[1].document);
    ASSERT_EQ(last.size(), 1) << "page 3 alone first";
    ASSERT_EQ(first.size(), 2) << "then pages 1 and 2";
    EXPECT_EQ(last[0].pixelColor(last[0].rect().center()), QColor(Qt::blue));
    EXPECT_EQ(first[0].pixelColor(first[0].rect().center()), QColor(Qt::red));
    EXPECT_EQ(first[1].pixelColor(first[1].rect().center()), QColor(Qt::green));
    for (const QImage& page : first + last)
        EXPECT_LT(page.width(), page.height()) << "upright pages, the landscape one turned";
    EXPECT_EQ(analytics->prints.size(), 1);
}

// Each side of the card is a one-page job, so two pages give two files although three copies are
// asked for.
TEST_F(KRPrintLaunchCupsTest, idCardDuplexOnANativePrinterGivesTwoOneCardJobs)
{
    const QString queue = fixture().photoQueue();
    // The described printer takes the queue's name, so that what the native printer prints lands
    // in the queue this test watches.
    printers.describe("1_photo.json", QByteArray(kPhotoPrinter).replace("Varnel_KM50", queue.toUtf8()));
    startOn("KM50_native");
    pages.addPage(kRed, 0, KRTemplateFunction::idCard);
    pages.addPage(kBlue, 0, KRTemplateFunction::idCard);
    pages.mode = KREditMode::idCard;
    pages.cardDuplex = true;
    ASSERT_TRUE(manager->setPrinterSettingWithTemplate(*pages.pageTemplate(0)));
    const qsizetype before = fixture().receivedFiles(queue).size();
    ASSERT_TRUE(run(3));
    const QList<CupsFixture::Print> prints = fixture().waitForPrints(queue, before, 2);
    ASSERT_EQ(prints.size(), 2);
    EXPECT_EQ(fixture().receivedFiles(queue).size(), before + 2);
    // One copy is the printer's default, which it does not list among the job's attributes.
    EXPECT_NE(prints[0].job.value("copies"), "3");
    EXPECT_NE(prints[1].job.value("copies"), "3");
    const QList<QImage> front = pictures(prints[0].document);
    const QList<QImage> back = pictures(prints[1].document);
    ASSERT_EQ(front.size(), 1);
    ASSERT_EQ(back.size(), 1);
    // Both the presence of one colour and the absence of the other are checked, so a page carrying
    // both cards would fail.
    EXPECT_TRUE(hasColour(front[0], Qt::red) && !hasColour(front[0], Qt::blue)) << "the front card first";
    EXPECT_TRUE(hasColour(back[0], Qt::blue) && !hasColour(back[0], Qt::red));
    EXPECT_EQ(alerts->shown.size(), 1) << "the turn-over guide between the sides";
}

// A two-sided ID card on the driverless photo printer, whose disc page is smaller than the card tray
// and which offers card paper: each side is a job of its own on the card paper from the tray, one
// card to a page at its designed size (borderless: the card's bleed covers the whole page).
TEST_F(KRPrintLaunchCupsTest, idCardOnADriverlessPrinterPrintsAtItsSizeOnTheCardPaper)
{
    const QString queue = fixture().photoQueue();
    startOn(queue, CAPSBRIDGE_LIBRARY);
    pages.addPage(kRed, 0, KRTemplateFunction::idCard);
    pages.addPage(kBlue, 1, KRTemplateFunction::idCard);
    pages.mode = KREditMode::idCard;
    pages.cardDuplex = true;
    ASSERT_TRUE(manager->setPrinterSettingWithTemplate(*pages.pageTemplate(0)));
    manager->selectMediaType(199);
    // These three conditions make the case: the tray is scaled down, yet the card prints on card
    // paper. If one did not hold, the sizes measured below would belong to another way of
    // printing.
    ASSERT_FALSE(manager->drawCardOutline());
    ASSERT_LT(launch->trayScale(), 1.0);
    ASSERT_TRUE(launch->printsOnCardPaper());

    const qsizetype before = fixture().receivedFiles(queue).size();
    ASSERT_TRUE(run(1));
    const QList<CupsFixture::Print> prints = fixture().waitForPrints(queue, before, 2);
    ASSERT_EQ(prints.size(), 2);
    EXPECT_EQ(fixture().receivedFiles(queue).size(), before + 2);
    for (const CupsFixture::JobAttributes& job : {prints[0].job, prints[1].job}) {
        const std::string media = job.value("media-col").toStdString();
        // IPP gives media dimensions in hundredths of a millimetre: 5400 x 8600 is the 54 x 86 mm
        // measured below.
        EXPECT_NE(media.find("x-dimension=5400 y-dimension=8600"), std::string::npos) << media;
        EXPECT_NE(media.find("media-source=disc"), std::string::npos) << media;
        EXPECT_NE(media.find("media-top-margin=0"), std::string::npos) << media;
    }
    const struct
    {
        QString document;
        QColor colour;
    } sides[] = {{prints[0].document, Qt::red}, {prints[1].document, Qt::blue}};
    // A PDF point is 1/72 inch, so a 54 mm wide page is reported as about 153.1 pts.
    constexpr double kMillimetresPerPoint = 25.4 / 72;
    for (const auto& side : sides) {
        SCOPED_TRACE(side.colour.name().toStdString());
        QProcess info;
        info.start("pdfinfo", {side.document});
        // Waits without a time limit, but answers false if pdfinfo could not be started.
        ASSERT_TRUE(info.waitForFinished(-1));
        const QString facts = QString::fromUtf8(info.readAllStandardOutput());
        // The line break after the 1 matters: without it, 10 or more pages would match as well.
        EXPECT_TRUE(facts.contains(QRegularExpression("Pages:\\s+1\\n"))) << facts.toStdString();
        const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(facts);
        ASSERT_TRUE(size.hasMatch()) << facts.toStdString();
        EXPECT_NEAR(size.captured(1).toDouble() * kMillimetresPerPoint, 54.0, 0.3);
        EXPECT_NEAR(size.captured(2).toDouble() * kMillimetresPerPoint, 86.0, 0.3);

        // The card's colour, measured on the page at 300 dpi.
        QTemporaryDir folder;
        QProcess::execute("pdftoppm", {"-r", "300", "-png", "-singlefile", side.document, folder.filePath("card")});
        const QImage card(folder.filePath("card.png"));
        ASSERT_FALSE(card.isNull());
        // Grows to the bounds of all pixels of exactly the card's colour. Blended edge pixels are
        // left out; the 0.3 mm tolerance allows for about 3.5 pixels at 300 dpi.
        QRect coloured;
        for (int y = 0; y < card.height(); ++y)
            for (int x = 0; x < card.width(); ++x)
                if (card.pixelColor(x, y) == side.colour)
                    coloured |= QRect(x, y, 1, 1);
        constexpr double kMillimetresPerPixel = 25.4 / 300;
        EXPECT_NEAR(coloured.width() * kMillimetresPerPixel, 54.0, 0.3);
        EXPECT_NEAR(coloured.height() * kMillimetresPerPixel, 86.0, 0.3);
    }
    EXPECT_EQ(alerts->shown.size(), 1) << "the turn-over guide between the sides";
}

// A queue that rejects jobs: one alert, no analytics, the sheet closed without completion.
TEST_F(KRPrintLaunchCupsTest, aRejectingQueueGivesOneAlertAndNoAnalytics)
{
    const QString queue = fixture().plainQueue();
    startOn(queue, CAPSBRIDGE_LIBRARY);
    pages.addPage(kRed);
    ASSERT_EQ(QProcess::execute("cupsreject", {queue}), 0);
    // Calls doPrint and waits for the alert, as that is how this failure shows itself.
    launch->doPrint(1);
    ASSERT_TRUE(waitFor([&] { return !alerts->shown.isEmpty(); }));
    // Lets the queue take jobs again for whatever prints to it next.
    QProcess::execute("cupsaccept", {queue});
    EXPECT_EQ(alerts->shown.size(), 1);
    EXPECT_EQ(alerts->shown[0].messageText, KRLocalizedString("alert_print_failure"));
    EXPECT_TRUE(analytics->prints.isEmpty());
    EXPECT_EQ(pages.succeeded, 0);
}

// Ten pages are drawn and sent to the printer while the interface thread's event loop keeps
// turning: no turn of the loop takes a large part of the run (a print on the interface thread holds
// one turn for all of it). Relative, so that a loaded machine does not decide the outcome.
TEST_F(KRPrintLaunchCupsTest, tenPagesPrintWhileTheEventLoopKeepsTurning)
{
    const QString queue = fixture().photoQueue();
    startOn(queue, CAPSBRIDGE_LIBRARY);
    // Colours alternate, and pages 1, 4, 7 and 10 are the turned ones. Each page becomes its own
    // job, hence the ten prints expected at the end.
    for (int page = 0; page < 10; ++page)
        pages.addPage(page % 2 == 0 ? kRed : kBlue, page % 3 == 0 ? 1 : 0);
    const qsizetype before = fixture().receivedFiles(queue).size();

    QEventLoop loop;
    std::optional<bool> result;
    // Created before the print starts, so that the turn which starts it is measured too.
    EventLoopTurns turns;
    launch->printWithCopies(1, {}, [&](bool succeeded) {
        result = succeeded;
        // Queued, so that the quit takes effect inside exec() even if the print ends before the
        // loop has started; a direct quit would then be lost and the loop would never end.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    turns.stop();

    ASSERT_TRUE(result.value_or(false));
    // The longest turn must stay under a quarter of the whole: for a print of 8000 ms, under 2000
    // ms.
    EXPECT_LT(turns.longestMilliseconds() * 4, turns.wholeMilliseconds())
        << turns.longestMilliseconds() << " ms for one turn of the event loop; the whole print took "
        << turns.wholeMilliseconds() << " ms";
    EXPECT_EQ(fixture().waitForPrints(queue, before, 10).size(), 10);
}
