// Print jobs through the SDK session to the printers of the private CUPS server, checked with
// what the printer reports and keeps.
#include "KRCupsPrintJob.h"
#include "PrintView.h"

#include "SdkFacadeCupsTest.h"

#include <QorPrintObjects.h>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// A document of two upright pages on the given paper (points), at 360 dpi.
QByteArray twoPagePdf(const QSizeF& paper)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(360);
    writer.setPageLayout(QPageLayout(QPageSize(paper, QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, 500, 500), Qt::red);
    writer.newPage();
    painter.fillRect(QRect(0, 0, 500, 500), Qt::blue);
    painter.end();
    return bytes;
}

int pdfPageCount(const QString& pdf)
{
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished();
    for (const QByteArray& line : info.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

class KRCupsPrintJobCups : public SdkFacadeCupsTest
{
protected:
    // Prepares the SDK as a print does and prints a two-page document on the session's paper.
    bool printTwoPages(int64_t paperSize, uint32_t copies, const QString& jobName, QString* queue)
    {
        QorManager& manager = sdk->manager();
        manager.setPaperSize(paperSize);
        manager.qorSetToDriver();
        bool printed = false;
        manager.qorGetPrintSessionData([&](QorPrintSession* session, QorPageFormat* pageFormat, QorPrintSettings* settings) {
            KRCupsPrintJob job(session, pageFormat, settings);
            job.setCopies(copies);
            job.setJobName(jobName);
            *queue = job.queueName();
            printed = job.print(twoPagePdf(PrintView::paperSize(pageFormat)));
            EXPECT_TRUE(printed) << job.error().message.toStdString();
            EXPECT_GT(job.jobId(), 0);
        });
        return printed;
    }

    // What the printer behind queue reports of the job it finished after the ones it had finished
    // before (earlier), and the pages of the document it kept.
    void expectJob(const QString& queue, int earlier, const QMap<QString, QString>& attributes, const QStringList& mediaCol)
    {
        const QList<CupsFixture::JobAttributes> jobs = fixture.waitForCompletedJobs(queue, earlier + 1);
        ASSERT_EQ(jobs.size(), earlier + 1);
        const CupsFixture::JobAttributes& job = jobs.last();
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            EXPECT_EQ(job.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
        for (const QString& part : mediaCol)
            EXPECT_TRUE(job.value("media-col").contains(part))
                << part.toStdString() << " in " << job.value("media-col").toStdString();
        const QStringList kept = fixture.receivedFiles(queue);
        ASSERT_EQ(kept.size(), earlier + 1);
        EXPECT_EQ(pdfPageCount(kept.last()), 2);
    }
};

}  // namespace

TEST_F(KRCupsPrintJobCups, driverlessPrintCarriesTheChosenSettings)
{
    sdk->select(true, fixture.photoQueue());
    QorManager& manager = sdk->manager();
    // Each choice is read back before the next, as the printer manager does.
    manager.setMargin(true);
    sdk->refresh();
    manager.setFeedSource(2);
    sdk->refresh();
    manager.setMedia(65);
    sdk->refresh();
    manager.setPrintQuality(3);
    sdk->refresh();
    manager.setAutoDuplex(2);
    const int earlier = fixture.completedJobs(fixture.photoQueue()).size();
    QString queue;
    ASSERT_TRUE(printTwoPages(1, 2, "Birthday card (driverless)", &queue));
    EXPECT_EQ(queue, fixture.photoQueue());
    expectJob(
        queue, earlier,
        {{"job-name", "Birthday card (driverless)"},
         {"copies", "2"},
         {"sides", "two-sided-long-edge"},
         {"print-quality", "high"}},
        {"x-dimension=21000 y-dimension=29700", "media-top-margin=0", "media-source=photo", "media-type=photographic-glossy"});
}

TEST_F(KRCupsPrintJobCups, nativePrintGoesToTheQueueOfTheSimulatedPrinter)
{
    sdk->select(false, "KM70_native");
    QorManager& manager = sdk->manager();
    manager.setPaperSource(2);  // the photo tray takes photo paper only
    sdk->refresh();
    manager.setPrintQuality(2);
    sdk->refresh();
    manager.setAutoDuplex(2);
    const int earlier = fixture.completedJobs(fixture.photoQueue()).size();
    QString queue;
    ASSERT_TRUE(printTwoPages(4, 3, "Photo album (native)", &queue));
    EXPECT_EQ(queue, fixture.photoQueue());
    expectJob(
        queue, earlier,
        {{"job-name", "Photo album (native)"}, {"copies", "3"}, {"sides", "two-sided-long-edge"}, {"print-quality", "high"}},
        {"x-dimension=21590 y-dimension=27940", "media-source=photo", "media-type=photographic-glossy"});
}

TEST_F(KRCupsPrintJobCups, aQueueTheServerDoesNotKnowFailsWithItsMessage)
{
    QorPrintSession* session = QorPrintSessionCreate();
    QorPrintSessionSetCurrentPrinter(session, "NoSuchQueue");
    KRCupsPrintJob job(session, nullptr, nullptr);
    EXPECT_FALSE(job.print(twoPagePdf({595, 842})));
    EXPECT_EQ(job.jobId(), 0);
    EXPECT_EQ(job.error().code, KRCupsPrintJob::jobNotMade);
    // The server's own words for this request, not a status left from another.
    EXPECT_TRUE(job.error().message.contains("does not exist")) << job.error().message.toStdString();
    QorPrintObjectRelease(session);
}
