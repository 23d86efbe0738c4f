/*
 * Written bytes gather in mHeld and are read token by token, with mRead marking how far reading
 * has come. Outside dictionaries, what has been read goes on to the target. An outermost
 * dictionary stays in mHeld until its closing token, when a page gets its exact box and the end of
 * a stream that may follow is worked out. Stream data then bypasses the tokens until its end
 * object reports the end. finish() belongs after the last write, because leftover bytes and
 * missing pages are settled only there.
 */
#include "ExactPageSizeDevice.h"

#include "PdfDictionary.h"
#include "PdfStreamDataEnd.h"
#include "PdfToken.h"

#include <utility>

namespace {

using Kind = PdfToken::Kind;

const char* const kStreamEndNotFound = "where one of its streams ends cannot be found";

// The end of the stream the dictionary describes: after its length, or where its filter's format
// marks it when the length is an object written after the stream. Null without a length, or for a
// filter whose data marks no end.
std::unique_ptr<PdfStreamDataEnd> streamEndOf(const PdfDictionary& dictionary)
{
    // One token is the length itself, as in /Length 1234. Three are taken as a reference such as
    // 12 0 R, whose number is not at hand here, so the filter has to mark the end. A filter
    // written as an array has several tokens and gives null.
    const QList<PdfToken> length = dictionary.value("/Length");
    if (length.size() == 1) {
        bool ok = false;
        const qint64 bytes = dictionary.text(length.first()).toLongLong(&ok);
        return ok && bytes >= 0 ? PdfStreamDataEnd::afterLength(bytes) : nullptr;
    }
    if (length.size() != 3)
        return nullptr;
    const QList<PdfToken> filter = dictionary.value("/Filter");
    return filter.size() == 1 ? PdfStreamDataEnd::ofFilter(dictionary.text(filter.first())) : nullptr;
}

}  // namespace

ExactPageSizeDevice::ExactPageSizeDevice(QIODevice& target, QList<QSizeF> pageSizes)
    : mTarget(target)
    , mPageSizes(std::move(pageSizes))
{
}

ExactPageSizeDevice::~ExactPageSizeDevice() = default;

bool ExactPageSizeDevice::finish()
{
    // What may still wait is an unfinished token or an open dictionary; it goes out as it stands.
    if (!mFailed)
        pass(mHeld.size());
    // Surplus pages already failed in putPageSize(), so a difference here means too few.
    if (!mFailed && mNextPage != mPageSizes.size())
        fail(QStringLiteral("it holds %1 of the %2 pages").arg(mNextPage).arg(mPageSizes.size()));
    return !mFailed;
}

qint64 ExactPageSizeDevice::readData(char*, qint64)
{
    return -1;
}

qint64 ExactPageSizeDevice::writeData(const char* data, qint64 size)
{
    if (mFailed)
        return -1;
    QByteArrayView bytes(data, size);
    // Stream data goes on straight from the writer's bytes while nothing waits before it.
    while (mStreamData && mHeld.isEmpty() && !bytes.isEmpty() && !mFailed)
        bytes = bytes.sliced(passStreamData(bytes));
    if (!mFailed) {
        mHeld.append(bytes);
        read();
    }
    // Bytes that are only held count as written too; a later refusal by the target shows in a
    // later write or in finish().
    return mFailed ? -1 : size;
}

void ExactPageSizeDevice::read()
{
    while (!mFailed && mRead < mHeld.size()) {
        if (mStreamData) {
            readStreamData();
            continue;
        }
        const PdfToken token = PdfToken::next(mHeld, mRead);
        if (token.kind == Kind::Incomplete) {
            // The token is read again from its first byte when more arrives; only what precedes it
            // may go on.
            mRead = token.begin;
            break;
        }
        if (!readToken(token))
            break;
    }
    // mDictionaryStart is an offset into mHeld, so nothing may leave the front while a dictionary
    // is open.
    if (!mFailed && mDictionaryDepth == 0)
        pass(mRead);
}

bool ExactPageSizeDevice::readToken(const PdfToken& token)
{
    mRead = token.end;
    if (token.kind == Kind::DictionaryStart) {
        if (mDictionaryDepth++ == 0)
            mDictionaryStart = token.begin;
    } else if (token.kind == Kind::DictionaryEnd && mDictionaryDepth > 0) {
        if (--mDictionaryDepth == 0)
            readDictionary(token.end);
    } else if (mDictionaryDepth == 0) {
        if (token.textIn(mHeld) == "stream")
            return startStreamData(token);
        // Any other token, such as endobj, parts the dictionary from a later stream keyword, which
        // then fails for want of an end.
        mStreamAfterDictionary.reset();
    }
    return true;
}

