/*
 * Reads JSON text into QVariant values in one forward pass, without building tokens first. The
 * public methods set a Scanner on the text's own units, and readValue picks a reader by the first
 * unit; objects and arrays call back into it through readNestedValue. Position and depth live in
 * the Scanner, and an invalid QVariant from a reader is passed up through its callers to end the
 * read. Encoding hides whether the units are UTF-16 or UTF-8, and SharedStrings saves making
 * repeated short strings again.
 */
#include "WNJSONDeserialization.h"

#include "WNDecimal.h"

#include <QHashFunctions>

#include <algorithm>
#include <memory>
#include <string_view>
#include <type_traits>

namespace {

int hexValue(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    return -1;
}

bool isJsonDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

// How the scanner reads its code units: UTF-16 units as they stand, or UTF-8 bytes as
// QString::fromUtf8 decodes them. Every token and escape is ASCII, so both read the same tokens;
// they differ in the whitespace beyond ASCII and in how a run of string units becomes text.
template<typename Unit>
struct Encoding;

template<>
struct Encoding<char16_t>
{
    // The units of the whitespace character at `at` (before end); 0 when it is none.
    static qsizetype whitespaceLength(const char16_t* at, const char16_t*)
    {
        return WNJSONDeserialization::isWhitespace(*at) ? 1 : 0;
    }
    static QString text(const char16_t* from, qsizetype length)
    {
        return QString(reinterpret_cast<const QChar*>(from), length);
    }
    static char16_t unit(char16_t value) { return value; }
};

template<>
struct Encoding<char>
{
    static qsizetype whitespaceLength(const char* at, const char* end)
    {
        // char may be signed, so the byte is made unsigned before it is compared or widened.
        const auto lead = quint8(at[0]);
        if (lead < 0x80)
            return WNJSONDeserialization::isWhitespace(lead) ? 1 : 0;
        // The platform's whitespace beyond ASCII has two- and three-byte forms only.
        const qsizetype length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : 0;
        // A sequence cut off by the end of the text is no whitespace; this test also keeps the
        // loop inside the buffer.
        if (length == 0 || end - at < length)
            return 0;
        // The lead byte's payload bits, with six more from each following byte: C2 A0 starts as
        // 0x02, then 0x02 << 6 | 0x20 gives 0xA0, the no-break space.
        char32_t codePoint = lead & (length == 2 ? 0x1F : 0x0F);
        for (qsizetype i = 1; i < length; ++i) {
            const auto next = quint8(at[i]);
            if ((next & 0xC0) != 0x80)
                return 0;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (length == 3 && codePoint < 0x800)
            return 0;  // an overlong form decodes to U+FFFD, not to whitespace
        // Three bytes reach U+FFFF at most, so the cast loses nothing.
        return WNJSONDeserialization::isWhitespace(char16_t(codePoint)) ? length : 0;
    }
    static QString text(const char* from, qsizetype length) { return QString::fromUtf8(from, length); }
    static char16_t unit(char value) { return quint8(value); }
};

// Short strings read before (keys repeat in every record), shared rather than made again.
template<typename Unit>
class SharedStrings
{
public:
    static constexpr qsizetype kMaxLength = 24;

    QString text(const Unit* from, qsizetype length)
    {
        if (length > kMaxLength)
            return Encoding<Unit>::text(from, length);
        const std::basic_string_view<Unit> key(from, size_t(length));
        if (!mSlots)
            mSlots = std::make_unique<Slot[]>(kSlots);
        // A string that lands on another's slot replaces it, so the table never grows; different
        // strings can share a slot, which is why the key is compared in full.
        Slot& slot = mSlots[std::hash<std::basic_string_view<Unit>>()(key) % kSlots];
        // filled tells an unused slot, whose key is empty, from one that holds the empty string.
        if (!slot.filled || slot.key != key) {
            slot.key.assign(key);
            slot.text = Encoding<Unit>::text(from, length);
            slot.filled = true;
        }
        return slot.text;
    }

private:
    static constexpr size_t kSlots = 1024;
    struct Slot
    {
        std::basic_string<Unit> key;
        QString text;
        bool filled = false;
    };
    std::unique_ptr<Slot[]> mSlots;  // made at the first short string
};

// One read of one text, from its first unit.
template<typename Unit>
class Scanner
{
public:
    Scanner(const Unit* begin, const Unit* end)
        : mAt(begin)
        , mEnd(end)
    {
    }

    // The first value; none when the text is empty.
    QVariant readFirstValue() { return mAt == mEnd ? QVariant() : readValue(); }

    bool atEnd() const { return mAt >= mEnd; }

    void skipWhitespace()
    {
        while (!atEnd()) {
            const qsizetype length = Encoding<Unit>::whitespaceLength(mAt, mEnd);
            if (length == 0)
                return;
            mAt += length;
        }
    }

private:
    char16_t peek() const { return Encoding<Unit>::unit(*mAt); }

