#include "BenchTiming.h"
#include "CupsFixture.h"

#include <QorInterface.h>

#include <QCoreApplication>

#include <cups/cups.h>
#include <cups/ppd.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

// Selecting a printer, as the printer manager does on each selection (the library's
// printer-specifies call on its one instance), against the bare fetch and open of that queue's PPD
// with libcups.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const CupsFixture& fixture = CupsFixture::shared();
    if (!fixture.isRunning()) {
        std::fprintf(stderr, "PrinterSelectionBench: no CUPS fixture: %s\n", qPrintable(fixture.errorString()));
        return 1;
    }
    void* library = dlopen(CAPSBRIDGE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "PrinterSelectionBench: %s\n", dlerror());
        return 1;
    }
    const auto create = reinterpret_cast<QorPreset_CreateInstanceFunc>(dlsym(library, "QorPreset_CreateInstance"));
    const auto specify = reinterpret_cast<QorPreset_PrinterSpecifiesFunc>(dlsym(library, "QorPreset_PrinterSpecifies"));
    const auto dispose = reinterpret_cast<QOR_DisposeInstanceFunc>(dlsym(library, "QOR_DisposeInstance"));
    QOR_HANDLE handle{};
    if (!create || !specify || !dispose || create(&handle, 1000) != QOR_OK) {
        std::fprintf(stderr, "PrinterSelectionBench: the library does not answer\n");
        return 1;
    }

    const std::string photo = fixture.photoQueue().toStdString();
    const std::string plain = fixture.plainQueue().toStdString();
    const auto select = [&](const std::string& queue) {
        char name[QOR_QUEUE_NAME_SIZE] = {};
        std::strncpy(name, queue.c_str(), sizeof name - 1);
        QOR_PRINTERTYPE type{};
        type.printerType = 99;
        specify(&handle, &type, name);
    };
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
    dispose(&handle);
    return 0;
}
