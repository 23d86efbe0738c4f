/*
 * Checks how firmware headers are looked up by model, downloaded, unpacked and compared with a
 * printer's version. Each test gets a fresh fixture, which zips small header files, serves them
 * from a local server and builds the model records with that server's address. The tests then call
 * the blocking comparison, which returns its result, or the block form, which reports through a
 * callback. Both are also checked for leaving no work folder behind, which is why TMPDIR points to
 * a folder of the fixture's own while a test runs.
 */
#include "WNCenFWUpdateHeader.h"

#include "WNCenServerAccess.h"

#include "WNTaskController.h"

#include "TestHttpServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <future>
#include <thread>

#include <gtest/gtest.h>

namespace {

// A printer header whose firmware is version 1120, in the format "$(0,2),$(2,2)".
const QByteArray kHeader = "TVK\r\nHALDOR VARNEL VarnelNet Form\r\n[A]\r\n1=\"3\"\r\n2=\"11\"\r\n"
                           "[D]\r\n3=\"1120\"\r\n7=\"$(0,2),$(2,2)\"\r\n\x0c firmware";

// Header archives served from a loopback server, and a temporary directory of the test's own in
// which the checks make their work folders.
class WNCenFWUpdateHeaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixtures.isValid() && workRoot.isValid());
        makeArchive(QStringLiteral("PX-1"), QStringLiteral("PX-1.tvk"), kHeader);
        // The header's name differs from the archive's on purpose: the blocking check then finds
        // no header to read, while the block form reads this one.
        makeArchive(QStringLiteral("PX-2"), QStringLiteral("other.tvk"), kHeader);
        QFile broken(fixtures.filePath(QStringLiteral("served/broken.zip")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not an archive");
        broken.close();
        server.serveDirectory("/fw/", fixtures.filePath(QStringLiteral("served")));

        // Each record but PX-5 has a location, and the single arg call fills in the server address
        // at every %1. PX-3 names a file that is not served, and PX-2_NWFW reuses the PX-1
        // archive.
        const QString text = QStringLiteral("\n[PX-1;MacI10]\nDriverLocation=%1/fw/PX-1.zip\n"
                                            "\n[VARNEL PX-2;MacI10]\nDriverLocation=%1/fw/PX-2.zip\n"
                                            "\n[PX-2_NWFW;MacI10]\nDriverLocation=%1/fw/PX-1.zip\n"
                                            "\n[PX-3;MacI10]\nDriverLocation=%1/fw/missing.zip\n"
                                            "\n[PX-4;MacI10]\nDriverLocation=%1/fw/broken.zip\n"
                                            "\n[PX-5;MacI10]\nDriverVersion=1\n")
                                 .arg(server.baseUrl());
        headers = WNCenFWUpdateHeader::initWithDataString(text, std::nullopt);
        ASSERT_NE(headers, nullptr);

        // Temporary folders made by default from here on land in workRoot, so whatever is found
        // there came from the checks. The variable belongs to the whole process, so TearDown has
        // to put it back.
        savedTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", workRoot.path().toUtf8());
    }
    void TearDown() override { qputenv("TMPDIR", savedTemp); }

    // "<model>.zip" in the served folder, holding one header file under the given name.
    void makeArchive(const QString& model, const QString& headerName, const QByteArray& header)
    {
        const QString source = fixtures.filePath(model);
        QDir().mkpath(source);
        QDir().mkpath(fixtures.filePath(QStringLiteral("served")));
        QFile file(source + QLatin1Char('/') + headerName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(header);
        // Closing flushes the header to disk before it is zipped.
        file.close();
        bool zipped = false;
        WNTaskController::zipWithFilePath(
            file.fileName(), fixtures.filePath(QStringLiteral("served/%1.zip").arg(model)), std::nullopt,
            [&zipped] { zipped = true; }, nullptr);
        // The flag is a local captured by reference, so the zip call must have reported before it
        // returns.
        ASSERT_TRUE(zipped);
    }

    // Files count as well as folders; an empty list means that the checks cleaned up after
    // themselves.
    QStringList workFoldersLeft() const { return QDir(workRoot.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    // The block form's result and whether it came on the calling thread.
    std::pair<int, bool> compareWithTarget(const QString& firmware, const QString& target, const QString& model)
    {
        // Shared because the callback may still be using the promise on its own thread when the
        // waiting side has its result and returns.
        auto promise = std::make_shared<std::promise<std::pair<int, bool>>>();
        const std::thread::id caller = std::this_thread::get_id();
        headers->compareFWVersion(firmware, target, model, [promise, caller](int result) {
            promise->set_value({result, std::this_thread::get_id() == caller});
        });
        // Waits without a time limit, so a callback that never comes hangs the test.
        return promise->get_future().get();
    }

    TestHttpServer server;
    QTemporaryDir fixtures;
    QTemporaryDir workRoot;
    QByteArray savedTemp;
    // Members are destroyed in reverse order, so the records go before the folders and the server
    // they refer to.
    std::shared_ptr<WNCenFWUpdateHeader> headers;
};

}  // namespace

// The prefix may be missing from the record or from the name asked for: "VARNEL PX-1" finds PX-1,
// and "PX-2" finds VARNEL PX-2. Network lookups need a record ending in _NWFW, which PX-1 lacks.
TEST_F(WNCenFWUpdateHeaderTest, modelLookupsIgnoreTheMakerPrefix)
{
    EXPECT_EQ(headers->modelForName(QStringLiteral("VARNEL PX-1"))->name(), QStringLiteral("PX-1"));
    EXPECT_EQ(headers->modelForName(QStringLiteral("PX-2"))->name(), QStringLiteral("VARNEL PX-2"));
    EXPECT_EQ(headers->networkModelForName(QStringLiteral("PX-2"))->name(), QStringLiteral("PX-2_NWFW"));
    EXPECT_EQ(headers->networkModelForName(QStringLiteral("PX-1")), nullptr);

    const WNCenFWUpdateHeader empty;
    EXPECT_EQ(empty.modelForName(QStringLiteral("PX-1")), nullptr);
    EXPECT_EQ(empty.compareFWVersion(QStringLiteral("1020"), QStringLiteral("PX-1")), 0);
}

// A result of 0 covers both an equal version and every kind of failure, so the PX-1 rows with 1
// show that the header is really read.
TEST_F(WNCenFWUpdateHeaderTest, blockingCheckReadsTheHeaderNamedAfterTheArchive)
{
    const std::pair<const char*, int> cases[] = {
        {"PX-1", 1},         // newer header
        {"VARNEL PX-1", 1},  // found without the prefix
        {"PX-2", 0},         // the archive holds only other.tvk
        {"PX-3", 0},         // download fails
        {"PX-4", 0},         // not an archive
        {"PX-5", 0},         // no location
        {"PX-6", 0},         // no record
    };
    for (const auto& [model, expected] : cases) {
        EXPECT_EQ(headers->compareFWVersion(QStringLiteral("1020"), QString::fromLatin1(model)), expected) << model;
        // Checked after each model, because the failing paths must clean up too.
        EXPECT_EQ(workFoldersLeft(), QStringList()) << model;
    }
    EXPECT_EQ(headers->compareFWVersion(QStringLiteral("1120"), QStringLiteral("PX-1")), 0) << "same version";
}

TEST_F(WNCenFWUpdateHeaderTest, blockFormTakesTheFirstHeaderOfTheArchive)
{
    // The sign is the reverse of the blocking form's: firmware 1020 gives -1 here and 1 there. The
    // false says that the callback came on another thread.
    EXPECT_EQ(compareWithTarget("1020", "1120", "PX-2"), std::make_pair(-1, false)) << "other.tvk is read";
    EXPECT_EQ(compareWithTarget("1120", "1120", "PX-1"), std::make_pair(0, false));
    EXPECT_EQ(compareWithTarget("1020", "1120", "PX-3"), std::make_pair(0, false));
    EXPECT_EQ(compareWithTarget("1020", "1120", "PX-4"), std::make_pair(0, false));
    // Without a record there is nothing to download, so the callback runs before compareFWVersion
    // returns.
    EXPECT_EQ(compareWithTarget("1020", "1120", "PX-6"), std::make_pair(0, true)) << "answered on the calling thread";
    // The folders must already be gone when the callback reports, since nothing waits in between.
    EXPECT_EQ(workFoldersLeft(), QStringList());

    // Checks have folders of their own, so they may overlap.
    auto first = std::async(std::launch::async, [this] { return compareWithTarget("1020", "1120", "PX-1").first; });
    // Both checks are started before either result is awaited, and they use the same archive, so a
    // shared work folder could make them disturb each other.
    auto second = std::async(std::launch::async, [this] { return headers->compareFWVersion("1020", "PX-1"); });
    EXPECT_EQ(first.get(), -1);
    EXPECT_EQ(second.get(), 1);
    EXPECT_EQ(workFoldersLeft(), QStringList());
}

// The blocking check runs inside the success callback of another download. It would never finish
// if its own transfer needed the thread that this callback holds up.
TEST_F(WNCenFWUpdateHeaderTest, blockingCheckMayWaitInsideAnotherTransfersReport)
{
    auto promise = std::make_shared<std::promise<int>>();
    // This temporary is gone at the end of the statement, before the wait below, so the transfer
    // must not depend on it. The -99 tells a failed outer download from a comparison result.
    WNCenServerAccess(server.url(QStringLiteral("/fw/PX-1.zip")))
        .access([this, promise](const auto&) { promise->set_value(headers->compareFWVersion("1020", "PX-1")); },
                [promise](const auto&) { promise->set_value(-99); });
    EXPECT_EQ(promise->get_future().get(), 1);
}