    QVariant readValue()
    {
        // The outermost value is at depth 1. Sixty-five nested arrays pass when the innermost is
        // empty; a number inside it would be at depth 66 and is refused. The limit also bounds how
        // much stack the recursion uses.
        if (mDepth > WNJSONDeserialization::kMaxDepth)
            return {};
        skipWhitespace();
        if (atEnd())
            return {};
        const char16_t unit = peek();
        if (unit == u'{')
            return readObject();
        if (unit == u'[')
            return readArray();
        if (unit == u'"')
            return readString();
        if (unit == u'-' || isJsonDigit(unit))
            return readNumber();
        if (unit == u't' || unit == u'f' || unit == u'n')
            return readWord();
        return {};
    }

    // Reads the value of a member or element one level deeper.
    QVariant readNestedValue()
    {
        ++mDepth;
        QVariant value = readValue();
        --mDepth;
        return value;
    }

    // Entered with mAt on the opening brace. A round of the loop takes one key, colon and value
    // and ends at a comma or the closing brace.
    QVariant readObject()
    {
        ++mAt;
        skipWhitespace();
        QVariantMap object;
        if (!atEnd() && peek() == u'}') {
            ++mAt;
            return object;
        }
        for (;;) {
            if (atEnd() || peek() != u'"')
                return {};
            const QString key = readString().toString();
            // A failed readString also turns into an empty string here, so this one test covers
            // both a broken key and an empty one.
            if (key.isEmpty())
                return {};
            skipWhitespace();
            if (atEnd() || peek() != u':')
                return {};
            ++mAt;
            skipWhitespace();
            QVariant value = readNestedValue();
            // A JSON null passes, since a QVariant made from nullptr is valid.
            if (!value.isValid())
                return {};
            // A repeated key replaces the value before it: {"a":1,"a":2} gives 2.
            object.insert(key, value);
            skipWhitespace();
            if (atEnd())
                return {};
            if (peek() == u'}') {
                ++mAt;
                return object;
            }
            if (peek() != u',')
                return {};
            ++mAt;
            // The loop then demands a quotation mark, so a comma right before the closing brace
            // fails the read.
            skipWhitespace();
        }
    }

    QVariant readArray()
    {
        ++mAt;
        skipWhitespace();
        QVariantList array;
        if (!atEnd() && peek() == u']') {
            ++mAt;
            return array;
        }
        for (;;) {
            // After a comma a "]" is no value, so "[1,]" is refused here.
            QVariant value = readNestedValue();
            if (!value.isValid())
                return {};
            array.append(std::move(value));
            skipWhitespace();
            if (atEnd())
                return {};
            if (peek() == u']') {
                ++mAt;
                return array;
            }
            if (peek() != u',')
                return {};
            ++mAt;
            skipWhitespace();
        }
    }

    // The run of units up to the next quotation mark or backslash (or the end).
    const Unit* plainRunEnd() const
    {
        const Unit* at = mAt;
        // Single bytes can be compared in UTF-8 too: those of a character beyond ASCII are 0x80 or
        // more and never equal either mark.
        while (at < mEnd && *at != Unit('"') && *at != Unit('\\'))
            ++at;
        return at;
    }

    QVariant readString()
    {
        ++mAt;
        const Unit* run = mAt;
        mAt = plainRunEnd();
        if (atEnd())
            return {};
        // The common case: no escape before the closing quote.
        if (peek() == u'"') {
            ++mAt;
            return mShared.text(run, mAt - 1 - run);
        }
        // From here the text is pieced together from plain runs and escapes, and it is not put in
        // the shared table.
        QString text = Encoding<Unit>::text(run, mAt - run);
        while (!atEnd()) {
            // plainRunEnd stopped short of the end, so this unit is a quotation mark or a
            // backslash.
            const char16_t unit = peek();
            ++mAt;
            if (unit == u'"')
                return text;
            // A backslash: the escape after it.
            if (atEnd())
                return {};
            const char16_t escape = peek();
            ++mAt;
            switch (escape) {
            case u'"': text.append(u'"'); break;
            case u'\\': text.append(u'\\'); break;
            case u'/': text.append(u'/'); break;
            case u'b': text.append(QChar(0x0008)); break;
            case u'f': text.append(QChar(0x000C)); break;
            case u'n': text.append(QChar(0x000A)); break;
            case u'r': text.append(QChar(0x000D)); break;
            case u't': text.append(QChar(0x0009)); break;
            case u'u': {
                char16_t value = 0;
                for (int digits = 0; digits < 4 && !atEnd() && hexValue(peek()) >= 0; ++digits) {
                    value = char16_t(value * 16 + hexValue(peek()));
                    ++mAt;
                }
                text.append(QChar(value));
                break;
            }
            // Any other escape fails the whole text, not just this string.
            default: return {};
            }
            run = mAt;
            mAt = plainRunEnd();
            if (mAt != run)
                text.append(Encoding<Unit>::text(run, mAt - run));
        }
        return {};
    }

