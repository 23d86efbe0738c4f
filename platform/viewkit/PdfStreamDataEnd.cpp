#include "PdfStreamDataEnd.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

class LengthEnd : public PdfStreamDataEnd
{
public:
    explicit LengthEnd(qint64 length)
        : mLeft(length)
    {
    }

    qsizetype take(QByteArrayView bytes) override
    {
        const qsizetype taken = qsizetype(std::min<qint64>(mLeft, bytes.size()));
        mLeft -= taken;
        return taken;
    }

    bool ended() const override { return mLeft == 0; }

private:
    qint64 mLeft;
};

// zlib data ends where inflating it ends; what it inflates to is let go as it comes.
class FlateEnd : public PdfStreamDataEnd
{
public:
    FlateEnd() { mValid = inflateInit(&mStream) == Z_OK; }
    ~FlateEnd() override
    {
        if (mValid)
            inflateEnd(&mStream);
    }
    FlateEnd(const FlateEnd&) = delete;
    FlateEnd& operator=(const FlateEnd&) = delete;

    qsizetype take(QByteArrayView bytes) override
    {
        if (!mValid)
            return -1;
        const auto offered = uInt(std::min<qsizetype>(bytes.size(), std::numeric_limits<uInt>::max()));
        // zlib only reads its input.
        mStream.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(bytes.data()));
        mStream.avail_in = offered;
        for (;;) {
            mStream.next_out = mInflated.data();
            mStream.avail_out = uInt(mInflated.size());
            const int result = inflate(&mStream, Z_NO_FLUSH);
            if (result == Z_STREAM_END) {
                mEnded = true;
                break;
            }
            if (result != Z_OK && result != Z_BUF_ERROR)
                return -1;
            // Z_BUF_ERROR: nothing more to do with what was offered.
            if (result == Z_BUF_ERROR || (mStream.avail_in == 0 && mStream.avail_out > 0))
                break;
        }
        return qsizetype(offered - mStream.avail_in);
    }

    bool ended() const override { return mEnded; }

private:
    z_stream mStream{};
    std::array<Bytef, 16384> mInflated{};
    bool mValid = false;
    bool mEnded = false;
};

// A JPEG image ends with its end-of-image marker. Each marker segment gives its length; in the
// entropy-coded data after a start of scan, 0xFF is followed by 0x00 (a stuffed byte) or by a
// restart marker, so the first other marker there ends the scan.
class JpegEnd : public PdfStreamDataEnd
{
public:
    qsizetype take(QByteArrayView bytes) override
    {
        qsizetype at = 0;
        while (at < bytes.size() && mState != State::Ended) {
            if (mState == State::Segment) {
                const qsizetype skipped = std::min(mSegmentLeft, bytes.size() - at);
                at += skipped;
                mSegmentLeft -= skipped;
                if (mSegmentLeft == 0)
                    mState = mMarker == kStartOfScan ? State::Scan : State::MarkerStart;
            } else if (mState == State::Scan) {
                const auto* marker = static_cast<const char*>(std::memchr(bytes.data() + at, 0xFF, size_t(bytes.size() - at)));
                at = marker ? marker - bytes.data() + 1 : bytes.size();
                if (marker)
                    mState = State::ScanMarker;
            } else if (!read(uchar(bytes[at++]))) {
                return -1;
            }
        }
        return at;
    }

    bool ended() const override { return mState == State::Ended; }

private:
    enum class State {
        ImageStart,        // 0xFF of the start-of-image marker
        ImageStartCode,    // its 0xD8
        MarkerStart,       // 0xFF of a marker
        MarkerCode,        // the marker's code, or more 0xFF filling
        LengthHigh,        // the segment's length, high byte first
        LengthLow,
        Segment,           // the rest of the segment
        Scan,              // entropy-coded data
        ScanMarker,        // the byte after 0xFF in entropy-coded data
        Ended,
    };
    static constexpr uchar kStartOfScan = 0xDA;
    static constexpr uchar kEndOfImage = 0xD9;

    static bool isRestart(uchar code) { return code >= 0xD0 && code <= 0xD7; }

    // False when the byte breaks the format.
    bool read(uchar byte)
    {
        switch (mState) {
        case State::ImageStart:
            mState = State::ImageStartCode;
            return byte == 0xFF;
        case State::ImageStartCode:
            mState = State::MarkerStart;
            return byte == 0xD8;
        case State::MarkerStart:
            mState = State::MarkerCode;
            return byte == 0xFF;
        case State::MarkerCode:
            return readMarker(byte);
        case State::ScanMarker:
            if (byte != 0x00 && !isRestart(byte))
                return readMarker(byte);
            mState = State::Scan;
            return true;
        case State::LengthHigh:
            mSegmentLeft = qsizetype(byte) << 8;
            mState = State::LengthLow;
            return true;
        case State::LengthLow:
            // The length counts its own two bytes.
            mSegmentLeft += byte - 2;
            mState = State::Segment;
            return mSegmentLeft >= 0;
        case State::Segment:
        case State::Scan:
        case State::Ended:
            break;
        }
        return false;
    }

    bool readMarker(uchar code)
    {
        mMarker = code;
        if (code == 0xFF)  // filling before the code
            mState = State::MarkerCode;
        else if (code == kEndOfImage)
            mState = State::Ended;
        else if (code == 0x01 || isRestart(code))  // markers without a segment
            mState = State::MarkerStart;
        else
            mState = State::LengthHigh;
        return code != 0x00 && code != 0xD8;
    }

    State mState = State::ImageStart;
    uchar mMarker = 0;
    qsizetype mSegmentLeft = 0;
};

}  // namespace

std::unique_ptr<PdfStreamDataEnd> PdfStreamDataEnd::afterLength(qint64 length)
{
    return std::make_unique<LengthEnd>(length);
}

std::unique_ptr<PdfStreamDataEnd> PdfStreamDataEnd::ofFilter(QByteArrayView filter)
{
    if (filter == "/FlateDecode")
        return std::make_unique<FlateEnd>();
    if (filter == "/DCTDecode")
        return std::make_unique<JpegEnd>();
    return nullptr;
}
