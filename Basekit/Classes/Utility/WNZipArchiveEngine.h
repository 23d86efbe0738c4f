#pragma once

#include "WNZipArchive.h"

// What the zip module (libLumicraftZipArchive.so, over libzip) lends WNZipArchive: the work of its
// functions of the same names, which load the module the first time. Any thread.
class WNZipArchiveEngine
{
public:
    virtual ~WNZipArchiveEngine() = default;

    virtual std::optional<WNZipArchive::DeclaredSizes> acceptableDeclaredSizes(const QString& zipPath) const = 0;
    virtual std::optional<WNZipArchive::DeclaredSizes> sizesIfSafeToExtract(const QString& zipPath) const = 0;
    virtual bool extract(const QString& zipPath, const QString& destination, const QString& password) const = 0;
    virtual bool addFile(const QString& filePath, const QString& zipPath, const QString& password) const = 0;
    virtual bool addDirectory(const QString& directory, const QString& zipPath, const QString& password) const = 0;
};
