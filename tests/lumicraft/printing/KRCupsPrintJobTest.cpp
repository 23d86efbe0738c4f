/*
 * Checks how a print job turns a session, a page format and print settings into its list of
 * options, and how it refuses to print without a queue or a document. SessionData builds and owns
 * the three objects, and each test passes their raw pointers to a KRCupsPrintJob, so the data has
 * to outlive the job. What the job made of them is then read back through its options, job id and
 * error.
 */
#include "KRCupsPrintJob.h"

#include <QorPrintObjects.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Options = QList<std::pair<QByteArray, QByteArray>>;

template<typename Object>
std::unique_ptr<Object, int (*)(void*)> owned(Object* object)
{
    // The release function takes a void pointer, so one deleter type serves sessions, formats,
    // settings and papers alike.
    return {object, &QorPrintObjectRelease};
}

// A session for queue, a page format on the paper pageName and settings with the given choices.
struct SessionData
{
    SessionData(const char* queue, const char* pageName, std::initializer_list<std::pair<const char*, const char*>> choices)
    {
        // A null queue leaves the session without a printer set, the case the test of refused
        // prints needs.
        if (queue)
            QorPrintSessionSetCurrentPrinter(session.get(), queue);
        const QorPaperMargins margins{};
        // This hold on the paper ends with the constructor, so the tests rely on the page format
        // keeping the paper itself.
        auto paper = owned(QorPaperCreate(pageName, 595, 842, &margins));
        QorPageFormatSetPaper(pageFormat.get(), paper.get());
        for (const auto& [key, value] : choices)
            QorPrintSettingsSetValue(settings.get(), key, value, 0);
    }
    decltype(owned<QorPrintSession>(nullptr)) session = owned(QorPrintSessionCreate());
    decltype(owned<QorPageFormat>(nullptr)) pageFormat = owned(QorPageFormatCreate());
    decltype(owned<QorPrintSettings>(nullptr)) settings = owned(QorPrintSettingsCreate());
};

}  // namespace

TEST(KRCupsPrintJob, optionsAreTheChoicesThenSidesPageSizeScalingAndCopies)
{
    SessionData data("Varnel_KM50", "A4.Borderless", {{"PageSize", "A4"}, {"MediaType", "PhotographicGlossy"}});
    QorPrintSettingsSetDuplex(data.settings.get(), QOR_PS_DUPLEX_SHORT_EDGE);
    QorPrintSettingsSetCopies(data.settings.get(), 3, 0);

    KRCupsPrintJob job(data.session.get(), data.pageFormat.get(), data.settings.get());
    EXPECT_EQ(job.queueName(), "Varnel_KM50");
    EXPECT_EQ(job.copies(), 3u);
    // PageSize stands twice: the choice A4 keeps its place among the settings, and the page
    // format's paper name is added after it rather than replacing it.
    EXPECT_EQ(job.options(),
              (Options{{"PageSize", "A4"},
                       {"MediaType", "PhotographicGlossy"},
                       {"sides", "two-sided-short-edge"},
                       {"PageSize", "A4.Borderless"},
                       {"print-scaling", "auto-fit"},
                       {"copies", "3"}}));

    // Zero copies come out as one. Skipping four entries (two choices, sides, page size) leaves
    // just scaling and copies.
    job.setCopies(0);
    job.setScaling(KRCupsPrintJob::Scaling::None);
    EXPECT_EQ(job.options().mid(4), (Options{{"print-scaling", "none"}, {"copies", "1"}}));
}

TEST(KRCupsPrintJob, aTwoSidedChoiceOfTheSettingsIsNotOverridden)
{
    for (const char* key : {"Duplex", "sides"}) {
        SessionData data("Varnel_KM50", "A4", {{key, "None"}});
        QorPrintSettingsSetDuplex(data.settings.get(), QOR_PS_DUPLEX_LONG_EDGE);
        const Options options = KRCupsPrintJob(data.session.get(), data.pageFormat.get(), data.settings.get()).options();
        EXPECT_EQ(options.first(), (std::pair<QByteArray, QByteArray>(key, "None")));
        // The four are the choice, PageSize, print-scaling and copies; a fifth would be a sides
        // option added from the duplex setting.
        EXPECT_EQ(options.size(), 4) << key;
    }
}

TEST(KRCupsPrintJob, withoutQueueOrDocumentNothingIsSent)
{
    SessionData noQueue(nullptr, "A4", {});
    KRCupsPrintJob job(noQueue.session.get(), noQueue.pageFormat.get(), noQueue.settings.get());
    EXPECT_FALSE(job.print("%PDF-1.4"));
    EXPECT_EQ(job.jobId(), 0);
    EXPECT_EQ(job.error().code, KRCupsPrintJob::noQueue);
    EXPECT_FALSE(job.error().message.isEmpty());

    KRCupsPrintJob nothing(nullptr, nullptr, nullptr);
    EXPECT_EQ(nothing.options(), (Options{{"print-scaling", "auto-fit"}, {"copies", "1"}}));
    EXPECT_FALSE(nothing.print("%PDF-1.4"));

    // The queue is set here, so the empty document alone is the reason for the failure.
    SessionData data("Varnel_KM50", "A4", {});
    KRCupsPrintJob empty(data.session.get(), data.pageFormat.get(), data.settings.get());
    EXPECT_FALSE(empty.print(QByteArray()));
    EXPECT_EQ(empty.error().code, KRCupsPrintJob::noDocument);
    EXPECT_FALSE(empty.error().message.isEmpty());
}
