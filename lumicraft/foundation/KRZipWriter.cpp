/*
 * Builds a zip archive front to back on a borrowed descriptor. For each entry beginEntry() writes
 * a local header with zeroed CRC and sizes, Body streams the data while counting them, and
 * endEntry() patches the header and adds a record to the directory held in memory. finish() writes
 * that directory and the end record behind the last entry. mOffset follows the bytes written and
 * supplies the offsets stored in the archive; mFailed, once set, makes later additions and
 * finish() answer false.
 */
#include "KRZipWriter.h"

#include "KRFileReplacement.h"

#include <QFile>
#include <QtEndian>

#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr quint32 localHeaderSignature = 0x04034b50;
constexpr quint32 centralHeaderSignature = 0x02014b50;
constexpr quint32 endOfDirectorySignature = 0x06054b50;
constexpr quint16 versionNeeded = 20;              // 2.0: deflate and folders
constexpr quint16 versionMadeBy = (3 << 8) | 30;   // Unix, format 3.0
constexpr quint16 utf8NamesFlag = 1 << 11;
constexpr quint16 methodStored = 0;
constexpr quint16 methodDeflated = 8;
constexpr quint32 dosFolderAttribute = 0x10;
constexpr quint64 classicLimit = 0xFFFFFFFFu;
constexpr quint32 classicEntryLimit = 0xFFFF;
// Size of each read in addFile() and of the deflate output buffer.
constexpr qsizetype chunkBytes = 1 << 20;
// Where the CRC and the two sizes sit in a local header.
constexpr qint64 localHeaderCrcOffset = 14;

void append16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void append32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// The MS-DOS date (high half) and time (low half, two-second steps) of a moment, in local time as
// the unzip tool reads it back; moments outside 1980-2107 are held at the nearest end.
quint32 dosDateTime(const QDateTime& moment)
{
    const QDateTime local = moment.toLocalTime();
    const int year = local.date().year();
    // The date field counts years from 1980, so earlier and invalid moments take its first day.
    if (!local.isValid() || year < 1980)
        return (1u << 5 | 1u) << 16;  // 1 January 1980, midnight
    if (year > 2107)
        return ((127u << 9) | (12u << 5) | 31u) << 16 | (23u << 11) | (59u << 5) | 29u;
    const QDate date = local.date();
    const QTime time = local.time();
    // For 15 March 2024, 10:30:45 local time, the date is 44 << 9 | 3 << 5 | 15 = 22639 and the
    // time 10 << 11 | 30 << 5 | 22 = 21462; the odd second is lost, so it reads back as 10:30:44.
    const quint32 dosDate = quint32(year - 1980) << 9 | quint32(date.month()) << 5 | quint32(date.day());
    const quint32 dosTime = quint32(time.hour()) << 11 | quint32(time.minute()) << 5 | quint32(time.second() / 2);
    return dosDate << 16 | dosTime;
}

// Judged by the extension of the name inside the archive, not by the content or the source path.
bool isStoredAsIs(const QString& name)
{
    return name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) || name.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
}

bool isAscii(const QByteArray& bytes)
{
    for (const char c : bytes) {
        if (uchar(c) >= 0x80)
            return false;
    }
    return true;
}

}  // namespace