bool ExactPageSizeDevice::startStreamData(const PdfToken& keyword)
{
    // The keyword ends its line, by a line feed or by a carriage return and a line feed.
    qsizetype lineFeed = keyword.end;
    if (mHeld.at(lineFeed) == '\r')
        ++lineFeed;
    if (lineFeed == mHeld.size()) {
        // The byte after the carriage return has not arrived, so the keyword stays held and is
        // read again with the next write.
        mRead = keyword.begin;
        return false;
    }
    if (mHeld.at(lineFeed) != '\n' || !mStreamAfterDictionary) {
        fail(QString::fromLatin1(kStreamEndNotFound));
        return false;
    }
    mRead = lineFeed + 1;
    mStreamData = std::move(mStreamAfterDictionary);
    return true;
}

void ExactPageSizeDevice::readStreamData()
{
    pass(mRead);  // what comes before the data
    // mHeld now begins with stream data and mRead is 0, so after the removal reading resumes at
    // the first byte not taken.
    if (!mFailed)
        mHeld.remove(0, passStreamData(mHeld));
}

qsizetype ExactPageSizeDevice::passStreamData(QByteArrayView bytes)
{
    const qsizetype taken = mStreamData->take(bytes);
    if (taken < 0) {
        fail(QString::fromLatin1(kStreamEndNotFound));
        return 0;
    }
    if (mStreamData->ended())
        mStreamData.reset();
    if (mTarget.write(bytes.data(), taken) != taken)
        fail(mTarget.errorString());
    return taken;
}

void ExactPageSizeDevice::readDictionary(qsizetype end)
{
    const PdfDictionary dictionary(QByteArrayView(mHeld).sliced(mDictionaryStart, end - mDictionaryStart));
    mStreamAfterDictionary = streamEndOf(dictionary);
    const QList<PdfToken> type = dictionary.value("/Type");
    if (type.size() == 1 && dictionary.text(type.first()) == "/Page")
        putPageSize(dictionary);
}

void ExactPageSizeDevice::putPageSize(const PdfDictionary& dictionary)
{
    // [0 0 width height]: the width and the height with the room after them are rewritten.
    const QList<PdfToken> box = dictionary.value("/MediaBox");
    if (box.size() != 6 || dictionary.text(box.at(1)) != "0" || dictionary.text(box.at(2)) != "0"
        || box.at(5).kind != Kind::ArrayEnd)
        return fail(QStringLiteral("page %1 has no media box of its writer's form").arg(mNextPage + 1));
    if (mNextPage == mPageSizes.size())
        return fail(QStringLiteral("it holds more than the %1 pages").arg(mPageSizes.size()));
    const QSizeF& size = mPageSizes.at(mNextPage);
    const QByteArray exact = QByteArray::number(size.width(), 'f', 6) + ' ' + QByteArray::number(size.height(), 'f', 6);
    const qsizetype room = box.at(5).begin - box.at(3).begin;
    if (exact.size() > room)
        return fail(QStringLiteral("the exact size of page %1 does not fit in its media box").arg(mNextPage + 1));
    // For 595.276 by 841.89 points, "595.276000 841.890000" fills exactly the 21 bytes of
    // "595.000000 842.000000". The equal length keeps mRead valid. The dictionary only borrows
    // mHeld's bytes, so its text must not be read after this.
    mHeld.replace(mDictionaryStart + box.at(3).begin, room, exact.leftJustified(room, ' '));
    ++mNextPage;
}

void ExactPageSizeDevice::pass(qsizetype count)
{
    if (count <= 0)
        return;
    if (mTarget.write(mHeld.constData(), count) != count)
        return fail(mTarget.errorString());
    mHeld.remove(0, count);
    // Keeps mRead on the same byte now that the front is gone.
    mRead -= count;
}

void ExactPageSizeDevice::fail(const QString& reason)
{
    // After a failure nothing more is kept: the document is lost either way.
    mFailed = true;
    setErrorString(reason);
    mHeld.clear();
    mRead = 0;
    mStreamAfterDictionary.reset();
    mStreamData.reset();
}
