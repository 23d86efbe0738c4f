/*
 * Classifies files and folders by extension, bundle content or leading bytes, and lists folders in
 * a stable order. The bundle tests share executableBundle, which relies on WNBundle to read the
 * metadata; the magic tests share leadingBytes, and both listing functions share sortedEntries.
 * Nothing is cached, so each answer reflects the disk at the time of the call.
 */
#include "WNFileManagerExtension.h"

#include "WNBundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace WNFileManagerExtension {

namespace {

// A shorter file fails both magic tests, even when its first four bytes match.
constexpr qint64 headerLength = 28;

// The first four bytes of a file that holds at least the header length; empty otherwise.
QByteArray leadingBytes(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = file.read(headerLength);
    return header.size() == headerLength ? header.left(4) : QByteArray();
}

// Null unless the folder has both an identifier and an executable that exists, so callers may use
// executablePath without checking it again.
std::shared_ptr<WNBundle> executableBundle(const QString& path)
{
    std::shared_ptr<WNBundle> bundle = WNBundle::bundleWithPath(path);
    if (!bundle || bundle->bundleIdentifier().isEmpty() || bundle->executablePath().isEmpty())
        return nullptr;
    return bundle;
}

QStringList sortedEntries(const QString& folder)
{
    // The Hidden and System flags bring in dot files and, on Unix, sockets and FIFOs, which
    // entryList would otherwise leave out.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

bool isEqualToPathExtension(const QString& extension, const QString& path)
{
    // The suffix is what follows the last dot, without the dot: "a.tar.gz" gives "gz", so pass
    // "gz" and not ".gz". A path ending in a slash has no file name and therefore never matches.
    const QString own = QFileInfo(path).suffix();
    return !path.isEmpty() && !own.isEmpty() && own.compare(extension, Qt::CaseInsensitive) == 0;
}

bool isExecutableBundleAtPath(const QString& path)
{
    // The suffix is tested first, which spares reading the property list of paths without one.
    return !QFileInfo(path).suffix().isEmpty() && executableBundle(path) != nullptr;
}

bool isFrameworkAtPath(const QString& path)
{
    return isEqualToPathExtension(QStringLiteral("framework"), path) && isExecutableBundleAtPath(path);
}

bool isKernelExtensionAtPath(const QString& path)
{
    return isEqualToPathExtension(QStringLiteral("kext"), path);
}

bool isDiskImageAtPath(const QString& path)
{
    return isEqualToPathExtension(QStringLiteral("dmg"), path);
}

bool isZIPArchiveAtPath(const QString& path)
{
    return isEqualToPathExtension(QStringLiteral("zip"), path);
}

bool isBundledPackageAtPath(const QString& path)
{
    if (!isEqualToPathExtension(QStringLiteral("pkg"), path) && !isEqualToPathExtension(QStringLiteral("mpkg"), path))
        return false;
    const QDir folder(path);
    return QFileInfo(path).isDir()
        && (QFileInfo::exists(folder.filePath(QStringLiteral("Contents/distribution.dist")))
            || QFileInfo::exists(folder.filePath(QStringLiteral("Contents/PkgInfo"))));
}

bool isFlatPackageAtPath(const QString& path)
{
    const QByteArray magic = leadingBytes(path);
    return magic == "xar!" || magic == "!rax";
}

bool isMachOFileAtPath(const QString& path)
{
    const QByteArray magic = leadingBytes(path);
    // The read below takes four bytes from the pointer, so an empty result must stop here.
    if (magic.size() != 4)
        return false;
    // Each magic is listed with its byte-swapped twin, so files of either byte order match: the
    // bytes CA FE BA BE read as 0xBEBAFECA, and BE BA FE CA as 0xCAFEBABE.
    switch (qFromLittleEndian<quint32>(magic.constData())) {
    case 0xFEEDFACEu:
    case 0xFEEDFACFu:
    case 0xCEFAEDFEu:
    case 0xCFFAEDFEu:
    case 0xCAFEBABEu:
    case 0xBEBAFECAu: return true;
    default: return false;
    }
}

QString executableNameAtPath(const QString& path)
{
    const std::shared_ptr<WNBundle> bundle = executableBundle(path);
    return bundle ? QFileInfo(bundle->executablePath()).fileName() : QString();
}

QStringList versionPathsAtFrameworkPath(const QString& frameworkPath)
{
    QStringList paths;
    if (frameworkPath.isEmpty() || !QFileInfo::exists(frameworkPath))
        return paths;
    const QDir versions(QDir(frameworkPath).filePath(QStringLiteral("Versions")));
    // isLetterOrNumber also accepts letters outside ASCII, such as an accented one; the 0x80 bound
    // keeps those out.
    for (const QString& name : sortedEntries(versions.path()))
        if (name.size() == 1 && name.at(0).isLetterOrNumber() && name.at(0).unicode() < 0x80)
            paths.append(versions.filePath(name));
    return paths;
}

void enumerateContentsOfDirectoryAtPath(const QString& folder, const EntryBlock& block)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || !block)
        return;
    const QDir dir(folder);
    // The names are collected before the first call, so entries the block adds or removes do not
    // change the indexes or the number of rounds.
    const QStringList entries = sortedEntries(folder);
    bool stop = false;
    for (qsizetype index = 0; index < entries.size() && !stop; ++index)
        block(dir.filePath(entries[index]), index, stop);
}

}  // namespace WNFileManagerExtension
