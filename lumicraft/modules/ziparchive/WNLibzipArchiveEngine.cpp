// The zip module: WNZipArchiveEngine over libzip.
#include "WNModuleLoader.h"
#include "WNZipArchiveEngine.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Discarding drops changes not yet written, so an early return from addEntries leaves the archive
// on disk as it was.
struct ArchiveCloser
{
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

// Null when the archive cannot be opened; the error code is dropped, so callers learn only that it
// failed.
ArchivePtr openArchive(const QString& path, int flags)
{
    int error = 0;
    return ArchivePtr(zip_open(QFile::encodeName(path).constData(), flags, &error));
}

// The unzip tool takes a file type from the high half of the attributes for many host systems, not
// Unix alone, so any type there other than a plain file or folder is refused whatever the host.
bool isLinkOrSpecial(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return true;
    // The upper 16 bits hold a Unix mode: 0xA1FF0000 gives 0xA1FF, and its type bits 0xA000 mean a
    // symbolic link, which is refused. A type of 0 means none was recorded and passes.
    const zip_uint32_t type = (attributes >> 16) & S_IFMT;
    return type != 0 && type != S_IFREG && type != S_IFDIR;
}

// The sizes the archive declares, when they stay below the caps.
std::optional<WNZipArchive::DeclaredSizes> acceptableSizes(zip_t* archive, const QString& zipPath)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || quint64(count) > WNZipArchive::kMaxEntries)
        return std::nullopt;
    WNZipArchive::DeclaredSizes sizes;
    sizes.entryCount = quint64(count);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // An entry that declares no size is refused, as the totals would mean nothing. Each size
        // is held to the cap before it is added, so the sum is at most twice the cap when it is
        // tested below.
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
            || stat.size > WNZipArchive::kMaxUnpackedBytes)
            return std::nullopt;
        sizes.totalBytes += stat.size;
        sizes.largestEntryBytes = std::max<quint64>(sizes.largestEntryBytes, stat.size);
        if (sizes.totalBytes > WNZipArchive::kMaxUnpackedBytes)
            return std::nullopt;
    }
    // At least 1, so an archive whose size reads as 0 cannot cause a division by zero.
    const quint64 packed = quint64(std::max<qint64>(QFileInfo(zipPath).size(), 1));
    // The ratio counts only above kRatioFreeBytes, so small archives that pack very well still
    // pass. The division drops the remainder: were the limit 100, 1009 bytes from 10 would pass
    // and 1010 would be refused only at a limit below 101.
    if (sizes.totalBytes > WNZipArchive::kRatioFreeBytes && sizes.totalBytes / packed > WNZipArchive::kMaxCompressionRatio)
        return std::nullopt;
    return sizes;
}

bool sizesAreAcceptable(zip_t* archive, const QString& zipPath)
{
    return acceptableSizes(archive, zipPath).has_value();
}

// Names must be relative, with forward slashes. Only a whole part ".." is refused: "a/../b" fails,
// while "a..b" passes.
bool isSafeName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(QChar(0)))
        return false;
    const QStringList parts = name.split(u'/');
    return !parts.contains(QStringLiteral(".."));
}

// Looks at all entries before any is written, so one bad name or type refuses the archive as a
// whole.
bool entriesAreSafe(zip_t* archive)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive, zip_uint64_t(i), 0);
        if (!name || !isSafeName(QString::fromUtf8(name)) || isLinkOrSpecial(archive, zip_uint64_t(i)))
            return false;
    }
    return true;
}

