/*
 * Compares versions and device IDs, and converts texts to and from base64, numeric codes, JSON and
 * localized forms. compareWithVersionString splits at dots and leaves each part to compareNumeric,
 * which in turn hands digit runs to compareDigitRuns. The decoders for base64 and four-character
 * codes both end in stringWithUTF8Data, so they reject malformed bytes in the same way. The
 * functions keep no state between calls.
 */
#include "WNStringExtension.h"

#include "WNBundle.h"
#include "WNCSVParser.h"
#include "WNDataExtension.h"
#include "WNJSONDeserialization.h"
#include "WNJSONSerialization.h"

#include <QStringDecoder>

namespace WNStringExtension {

namespace {

// Only ASCII digits count, because compareDigitRuns orders digits by their code units;
// QChar::isDigit would let in other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int sign(qsizetype value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Compares the digit runs a[ia..] and b[ib..] by value and moves both indexes past them.
int compareDigitRuns(const QString& a, qsizetype& ia, const QString& b, qsizetype& ib)
{
    // The last zero of a run stays, so "000" becomes "0" and "007" becomes "7", and a run never
    // shrinks to nothing.
    while (ia < a.size() && a[ia] == QLatin1Char('0') && ia + 1 < a.size() && isDigit(a[ia + 1]))
        ++ia;
    while (ib < b.size() && b[ib] == QLatin1Char('0') && ib + 1 < b.size() && isDigit(b[ib + 1]))
        ++ib;
    qsizetype endA = ia;
    while (endA < a.size() && isDigit(a[endA]))
        ++endA;
    qsizetype endB = ib;
    while (endB < b.size() && isDigit(b[endB]))
        ++endB;
    // Without leading zeros the longer run is the larger number, and equal lengths are decided by
    // the first differing digit. Nothing is converted to an integer, so runs of any length compare
    // without overflow.
    int result = sign((endA - ia) - (endB - ib));
    for (qsizetype i = 0; result == 0 && i < endA - ia; ++i)
        result = sign(a[ia + i].unicode() - b[ib + i].unicode());
    // Both indexes must move even when the runs are equal, since the loop in compareNumeric relies
    // on this to advance.
    ia = endA;
    ib = endB;
    return result;
}

bool startsWithPrefix(const QString& text)
{
    return text.startsWith(varnelPrefix, Qt::CaseSensitive);
}

quint32 readHex(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (text.mid(i, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0)
        i += 2;
    quint32 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        quint32 digit = 0;
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else if (u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        else
            break;
        // Above 0x0fffffff a shift would push out the top digit. "123456789" reaches 0x12345678
        // after eight digits, so the ninth sets the largest value, which then stays.
        value = value > 0x0fffffffu ? 0xffffffffu : (value << 4) | digit;  // too large: the largest value
    }
    return value;
}

}  // namespace

int compareNumeric(const QString& a, const QString& b)
{
    qsizetype ia = 0;
    qsizetype ib = 0;
    while (ia < a.size() && ib < b.size()) {
        if (isDigit(a[ia]) && isDigit(b[ib])) {
            if (const int result = compareDigitRuns(a, ia, b, ib))
                return result;
            continue;
        }
        if (a[ia] != b[ib])
            return a[ia].unicode() < b[ib].unicode() ? -1 : 1;
        ++ia;
        ++ib;
    }
    // One text has run out here, and the one with units left is the greater: "1a" comes after "1".
    return sign((a.size() - ia) - (b.size() - ib));
}

int compareWithVersionString(const QString& version, const std::optional<QString>& other, bool isLengthMax)
{
    // Splitting an empty text gives one empty part, not zero parts, so an empty version differs
    // from a missing one.
    const QStringList mine = version.split(QLatin1Char('.'));
    const QStringList theirs = other ? other->split(QLatin1Char('.')) : QStringList();
    // With the shorter length and a missing other version there are no positions to compare, and
    // the answer is 0.
    const qsizetype positions = isLengthMax ? qMax(mine.size(), theirs.size()) : qMin(mine.size(), theirs.size());
    for (qsizetype i = 0; i < positions; ++i) {
        const bool haveMine = i < mine.size();
        const bool haveTheirs = i < theirs.size();
        if (haveMine && haveTheirs) {
            if (const int result = compareNumeric(mine[i], theirs[i]))
                return result;
        } else if (haveMine) {
            if (mine[i] != QLatin1String("0"))
                return 1;
        } else if (theirs[i] != QLatin1String("0")) {
            // For 1.2 against 1.2.5 the third part exists only on the other side and is "5", so
            // the answer is -1.
            return -1;
        }
    }
    return 0;
}

bool isEqualToDeviceID(const QString& deviceID, const QString& other)
{
    return deviceID == other || stringWithoutVarnelOnPrefix(deviceID) == stringWithoutVarnelOnPrefix(other);
}

QString stringWithVarnelOnPrefix(const QString& text)
{
    return startsWithPrefix(text) ? text : varnelPrefix + text;
}

QString stringWithoutVarnelOnPrefix(const QString& text)
{
    return startsWithPrefix(text) ? text.mid(varnelPrefix.size()) : text;
}

QString replaceOccurrencesOfStringInTarget(const QString& text, const QString& target, const QString& replacement)
{
    if (target.isEmpty())
        return text;
    // The replacement works in place, so it is done on a copy.
    return QString(text).replace(target, replacement, Qt::CaseInsensitive);
}

quint32 logicalANDWithString(const QString& text, const QString& other)
{
    return readHex(text) & readHex(other);
}

QString localizedStringWithBundle(const QString& key, const WNBundle& bundle)
{
    // The bundle name serves as the table name; when it is empty the lookup falls back to the key.
    return bundle.localizedStringForKey(key, key, bundle.bundleName());
}

QString localizedStringWithDefaultValue(const QString& key, const QString& table, const WNBundle& bundle)
{
    return bundle.localizedStringForKey(key, key, table);
}

bool isContainsSubString(const QString& text, const QString& part, unsigned options)
{
    // QString::contains answers true for an empty part, so that case is settled first.
    if (part.isEmpty())
        return false;
    if (options == 1)
        return text.toLower().contains(part.toLower());
    return text.contains(part);
}

QString base64EncodedString(const QString& text)
{
    return WNDataExtension::base64EncodedString(text.toUtf8());
}

std::optional<QString> base64DecodedString(const QString& text)
{
    QByteArray alphabetOnly;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Dropping everything else removes the CR LF line ends that base64EncodedString puts in.
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' || u == '/' || u == '=')
            alphabetOnly.append(char(u));
    }
    return stringWithUTF8Data(QByteArray::fromBase64(alphabetOnly));
}

quint32 fourCharCode(const QString& text)
{
    if (text.size() != 4)
        return 0;
    const QByteArray bytes = text.toUtf8();
    quint32 code = 0;
    // Four UTF-16 units take at least four UTF-8 bytes, so these indexes exist. The cast to quint8
    // stops a byte above 0x7f from being sign-extended over the earlier ones. "abcd" gives
    // 0x61626364.
    for (int i = 0; i < 4; ++i)
        code = (code << 8) | quint8(bytes[i]);
    return code;
}

std::optional<QString> stringWithFourCharCode(quint32 code)
{
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char byte = char((code >> shift) & 0xff);
        // A zero byte ends the text, so 0x61620000 gives "ab".
        if (byte == 0)
            break;
        bytes.append(byte);
    }
    return stringWithUTF8Data(bytes);
}

std::optional<QString> stringWithUTF8Data(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of holding it back for a
    // later call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode converts lazily, so the result must be stored as a QString before hasError is asked;
    // with auto the check would run before any decoding.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QVariant jsonObject(const QString& text)
{
    return WNJSONDeserialization().objectWithJSONString(text);
}

QVariant jsonDictionary(const QString& text)
{
    return WNJSONDeserialization().dictionaryWithJSONString(text);
}

QVariant jsonArray(const QString& text)
{
    return WNJSONDeserialization().arrayWithJSONString(text);
}

std::optional<QString> sortedJSONString(const QString& text)
{
    // The two flags are sorted keys and formatted output.
    return WNJSONSerialization().jsonStringWithObject(jsonObject(text), true, false);
}

std::optional<QString> sortedAndFormatedJSONString(const QString& text)
{
    return WNJSONSerialization().jsonStringWithObject(jsonObject(text), true, true);
}

std::optional<QList<QStringList>> csvArray(const QString& text)
{
    return WNCSVParser(text).csvArray();
}

}  // namespace WNStringExtension
