// A printer whose description offers many page sizes (a network printer supplies the list): the
// first selection of its queue through the library loaded as the application loads it, which
// fetches the PPD, opens it and builds the printer's settings and paper tables from it, against
// the bare fetch and open of the same PPD with libcups. At 1,250 and 12,500 sizes, then the time
// per size and how it grows from one size to the next beside what n log n growth would be: for the
// selection, for the bare open, and for the library's own model of the opened PPD up to 50,000 sizes.
#include "BenchTiming.h"
#include "CapsbridgeInstance.h"
#include "CMorvanePPDFileType.h"
#include "CMorvaneResult.h"
#include "CupsFixture.h"

#include <QorInterface.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cups/cups.h>
#include <cups/ppd.h>

#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// The photo printer's generated PPD with `sizes` page sizes more, each in the four sections a
// size has (as CUPS writes them for a printer's media list).
QByteArray ppdWithSizes(int sizes)
{
    QFile base(QStringLiteral(LUMICRAFT_FIXTURES_DIR "/ppd/everywhere-photo.ppd"));
    if (!base.open(QIODevice::ReadOnly))
        qFatal("the fixture's PPD cannot be read");
    QByteArray pageSizes;
    QByteArray pageRegions;
    QByteArray geometry;
    for (int index = 0; index < sizes; ++index) {
        const int width = 100 + index % 1000;
        const int length = 100 + index / 1000;
        const QByteArray name = "w" + QByteArray::number(width) + "h" + QByteArray::number(length);
        const QByteArray dimensions = QByteArray::number(width) + " " + QByteArray::number(length);
        pageSizes += "*PageSize " + name + ": \"<</PageSize[" + dimensions + "]>>setpagedevice\"\n";
        pageRegions += "*PageRegion " + name + ": \"<</PageSize[" + dimensions + "]>>setpagedevice\"\n";
        geometry += "*ImageableArea " + name + ": \"8.5 8.5 " + QByteArray::number(width - 8.5) + " "
            + QByteArray::number(length - 8.5) + "\"\n*PaperDimension " + name + ": \"" + dimensions + "\"\n";
    }
    QByteArray text = base.readAll();
    const auto insertBefore = [&text](const QByteArray& line, const QByteArray& lines) {
        const qsizetype at = text.indexOf(line);
        if (at < 0)
            qFatal("the fixture's PPD has no line %s", line.constData());
        text.insert(at, lines);
    };
    insertBefore("*CloseUI: *PageSize", pageSizes);
    insertBefore("*CloseUI: *PageRegion", pageRegions);
    insertBefore("*OpenUI *InputSlot", geometry);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const CupsFixture& fixture = CupsFixture::shared();
    if (!fixture.isRunning()) {
        std::fprintf(stderr, "PPDPageSizeBench: no CUPS fixture: %s\n", qPrintable(fixture.errorString()));
        return 1;
    }
    CapsbridgeInstance capsbridge(CAPSBRIDGE_LIBRARY);
    if (!capsbridge.error().empty()) {
        std::fprintf(stderr, "PPDPageSizeBench: %s\n", capsbridge.error().c_str());
        return 1;
    }
    QTemporaryDir folder;
    const QString printer = fixture.printerUri(fixture.photoQueue());

    // A queue of its own for each size; each timed selection finds its PPD changed, so the library
    // fetches and reads it again.
    const auto queueWithSizes = [&](int sizes) {
        const QString queue = QStringLiteral("Varnel_Sizes%1").arg(sizes);
        const QString ppd = folder.filePath(queue + QStringLiteral(".ppd"));
        QFile file(ppd);
        if (!file.open(QIODevice::WriteOnly) || file.write(ppdWithSizes(sizes)) < 0 || !file.flush())
            qFatal("the PPD cannot be written");
        if (QProcess::execute(QStringLiteral("lpadmin"), {"-p", queue, "-E", "-v", printer, "-P", ppd}) != 0)
            qFatal("lpadmin refused the queue of %d sizes", sizes);
        return queue.toStdString();
    };
    const auto changed = [&](const std::string& queue) {
        const QByteArray ppd = QFile::encodeName(fixture.ppdPath(QString::fromStdString(queue)));
        // Later than the server's last answer, which the library asks about next.
        static time_t later = 0;
        later = std::max(later + 1, std::time(nullptr) + 1);
        const utimbuf times{later, later};
        ::utime(ppd.constData(), &times);
    };
    const auto select = [&](const std::string& queue) {
        changed(queue);
        if (capsbridge.selectQueue(queue) != QOR_OK)
            qFatal("the library did not take the queue %s", queue.c_str());
    };
    const auto bareOpen = [](const std::string& queue) {
        const char* path = cupsGetPPD2(CUPS_HTTP_DEFAULT, queue.c_str());
        if (!path)
            qFatal("no PPD for the queue %s", queue.c_str());
        const std::string copy = path;
        ppd_file_t* ppd = ppdOpenFile(copy.c_str());
        if (!ppd)
            qFatal("the PPD of the queue %s does not open", queue.c_str());
        ppdClose(ppd);
        ::unlink(copy.c_str());
    };

    for (const int sizes : {1250, 12500}) {
        const std::string queue = queueWithSizes(sizes);
        const double project = medianMilliseconds(3, [&] { select(queue); });
        const double bare = medianMilliseconds(3, [&] { bareOpen(queue); });
        const std::string name = "printer selection, PPD of " + std::to_string(sizes) + " page sizes";
        printComparison(name.c_str(), project, bare);
    }
    measureGrowth("printer selection by the PPD's page sizes", {1250, 2500, 5000, 12500}, [&](int sizes) {
        const std::string queue = queueWithSizes(sizes);
        return medianMilliseconds(3, [&] { select(queue); });
    });
    measureGrowth("bare fetch and open by the PPD's page sizes", {1250, 2500, 5000, 12500}, [&](int sizes) {
        const std::string queue = queueWithSizes(sizes);
        return medianMilliseconds(3, [&] { bareOpen(queue); });
    });
    // The library's own reading of an opened PPD (its options, constraints and page sizes), apart
    // from libcups's open: libcups looks each size up among those it has read so far, which grows
    // with the square of their number; the library's tables must not.
    measureGrowth("the library's model of an opened PPD by its page sizes", {1250, 2500, 5000, 12500, 50000}, [&](int sizes) {
        QTemporaryFile ppd;
        if (!ppd.open() || ppd.write(ppdWithSizes(sizes)) < 0 || !ppd.flush())
            qFatal("the PPD cannot be written");
        ppd_file_t* record = ppdOpenFile(QFile::encodeName(ppd.fileName()).constData());
        if (!record)
            qFatal("the PPD of %d sizes does not open", sizes);
        const double milliseconds = medianMilliseconds(3, [&] {
            CMorvanePPDFileType model;
            if (model.setPPDFileType(record) != CMorvaneResult::kSuccess || model.pageSizeCount() < sizes)
                qFatal("the library did not read the PPD of %d sizes", sizes);
        });
        ppdClose(record);
        return milliseconds;
    });
    return 0;
}
