/*
 * Detects a truncated JPEG or PNG with two small reads: the head selects the end marker, and the
 * tail is searched for it.
 */
#include "KRToolImageFileCheck.h"

#include "WNOutsideFile.h"

namespace {

const QByteArray kJpegStart("\xFF\xD8\xFF", 3);
const QByteArray kJpegEnd("\xFF\xD9", 2);
const QByteArray kPngStart("\x89PNG\r\n\x1A\n", 8);
const QByteArray kPngEnd("IEND");
// How far before the file's end its end marker may sit (padding some writers add).
constexpr qint64 kTailBytes = 4096;

}  // namespace

bool KRToolImageFileCheck::isWhole(const QString& path)
{
    // Eight bytes cover both signatures; a head that cannot be read counts as not whole.
    const std::optional<QByteArray> head = WNOutsideFile::readSlice(path, 0, kPngStart.size()).bytes;
    if (!head)
        return false;
    QByteArray end;
    if (head->startsWith(kJpegStart))
        end = kJpegEnd;
    else if (head->startsWith(kPngStart))
        end = kPngEnd;
    else
        return true;
    const std::optional<QByteArray> tail = WNOutsideFile::readSlice(path, -kTailBytes, kTailBytes).bytes;
    // The marker may sit anywhere in the tail, so a JPEG with 100 padding bytes after FF D9 still
    // passes.
    return tail && tail->contains(end);
}
