// The version file of installed software, read from its folder, and its version line.
#include "FuzzInputFile.h"
#include "WNVERINFOAccess.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = writeFuzzInput(QStringLiteral("VERINFO.QVT"), data, size);
    if (const auto reader = WNVERINFOAccess::initWithPath(QFileInfo(path).path()))
        reader->driverVersion();
    return 0;
}