    // Marks off the number's units without computing anything; WNDecimal::fromString then turns
    // that stretch into the value.
    QVariant readNumber()
    {
        const Unit* start = mAt;
        auto skipDigits = [this] {
            while (!atEnd() && isJsonDigit(peek()))
                ++mAt;
        };
        if (peek() == u'-')
            ++mAt;
        skipDigits();
        if (!atEnd() && peek() == u'.') {
            ++mAt;
            skipDigits();
        }
        if (!atEnd() && (peek() == u'e' || peek() == u'E')) {
            ++mAt;
            if (!atEnd() && (peek() == u'+' || peek() == u'-'))
                ++mAt;
            skipDigits();
        }
        return QVariant::fromValue(decimal(start, mAt - start));
    }

    // The number's units are ASCII, so bytes widen to UTF-16 units one for one.
    static WNDecimal decimal(const Unit* from, qsizetype length)
    {
        if constexpr (std::is_same_v<Unit, char16_t>) {
            return WNDecimal::fromString(QStringView(from, length));
        } else {
            // Numbers up to this length are widened on the stack, which spares a heap allocation.
            constexpr qsizetype kShort = 64;
            if (length > kShort)
                return WNDecimal::fromString(QString::fromLatin1(from, length));
            char16_t units[kShort];
            std::transform(from, from + length, units, [](char byte) { return char16_t(quint8(byte)); });
            return WNDecimal::fromString(QStringView(units, length));
        }
    }

    QVariant readWord()
    {
        static const struct
        {
            std::string_view word;
            QVariant value;
        } words[] = {
            {"true", QVariant(true)},
            {"false", QVariant(false)},
            {"null", QVariant::fromValue(nullptr)},
        };
        for (const auto& entry : words) {
            const auto length = qsizetype(entry.word.size());
            // The length is tested first, as std::equal would otherwise read past the end of a
            // cut-off word such as "tru".
            if (mEnd - mAt >= length && std::equal(entry.word.begin(), entry.word.end(), mAt, [](char a, Unit b) {
                    return char16_t(quint8(a)) == Encoding<Unit>::unit(b);
                })) {
                mAt += length;
                return entry.value;
            }
        }
        return {};
    }

    // Points into the caller's text, which is not copied and has to outlive the scanner.
    const Unit* mAt;
    const Unit* mEnd;
    // Depth of the value being read; readNestedValue raises it and puts it back, on failure too.
    unsigned mDepth = 1;
    SharedStrings<Unit> mShared;
};

Scanner<char16_t> scannerOf(const QString& string)
{
    const auto* begin = reinterpret_cast<const char16_t*>(string.constData());
    return Scanner<char16_t>(begin, begin + string.size());
}

// For "1 2" the first value is 1, the space is skipped, and the 2 left over makes the result none.
template<typename Unit>
QVariant wholeText(Scanner<Unit> scanner)
{
    QVariant value = scanner.readFirstValue();
    if (!value.isValid())
        return {};
    scanner.skipWhitespace();
    return scanner.atEnd() ? value : QVariant();
}

}  // namespace

// The characters listed all lie below U+10000, so one UTF-16 unit is enough to decide.
bool WNJSONDeserialization::isWhitespace(char16_t unit)
{
    return (unit >= 0x0009 && unit <= 0x000D) || unit == 0x0020 || unit == 0x0085 || unit == 0x00A0 || unit == 0x1680
        || (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 || unit == 0x202F || unit == 0x205F
        || unit == 0x3000;
}

QVariant WNJSONDeserialization::objectWithJSONString(const QString& string)
{
    return wholeText(scannerOf(string));
}

QVariant WNJSONDeserialization::dictionaryWithJSONString(const QString& string)
{
    // The value is read to its end before its type is tested, so {"a":1} x gives the map, while a
    // fault inside the object gives none.
    QVariant value = scannerOf(string).readFirstValue();
    return value.typeId() == QMetaType::QVariantMap ? value : QVariant();
}

QVariant WNJSONDeserialization::arrayWithJSONString(const QString& string)
{
    QVariant value = scannerOf(string).readFirstValue();
    return value.typeId() == QMetaType::QVariantList ? value : QVariant();
}

QVariant WNJSONDeserialization::objectWithJSONData(const QByteArray& data)
{
    const char* begin = data.constData();
    const char* end = begin + data.size();
    // The mark is not in the whitespace set, so readValue would refuse the text if it were left
    // in.
    if (data.startsWith("\xEF\xBB\xBF"))
        begin += 3;
    return wholeText(Scanner<char>(begin, end));
}
