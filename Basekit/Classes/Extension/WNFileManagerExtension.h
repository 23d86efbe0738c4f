#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// File-kind tests and folder listings. An empty path stands for none and answers false or nothing.
namespace WNFileManagerExtension {

// The path's extension is not empty and equals `extension` ignoring case.
bool isEqualToPathExtension(const QString& extension, const QString& path);
// The path has an extension and is a bundle with an identifier and an existing executable.
bool isExecutableBundleAtPath(const QString& path);
bool isFrameworkAtPath(const QString& path);        // an executable bundle ending in "framework"
bool isKernelExtensionAtPath(const QString& path);  // extension "kext"
bool isDiskImageAtPath(const QString& path);        // extension "dmg"
bool isZIPArchiveAtPath(const QString& path);       // extension "zip"
// Extension "pkg" or "mpkg", a folder, holding "Contents/distribution.dist" or "Contents/PkgInfo".
bool isBundledPackageAtPath(const QString& path);
// At least 28 bytes that begin with "xar!" (or "!rax").
bool isFlatPackageAtPath(const QString& path);
// At least 28 bytes whose first four, read little-endian, are a thin or universal executable magic.
bool isMachOFileAtPath(const QString& path);
// The file name of the executable of the bundle at path (which needs no extension); empty unless
// the bundle has an identifier and an existing executable.
QString executableNameAtPath(const QString& path);
// Full paths of the entries of the framework's "Versions" folder whose names are one letter or
// digit ("A" counts, "Current" does not), sorted by name; empty when the framework does not exist.
QStringList versionPathsAtFrameworkPath(const QString& frameworkPath);

// Calls block with the full path and index of each entry of the folder (shallow, hidden entries
// included, sorted by name) until the block sets stop; nothing when the folder cannot be listed.
using EntryBlock = std::function<void(const QString& path, qsizetype index, bool& stop)>;
void enumerateContentsOfDirectoryAtPath(const QString& folder, const EntryBlock& block);

}  // namespace WNFileManagerExtension