// Makes the nested folders below root, refusing to pass through a symbolic link.
bool makeFolders(const QString& root, const QStringList& folders)
{
    // root itself is not checked and has to exist already; extract makes it first.
    QString path = root;
    for (const QString& folder : folders) {
        // Empty and "." parts add no level: "a//./b" makes a and then a/b.
        if (folder.isEmpty() || folder == QLatin1String("."))
            continue;
        path += u'/' + folder;
        struct stat info
        {
        };
        // lstat does not follow a link, so a link to a folder shows as a link and fails the test
        // below, where stat would have let it through.
        if (::lstat(QFile::encodeName(path).constData(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                return false;
        } else if (::mkdir(QFile::encodeName(path).constData(), 0755) != 0) {
            return false;
        }
    }
    return true;
}

// Writes one entry; an entry inflating past the size it declares is cut there and refused.
bool extractEntry(zip_t* archive, zip_uint64_t index, const QString& name, const QString& destination,
                  const QByteArray& password)
{
    // "a/b/c.txt" and "a/b/" both leave the folders a and b.
    QStringList folders = name.split(u'/');
    folders.removeLast();  // the file's own name, or the empty text after a folder's final "/"
    if (!makeFolders(destination, folders))
        return false;
    if (name.endsWith(u'/'))
        return true;

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return false;
    // Without a password an encrypted entry fails to open, and extraction ends there.
    zip_file_t* entry = zip_fopen_index_encrypted(archive, index, 0, password.isEmpty() ? nullptr : password.constData());
    if (!entry)
        return false;
    const QString target = destination + u'/' + name;
    // O_NOFOLLOW makes the open fail when the last part is a symbolic link; makeFolders has seen
    // to the parts before it. A plain file already there is overwritten.
    const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    char buffer[65536];
    zip_int64_t got = 0;
    quint64 written = 0;
    while (ok && (got = zip_fread(entry, buffer, sizeof buffer)) > 0) {
        written += quint64(got);
        // Counted before writing: with 100000 bytes declared, the first 65536 are written, and a
        // second full read makes 131072 and is not. A short write counts as a failure too.
        ok = written <= stat.size && ::write(fd, buffer, size_t(got)) == got;
    }
    // 0 is the normal end of the entry; a negative count is a read error, such as a wrong
    // checksum.
    ok = ok && got == 0;
    if (fd >= 0)
        ok = ::close(fd) == 0 && ok;
    zip_fclose(entry);
    // Removes the partial file, but only if this call opened it; when the open failed, whatever
    // stands there is left alone.
    if (!ok && fd >= 0)
        ::unlink(QFile::encodeName(target).constData());
    return ok;
}

// Each pair is a source path and the name it gets in the archive. Nothing reaches the disk until
// zip_close, so either all additions are written or none.
bool addEntries(const QString& zipPath, const std::vector<std::pair<QString, QString>>& files, const QStringList& folders,
                const QString& password)
{
    ArchivePtr archive = openArchive(zipPath, ZIP_CREATE);
    if (!archive)
        return false;
    const QByteArray secret = password.toUtf8();
    for (const QString& folder : folders) {
        const zip_int64_t index = zip_dir_add(archive.get(), folder.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        // Adding a folder fails if the archive has it already, which is fine when adding to an
        // existing archive. Folder entries are stored with a final "/", so that is the name to
        // look for.
        if (index < 0 && zip_name_locate(archive.get(), (folder + u'/').toUtf8().constData(), 0) < 0)
            return false;
    }
    for (const auto& [source, name] : files) {
        // From offset 0 with length -1, meaning to the end. The contents are read during
        // zip_close, so the file has to stay in place until then.
        zip_source_t* data = zip_source_file(archive.get(), QFile::encodeName(source).constData(), 0, -1);
        if (!data)
            return false;
        const zip_int64_t index
            = zip_file_add(archive.get(), name.toUtf8().constData(), data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over the source only when the add succeeds; after a failure it is
            // still ours to free.
            zip_source_free(data);
            return false;
        }
        if (!secret.isEmpty()
            && zip_file_set_encryption(archive.get(), zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, secret.constData()) != 0)
            return false;
    }
    if (zip_close(archive.get()) != 0)
        return false;
    // A successful zip_close has freed the archive, so the pointer must give it up or it would be
    // freed twice. After a failed close the archive is still open and ArchivePtr discards it.
    archive.release();
    return true;
}

// Each method opens the archive anew and keeps nothing between calls, so extract repeats the
// checks of sizesIfSafeToExtract instead of relying on an earlier call.
class LibzipArchiveEngine : public WNZipArchiveEngine
{
public:
    std::optional<WNZipArchive::DeclaredSizes> acceptableDeclaredSizes(const QString& zipPath) const override
    {
        // Names and types are not looked at here, so the answer speaks for the sizes alone.
        ArchivePtr archive = openArchive(zipPath, ZIP_RDONLY);
        return archive ? acceptableSizes(archive.get(), zipPath) : std::nullopt;
    }

    std::optional<WNZipArchive::DeclaredSizes> sizesIfSafeToExtract(const QString& zipPath) const override
    {
        ArchivePtr archive = openArchive(zipPath, ZIP_RDONLY | ZIP_CHECKCONS);
        if (!archive || !entriesAreSafe(archive.get()))
            return std::nullopt;
        return acceptableSizes(archive.get(), zipPath);
    }

    bool extract(const QString& zipPath, const QString& destination, const QString& password) const override
    {
        ArchivePtr archive = openArchive(zipPath, ZIP_RDONLY | ZIP_CHECKCONS);
        // The checks use the same open archive that is then extracted. mkpath comes last, so a
        // refused archive creates no folder.
        if (!archive || !entriesAreSafe(archive.get()) || !sizesAreAcceptable(archive.get(), zipPath)
            || !QDir().mkpath(destination))
            return false;
        const QString root = QFileInfo(destination).absoluteFilePath();
        const QByteArray secret = password.toUtf8();
        const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const QString name = QString::fromUtf8(zip_get_name(archive.get(), zip_uint64_t(i), 0));
            // The first failure stops the extraction; entries already written stay in the
            // destination.
            if (!extractEntry(archive.get(), zip_uint64_t(i), name, root, secret))
                return false;
        }
        return true;
    }

    bool addFile(const QString& filePath, const QString& zipPath, const QString& password) const override
    {
        const QFileInfo file(filePath);
        if (!file.isFile())
            return false;
        return addEntries(zipPath, {{file.absoluteFilePath(), file.fileName()}}, {}, password);
    }

    bool addDirectory(const QString& directory, const QString& zipPath, const QString& password) const override
    {
        const QDir root(directory);
        if (!root.exists())
            return false;
        // The archive may lie inside the folder being packed, and it must not be added to itself.
        const QString archive = QFileInfo(zipPath).absoluteFilePath();
        std::vector<std::pair<QString, QString>> files;
        QStringList folders;
        QDirIterator it(root.absolutePath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            const QString name = root.relativeFilePath(entry.absoluteFilePath());
            // Links to folders match neither branch and are left out; a link to a file is stored
            // as that file's contents.
            if (entry.isDir() && !entry.isSymLink())
                folders.append(name);
            else if (entry.isFile() && entry.absoluteFilePath() != archive)
                files.emplace_back(entry.absoluteFilePath(), name);
        }
        // A folder with nothing to store fails here, before any archive is created.
        if (files.empty() && folders.isEmpty())
            return false;
        // The directory walk has no fixed order; sorting gives the same tree the same order of
        // entries.
        folders.sort();
        std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        return addEntries(zipPath, files, folders, password);
    }
};

LibzipArchiveEngine engine;

}  // namespace

WN_MODULE_INTERFACE(engine)
