#include "WNZipArchive.h"

#include "WNModuleLoader.h"
#include "WNZipArchiveEngine.h"

#include <algorithm>

namespace {

// Null when the zip module does not load: then no archive opens.
const WNZipArchiveEngine* engine()
{
    static const WNZipArchiveEngine* const loaded = WNModuleLoader::load<WNZipArchiveEngine>("libLumicraftZipArchive.so");
    return loaded;
}

}  // namespace

std::optional<WNZipArchive::DeclaredSizes> WNZipArchive::acceptableDeclaredSizes(const QString& zipPath)
{
    return engine() ? engine()->acceptableDeclaredSizes(zipPath) : std::nullopt;
}

NSTaskExtension::WriteLimits WNZipArchive::unzipToolLimits(const DeclaredSizes& sizes)
{
    // The tool's messages name each entry in a line.
    const quint64 messageRoom = (quint64(1) << 20) + sizes.entryCount * 1024;
    // A file bound of 0 would mean none: an archive of empty files may still write nothing.
    return {std::max<quint64>(sizes.largestEntryBytes, 1), sizes.totalBytes + messageRoom, kToolTimeLimit};
}

std::optional<WNZipArchive::DeclaredSizes> WNZipArchive::sizesIfSafeToExtract(const QString& zipPath)
{
    return engine() ? engine()->sizesIfSafeToExtract(zipPath) : std::nullopt;
}

bool WNZipArchive::extract(const QString& zipPath, const QString& destination, const QString& password)
{
    return engine() && engine()->extract(zipPath, destination, password);
}

bool WNZipArchive::addFile(const QString& filePath, const QString& zipPath, const QString& password)
{
    return engine() && engine()->addFile(filePath, zipPath, password);
}

bool WNZipArchive::addDirectory(const QString& directory, const QString& zipPath, const QString& password)
{
    return engine() && engine()->addDirectory(directory, zipPath, password);
}