// An entry's data on its way into the archive: its CRC and sizes counted, deflated when asked.
class KRZipWriter::Body
{
public:
    Body(KRZipWriter& writer, Entry& entry)
        : mWriter(writer)
        , mEntry(entry)
    {
        // The negative window bits give raw deflate, without the zlib header and trailer, as a zip
        // entry requires. If the set-up fails, mDeflating stays false and deflateInto() refuses
        // the data. The method is read here, so a Body is made only after beginEntry() has set it.
        if (entry.method == methodDeflated) {
            mOutput = QByteArray(chunkBytes, Qt::Uninitialized);
            mDeflating = deflateInit2(&mStream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        }
    }
    ~Body()
    {
        if (mDeflating)
            deflateEnd(&mStream);
    }
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    bool add(const char* data, qsizetype size)
    {
        // The entry's CRC starts at 0, the start value of crc32(), and is carried on from chunk to
        // chunk.
        mEntry.crc = quint32(crc32(mEntry.crc, reinterpret_cast<const Bytef*>(data), uInt(size)));
        mEntry.size += quint64(size);
        if (mEntry.method == methodStored) {
            mEntry.compressedSize += quint64(size);
            return mWriter.write(data, size);
        }
        mStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        mStream.avail_in = uInt(size);
        return deflateInto(Z_NO_FLUSH);
    }

    // Needed after the last add() and before endEntry(): deflate holds output back until Z_FINISH,
    // so compressedSize is final only then.
    bool finish() { return mEntry.method == methodStored || deflateInto(Z_FINISH); }

private:
    bool deflateInto(int flush)
    {
        if (!mDeflating)
            return false;
        int result = Z_OK;
        // A full output buffer means deflate may hold more, so it is called again with an empty
        // one. If nothing was left, that call gives Z_BUF_ERROR and no bytes, which does no harm.
        // With Z_FINISH the loop runs until Z_STREAM_END, so an empty file too gets a complete
        // deflate stream.
        do {
            mStream.next_out = reinterpret_cast<Bytef*>(mOutput.data());
            mStream.avail_out = uInt(mOutput.size());
            result = deflate(&mStream, flush);
            if (result == Z_STREAM_ERROR)
                return false;
            const qsizetype produced = mOutput.size() - qsizetype(mStream.avail_out);
            mEntry.compressedSize += quint64(produced);
            if (produced > 0 && !mWriter.write(mOutput.constData(), produced))
                return false;
        } while (mStream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
        return true;
    }

    KRZipWriter& mWriter;
    Entry& mEntry;
    z_stream mStream{};
    QByteArray mOutput;
    bool mDeflating = false;
};

KRZipWriter::KRZipWriter(int fd)
    : mFd(fd)
{
}

bool KRZipWriter::fail()
{
    mFailed = true;
    return false;
}

bool KRZipWriter::write(const char* data, qint64 size)
{
    if (mFailed)
        return false;
    if (!KRFileReplacement::writeAll(mFd, data, size)) {
        mOutputError = errno;
        return fail();
    }
    // Counted only after a full write. The descriptor began at the file's start, so mOffset is
    // also the absolute position that endEntry() needs for its patch.
    mOffset += quint64(size);
    return true;
}

bool KRZipWriter::beginEntry(Entry& entry, const QString& name, quint16 method, mode_t mode, const QDateTime& modified)
{
    entry.name = name.toUtf8();
    entry.method = method;
    entry.dosTime = dosDateTime(modified);
    // The Unix mode fills the high half, the DOS attributes the low one: a folder of mode 0755
    // gives 0x41ED0010.
    entry.externalAttributes = quint32(mode) << 16 | (S_ISDIR(mode) ? dosFolderAttribute : 0);
    // Taken before the header is written, because the directory must point at the header's first
    // byte.
    entry.offset = mOffset;
    // Name length and entry count are 16-bit fields, the offset a 32-bit one. mEntryCount holds
    // the finished entries, so the 65,535th is still accepted and the next refused.
    if (mFailed || entry.name.isEmpty() || entry.name.size() > 0xFFFF || mEntryCount >= classicEntryLimit
        || entry.offset > classicLimit)
        return fail();
    QByteArray header;
    header.reserve(30 + entry.name.size());
    append32(header, localHeaderSignature);
    append16(header, versionNeeded);
    append16(header, isAscii(entry.name) ? 0 : utf8NamesFlag);
    append16(header, method);
    append32(header, entry.dosTime);
    append32(header, 0);  // CRC and sizes: written by endEntry()
    append32(header, 0);
    append32(header, 0);
    append16(header, quint16(entry.name.size()));
    append16(header, 0);  // no extra field
    header.append(entry.name);
    return write(header.constData(), header.size());
}

bool KRZipWriter::endEntry(Entry& entry)
{
    if (mFailed || entry.size > classicLimit || entry.compressedSize > classicLimit)
        return fail();
    // The same twelve bytes, in the same order, serve the local header and the directory record.
    QByteArray sizes;
    append32(sizes, entry.crc);
    append32(sizes, quint32(entry.compressedSize));
    append32(sizes, quint32(entry.size));
    const off_t at = off_t(entry.offset) + localHeaderCrcOffset;
    // pwrite() leaves the file position alone, so the next entry still lands at the end. For an
    // entry at offset 100 the bytes go to 114-125, behind signature, version, flags, method and
    // time.
    if (::pwrite(mFd, sizes.constData(), size_t(sizes.size()), at) != sizes.size()) {
        mOutputError = errno;
        return fail();
    }

    append32(mDirectory, centralHeaderSignature);
    append16(mDirectory, versionMadeBy);
    append16(mDirectory, versionNeeded);
    append16(mDirectory, isAscii(entry.name) ? 0 : utf8NamesFlag);
    append16(mDirectory, entry.method);
    append32(mDirectory, entry.dosTime);
    mDirectory.append(sizes);
    append16(mDirectory, quint16(entry.name.size()));
    append16(mDirectory, 0);  // extra field
    append16(mDirectory, 0);  // comment
    append16(mDirectory, 0);  // disk number
    append16(mDirectory, 0);  // internal attributes
    append32(mDirectory, entry.externalAttributes);
    append32(mDirectory, quint32(entry.offset));
    mDirectory.append(entry.name);
    ++mEntryCount;
    return true;
}

bool KRZipWriter::addFolder(const QString& name)
{
    // The final slash marks the entry as a folder. It has no data, so CRC and sizes stay 0 and no
    // Body is needed.
    Entry entry;
    return beginEntry(entry, name + QLatin1Char('/'), methodStored, S_IFDIR | 0755, QDateTime::currentDateTime())
        && endEntry(entry);
}

bool KRZipWriter::addData(const QString& name, const QByteArray& data)
{
    Entry entry;
    if (!beginEntry(entry, name, isStoredAsIs(name) ? methodStored : methodDeflated, S_IFREG | 0644,
                    QDateTime::currentDateTime()))
        return false;
    Body body(*this, entry);
    return body.add(data.constData(), data.size()) && body.finish() && endEntry(entry);
}

bool KRZipWriter::addFile(const QString& name, const QString& sourcePath)
{
    // Not blocking: a pipe put where a file was expected must not hang the save.
    const int source = ::open(QFile::encodeName(sourcePath).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (source < 0)
        return fail();
    struct stat info
    {
    };
    // Tested on the open descriptor, so the file checked is the file read even if the path is
    // replaced meanwhile.
    bool ok = ::fstat(source, &info) == 0 && S_ISREG(info.st_mode);
    Entry entry;
    ok = ok
        && beginEntry(entry, name, isStoredAsIs(name) ? methodStored : methodDeflated, S_IFREG | (info.st_mode & 0777),
                      QDateTime::fromSecsSinceEpoch(info.st_mtim.tv_sec));
    if (ok) {
        Body body(*this, entry);
        QByteArray buffer(chunkBytes, Qt::Uninitialized);
        // The sizes come from the bytes read, not from fstat(), so a file that grows or shrinks
        // meanwhile still gets sizes that match its data.
        for (;;) {
            const ssize_t got = ::read(source, buffer.data(), size_t(buffer.size()));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                ok = got == 0;
                break;
            }
            if (!body.add(buffer.constData(), got)) {
                ok = false;
                break;
            }
        }
        ok = ok && body.finish() && endEntry(entry);
    }
    ::close(source);
    // Any failure marks the whole archive, since a header without its full data may already be in
    // the file.
    return ok || fail();
}

bool KRZipWriter::finish()
{
    if (mFailed || mOffset > classicLimit || quint64(mDirectory.size()) > classicLimit)
        return false;
    // Built before the directory is written, while mOffset is still the directory's start. An
    // archive without entries consists of this 22-byte record alone.
    QByteArray end;
    append32(end, endOfDirectorySignature);
    append16(end, 0);  // this disk
    append16(end, 0);  // the disk the directory starts on
    append16(end, quint16(mEntryCount));
    append16(end, quint16(mEntryCount));
    append32(end, quint32(mDirectory.size()));
    append32(end, quint32(mOffset));
    append16(end, 0);  // comment
    return write(mDirectory.constData(), mDirectory.size()) && write(end.constData(), end.size());
}
