#include "BenchTiming.h"
#include "CapsbridgeInstance.h"
#include "CupsFixture.h"
#include "KRPrinterManager.h"
#include "KRUserDefaults.h"
#include "SimulatedPrinters.h"

#include <QorInterface.h>

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cups/cups.h>
#include <cups/ppd.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Selecting a printer, as the printer manager does on each selection (the library's
// printer-specifies call on its one instance), against the bare fetch and open of that queue's PPD
// with libcups. Then whole selections through the printer manager (the library's call, the
// settings read back, the printer cache read and stored) switching between two queues, against the
// bare fetch and open of both PPDs, in paired rounds: on a quiet disc, and beside another process
// that writes to the same disc and syncs every few megabytes.

namespace {

// A process that writes into a file in the folder and syncs it, over and over, until it ends.
class DiscWriter
{
public:
    explicit DiscWriter(const QString& folder)
        : mPath(QFile::encodeName(folder + QStringLiteral("/disc-writer.bin")).toStdString())
    {
        std::vector<char> block(1 << 20, 'x');
        mChild = ::fork();
        if (mChild != 0)
            return;
        const int fd = ::open(mPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        for (long written = 0; fd >= 0;) {
            if (::write(fd, block.data(), block.size()) != ssize_t(block.size()))
                break;
            if (++written % 8 == 0)
                ::fsync(fd);
            if (written % 256 == 0) {
                ::ftruncate(fd, 0);
                ::lseek(fd, 0, SEEK_SET);
            }
        }
        ::_exit(1);
    }
    ~DiscWriter()
    {
        if (mChild > 0) {
            ::kill(mChild, SIGKILL);
            ::waitpid(mChild, nullptr, 0);
        }
        ::unlink(mPath.c_str());
    }
    DiscWriter(const DiscWriter&) = delete;
    DiscWriter& operator=(const DiscWriter&) = delete;

private:
    std::string mPath;
    pid_t mChild = -1;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);  // the settings records measure text
    // The settings suite (and with it the printer cache) in a folder of its own on the disc.
    QTemporaryDir config(QDir::currentPath() + QStringLiteral("/printer-selection-XXXXXX"));
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const CupsFixture& fixture = CupsFixture::shared();
    if (!fixture.isRunning()) {
        std::fprintf(stderr, "PrinterSelectionBench: no CUPS fixture: %s\n", qPrintable(fixture.errorString()));
        return 1;
    }
    auto capsbridge = std::make_unique<CapsbridgeInstance>(CAPSBRIDGE_LIBRARY);
    if (!capsbridge->error().empty()) {
        std::fprintf(stderr, "PrinterSelectionBench: %s\n", capsbridge->error().c_str());
        return 1;
    }

    const std::string photo = fixture.photoQueue().toStdString();
    const std::string plain = fixture.plainQueue().toStdString();
    const auto select = [&](const std::string& queue) { capsbridge->selectQueue(queue); };
    const auto bareOpen = [](const std::string& queue) {
        const char* path = cupsGetPPD2(CUPS_HTTP_DEFAULT, queue.c_str());
        if (!path)
            return;
        const std::string copy = path;
        if (ppd_file_t* ppd = ppdOpenFile(copy.c_str()))
            ppdClose(ppd);
        ::unlink(copy.c_str());
    };

    constexpr int kRuns = 30;
    const double bare = medianMilliseconds(kRuns, [&] { bareOpen(photo); });
    const double first = medianMilliseconds(1, [&] { select(photo); });
    const double again = medianMilliseconds(kRuns, [&] { select(photo); });
    const double switching = medianMilliseconds(kRuns,
                                                [&] {
                                                    select(plain);
                                                    select(photo);
                                                })
        / 2;
    printComparison("printer selection, first of a queue", first, bare);
    printComparison("printer selection, same queue again", again, bare);
    printComparison("printer selection, switching between two queues", switching, bare);
    capsbridge.reset();

    const std::unique_ptr<QorManager> facade = SimulatedPrinters::facade(QStringLiteral(CAPSBRIDGE_LIBRARY));
    auto manager = std::make_unique<KRPrinterManager>(*facade);
    const QString photoName = fixture.photoQueue();
    const QString plainName = fixture.plainQueue();
    const auto managerSwitch = [&] {
        manager->selectPrinterWithName(plainName, false);
        manager->selectPrinterWithName(photoName, false);
    };
    const auto bareSwitch = [&] {
        bareOpen(plain);
        bareOpen(photo);
    };
    // Each timed run starts with the cache stored, so that no write of the previous run overlaps it.
    const auto cacheStored = [] { KRUserDefaults::waitForAllPendingWrites(); };
    managerSwitch();  // the cache has learnt both queues
    // Many rounds: single selections take milliseconds, and a loaded machine spreads them widely.
    constexpr int kPairedRounds = 81;
    comparePaired("printer selection through the manager, two queues, quiet disc", kPairedRounds, managerSwitch,
                  bareSwitch, cacheStored);
    {
        const DiscWriter writer(config.path());
        comparePaired("printer selection through the manager, two queues, busy disc", kPairedRounds, managerSwitch,
                      bareSwitch, cacheStored);
    }
    manager.reset();
    KRUserDefaults::waitForAllPendingWrites();
    return 0;
}
