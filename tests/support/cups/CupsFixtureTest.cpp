/*
 * Checks the shared CUPS fixture from both ends: that libcups sees its queues and their PPDs, and
 * that a job sent through libcups reaches the simulated printer with its options intact. Both
 * tests take the fixture from CupsFixture::shared() and give up with its error text when it does
 * not run. The printing test builds its own small PDF, prints it with borderless and two-sided
 * options, then reads back the printer's job attributes and the stored document.
 */
#include "CupsFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <cups/cups.h>
#include <gtest/gtest.h>

namespace {

// A one-page PDF with correct cross-reference offsets.
QByteArray onePagePdf()
{
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    // Each object's byte position is noted just before the object is appended. The first is 9, the
    // length of the header line with its newline.
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table counts one entry more than there are objects, as entry 0 is the head of the free
    // list: three objects give "0 4".
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace

TEST(CupsFixture, listsTheMakersDriverlessQueuesWithTheirPpds)
{
    const CupsFixture& fixture = CupsFixture::shared();
    ASSERT_TRUE(fixture.isRunning()) << fixture.errorString().toStdString();
    EXPECT_EQ(qgetenv("CUPS_SERVER"), fixture.serverAddress().toUtf8());

    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QMap<QString, QString> infoByQueue;
    // The map sorts the queues by name, so the comparison with queueNames() below needs that list
    // in name order too, and fails on any queue beyond it.
    for (int i = 0; i < count; ++i)
        infoByQueue.insert(dests[i].name, cupsGetOption("printer-info", dests[i].num_options, dests[i].options));
    cupsFreeDests(count, dests);

    EXPECT_EQ(infoByQueue.keys(), fixture.queueNames());
    EXPECT_EQ(infoByQueue.value(fixture.plainQueue()), "KM-30 Series");
    EXPECT_EQ(infoByQueue.value(fixture.photoQueue()), "KM-50 Series");

    QFile photoPpd(fixture.ppdPath(fixture.photoQueue()));
    ASSERT_TRUE(photoPpd.open(QIODevice::ReadOnly));
    const QByteArray ppd = photoPpd.readAll();
    for (const char* line : {"*Manufacturer: \"Varnel\"", "*PageSize A4.Borderless:", "*PageSize 120x120mm:",
                             "*InputSlot Disc:", "*MediaType PhotographicGlossy:", "*Duplex DuplexTumble:"})
        EXPECT_TRUE(ppd.contains(line)) << line;
}

TEST(CupsFixture, printerKeepsTheDocumentAndReportsTheJobsOptions)
{
    const CupsFixture& fixture = CupsFixture::shared();
    ASSERT_TRUE(fixture.isRunning()) << fixture.errorString().toStdString();
    const QString queue = fixture.photoQueue();

    QTemporaryDir folder;
    const QString pdfPath = folder.filePath("page.pdf");
    QFile pdf(pdfPath);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(onePagePdf());
    // Closing writes out what QFile still buffers; libcups opens the file by its path and would
    // otherwise find it short.
    pdf.close();

    cups_option_t* options = nullptr;
    int optionCount = cupsAddOption("PageSize", "A4.Borderless", 0, &options);
    optionCount = cupsAddOption("Duplex", "DuplexNoTumble", optionCount, &options);
    const int job
        = cupsPrintFile(queue.toUtf8().constData(), pdfPath.toUtf8().constData(), "fixture check", optionCount, options);
    // Freed before the assertion, which leaves the test at once when it fails.
    cupsFreeOptions(optionCount, options);
    ASSERT_GT(job, 0) << cupsLastErrorString();

    // Exactly one job is expected, so nothing else in this program may print to the photo queue
    // before this test.
    const QList<CupsFixture::JobAttributes> jobs = fixture.waitForCompletedJobs(queue, 1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].value("sides"), "two-sided-long-edge");
    // Sizes are in hundredths of a millimetre: 21000 by 29700 is A4, 210 by 297 mm.
    EXPECT_TRUE(jobs[0].value("media-col").contains("x-dimension=21000 y-dimension=29700"));
    EXPECT_TRUE(jobs[0].value("media-col").contains("media-top-margin=0"));

    const QStringList received = fixture.receivedFiles(queue);
    ASSERT_EQ(received.size(), 1);
    QFile document(received[0]);
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    EXPECT_TRUE(document.read(5) == "%PDF-");
}
