/*
 * Sends real jobs through the manager to the queues of a shared CUPS fixture and compares what the
 * printer behind the queue reports with the settings chosen before. A test starts a manager,
 * selects a printer, changes settings and then prints one small generated PDF; the fixture is
 * asked for the finished job's attributes and the received file. Two further tests print nothing
 * and check that the paper geometry answered for the pages agrees with the selected printer's
 * record. Both kinds run once over a driverless queue and once over a simulated native printer.
 */
#include "CupsFixture.h"
#include "KRPrinterManagerServices.h"
#include "ManagerTestEnvironment.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Two A4 pages at 360 dots per inch, each a different colour.
QByteArray twoPageDocument()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block matters: at its end the painter and then the writer are destroyed, which
        // finishes the PDF, and only then may the buffer be read.
        QPdfWriter writer(&buffer);
        writer.setResolution(360);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Without margins the painter's origin is the paper's corner, so each square is 2 inches
        // wide and starts 1 inch in from the left and top.
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        painter.fillRect(QRect(360, 360, 720, 720), Qt::red);
        writer.newPage();
        painter.fillRect(QRect(360, 360, 720, 720), Qt::blue);
    }
    return buffer.data();
}

// Reads the count from the "Pages:" line that pdfinfo prints. If the tool cannot start or cannot
// read the file, no line matches and -1 comes back, which equals no real page count.
int pageCount(const QString& pdfPath)
{
    QProcess info;
    info.start("pdfinfo", {pdfPath});
    info.waitForFinished(-1);
    const QRegularExpressionMatch pages
        = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(info.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

class KRPrinterManagerPrintTest : public ManagerTestEnvironment
{
protected:
    static void SetUpTestSuite() { CupsFixture::shared(); }
    void SetUp() override
    {
        // A fatal failure here ends SetUp(), and GoogleTest then skips the test body, so no test
        // prints without a running server.
        ASSERT_TRUE(fixture().isRunning()) << fixture().errorString().toStdString();
        // The base class replaces CUPS_SERVER only where it is empty, so a server address set
        // before this call stays in force.
        ManagerTestEnvironment::SetUp();
    }
    static const CupsFixture& fixture() { return CupsFixture::shared(); }
    static QString capsbridgeLibrary() { return QStringLiteral(CAPSBRIDGE_LIBRARY); }

    // The pages' geometry answer equals the selected printer's paper information.
    static void expectGeometryOfSelectedPaper(KRPrinterManager& printersManager)
    {
        const auto& printer = printersManager.selectedPrinterInfo();
        // ASSERT leaves only this helper, not the calling test; it keeps the dereferences below
        // from touching an empty record.
        ASSERT_TRUE(printer && printer->paperSizeInfo());
        const QorPaperSizeInfo& info = *printer->paperSizeInfo();
        const auto edges = [](const QorEdgeRect& rect) { return KRPaperEdges{rect.left, rect.top, rect.right, rect.bottom}; };
        KRPrinterPaperGeometry expected;
        expected.pageMarginRect = edges(info.pageMarginRect());
        expected.applicationPaperRect = edges(info.applicationPaperRect());
        expected.applicationPageRect = edges(info.applicationPageRect());
        expected.drawImagePaperRect = edges(info.drawImagePaperRect());
        // The record holds the disc centre as a width and height pair; the pages get it as a
        // point, x from width and y from height.
        expected.xyCenterForCDR = QPointF(info.xyCenterForCDR().width, info.xyCenterForCDR().height);
        expected.selectedOrientaion = printer->selectedOrientaion();
        expected.isMarginExists = printer->isMarginExists();
        expected.drawCardOutline = printersManager.drawCardOutline();
        const KRPrinterPaperGeometry answered = KRPrinterManagerServices::paperGeometryOfSelectedPrinter(printersManager);
        EXPECT_EQ(answered, expected);
        // Two empty geometries would also be equal, so a real paper width is asked for as well.
        EXPECT_GT(answered.applicationPaperRect.size().width(), 0);
    }

    // Prints the document and answers what the printer behind the queue reports of the job.
    CupsFixture::JobAttributes printTwoPages(const QString& queue)
    {
        // The fixture is shared by the suite, so the queue may already hold jobs of earlier tests.
        // Only a count taken before printing tells when the new one has arrived.
        const int jobsBefore = fixture().completedJobs(queue).size();
        EXPECT_TRUE(manager->printWithPDFDocument(twoPageDocument(), 2, "Two pages through the manager"));
        EXPECT_TRUE(manager->jobStatus());
        const QList<CupsFixture::JobAttributes> jobs = fixture().waitForCompletedJobs(queue, jobsBefore + 1);
        // Without the new job the answer is an empty set of attributes, so the caller's
        // comparisons fail too instead of reading an older job.
        if (jobs.size() != jobsBefore + 1)
            return {};
        const QStringList received = fixture().receivedFiles(queue);
        // The two copies travel as a job attribute: the received file must still have 2 pages, not
        // 4.
        EXPECT_EQ(received.isEmpty() ? -1 : pageCount(received.last()), 2);
        return jobs.last();
    }
};

}  // namespace

TEST_F(KRPrinterManagerPrintTest, driverlessQueueGetsTheChosenSettings)
{
    // No simulated printer is described in this test, so the list holds just the fixture's two
    // driverless queues.
    KRPrinterManager& printersManager = start(capsbridgeLibrary());
    ASSERT_EQ(printersManager.selectablePrinterList().size(), 2);
    // Only driverless printers: the first of them is the default.
    EXPECT_EQ(printersManager.selectedPrinterInfo(), printersManager.selectablePrinterList().first());

    ASSERT_TRUE(printersManager.selectPrinterWithName(fixture().photoQueue(), false));
    const auto& printer = printersManager.selectedPrinterInfo();
    EXPECT_TRUE(printer->isAirPrint());
    // The paper's ID is looked up by its short name, not written as a number as in the simulated
    // printer's test.
    printersManager.selectPaperSize(printersManager.paperSizeIDWithSN("A4"));
    printersManager.selectMediaType(65);
    printersManager.selectPrintQuality(printer->printQualities()->last().value());
    printersManager.selectAutoDuplex(2);
    // Checked before printing, so that a refused setting shows up here and not as a puzzling job
    // attribute.
    ASSERT_EQ(printer->selectedMediaType()->value(), 65);
    ASSERT_TRUE(printer->isAutoDuplexSelected());

    const CupsFixture::JobAttributes job = printTwoPages(fixture().photoQueue());
    EXPECT_EQ(job.value("job-name"), "Two pages through the manager");
    EXPECT_EQ(job.value("copies"), "2");
    EXPECT_EQ(job.value("sides"), "two-sided-long-edge");
    EXPECT_EQ(job.value("print-quality"), "high");
    // IPP gives media dimensions in hundredths of a millimetre: 21000 by 29700 is A4's 210 by 297
    // mm.
    EXPECT_TRUE(job.value("media-col").contains("x-dimension=21000 y-dimension=29700")) << job.value("media-col").toStdString();
    EXPECT_TRUE(job.value("media-col").contains("media-type=photographic-glossy")) << job.value("media-col").toStdString();
}

TEST_F(KRPrinterManagerPrintTest, simulatedNativePrinterPrintsThroughItsQueue)
{
    // The queue named in the description is exchanged for the fixture's photo queue, so the
    // simulated printer's jobs reach a printer that can report on them.
    printers.describe("1_photo.json", QByteArray(kPhotoPrinter).replace("Varnel_KM50", fixture().photoQueue().toUtf8()));
    KRPrinterManager& printersManager = start();
    ASSERT_TRUE(printersManager.selectPrinterWithName(QString("KM50_native"), false));
    printersManager.selectPaperSize(1);
    printersManager.selectMargin(false);
    printersManager.selectPrintQuality(3);
    printersManager.selectAutoDuplex(2);
    const auto& printer = printersManager.selectedPrinterInfo();
    ASSERT_FALSE(printer->isMarginExists());
    // This test selects no media type itself; 65 is what the driver stands at after the changes
    // above, and the job must carry it as glossy photo paper.
    ASSERT_EQ(printer->selectedMediaType()->value(), 65);

    const CupsFixture::JobAttributes job = printTwoPages(fixture().photoQueue());
    EXPECT_EQ(job.value("job-name"), "Two pages through the manager");
    EXPECT_EQ(job.value("copies"), "2");
    EXPECT_EQ(job.value("sides"), "two-sided-long-edge");
    EXPECT_EQ(job.value("print-quality"), "high");
    const QString media = job.value("media-col");
    EXPECT_TRUE(media.contains("x-dimension=21000 y-dimension=29700")) << media.toStdString();
    // Follows from selectMargin(false): a borderless page leaves the top margin at 0.
    EXPECT_TRUE(media.contains("media-top-margin=0")) << media.toStdString();
    EXPECT_TRUE(media.contains("media-source=main")) << media.toStdString();
    EXPECT_TRUE(media.contains("media-type=photographic-glossy")) << media.toStdString();
}

TEST_F(KRPrinterManagerPrintTest, paperGeometryOfADriverlessQueue)
{
    KRPrinterManager& printersManager = start(capsbridgeLibrary());
    ASSERT_TRUE(printersManager.selectPrinterWithName(fixture().plainQueue(), false));
    printersManager.selectPaperSize(printersManager.paperSizeIDWithSN("A4"));
    expectGeometryOfSelectedPaper(printersManager);
}

TEST_F(KRPrinterManagerPrintTest, paperGeometryOfASimulatedNativePrinter)
{
    printers.describe("1_photo.json", QByteArray(kPhotoPrinter).replace("Varnel_KM50", fixture().photoQueue().toUtf8()));
    KRPrinterManager& printersManager = start();
    ASSERT_TRUE(printersManager.selectPrinterWithName(QString("KM50_native"), false));
    printersManager.selectPaperSize(1);
    printersManager.selectMargin(false);
    expectGeometryOfSelectedPaper(printersManager);
    // The helper only compares the answer with the record; this pins the value itself, so the two
    // cannot agree on having margins.
    EXPECT_EQ(KRPrinterManagerServices::paperGeometryOfSelectedPrinter(printersManager).isMarginExists, false);
}
