#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class WNBundle;

// Text operations shared by the libraries and programs: version and device-ID comparison, the
// maker prefix, replacements, hexadecimal masks, base64, four-character codes and the JSON and CSV
// shortcuts over the library's own readers and writers.
namespace WNStringExtension {

// The maker prefix of device IDs, compared case-sensitively at the start of a text.
inline const QString varnelPrefix = QStringLiteral("VARNEL ");

// Numeric text comparison: runs of digits compare by value (leading zeros ignored, so "01" equals
// "1"), every other unit compares literally. Answers -1, 0 or 1.
int compareNumeric(const QString& a, const QString& b);

// Dotted version comparison of `version` (A) with `other` (B). Answers -1 when A is older, 0 when
// equal and 1 when newer (note: the application's own comparison answers the opposite sign).
// Parts compare by compareNumeric. With isLengthMax false only the common parts count (1.2 equals
// 1.2.5); with true, a missing part equals only "0" (1.2 equals 1.2.0 and is older than 1.2.5 and
// 1.2.00). A missing B (none) is an empty list of parts.
int compareWithVersionString(const QString& version, const std::optional<QString>& other, bool isLengthMax);

// Equal texts, or equal once the maker prefix is removed from both.
bool isEqualToDeviceID(const QString& deviceID, const QString& other);
// The text itself when it starts with the maker prefix, else the prefix followed by it.
QString stringWithVarnelOnPrefix(const QString& text);
// The text without a leading maker prefix.
QString stringWithoutVarnelOnPrefix(const QString& text);

// A copy in which every occurrence of target, compared without case, is replaced; the text itself
// when the target is empty.
QString replaceOccurrencesOfStringInTarget(const QString& text, const QString& target, const QString& replacement);
// Both texts read as 32-bit hexadecimal numbers (leading blanks skipped, "0x" accepted, reading stops
// at the first other character, unreadable text is 0), combined by bitwise AND.
quint32 logicalANDWithString(const QString& text, const QString& other);
// The bundle's localized text for the key (also the default), from the table named by the bundle's
// "CFBundleName", or from the named table.
QString localizedStringWithBundle(const QString& key, const WNBundle& bundle);
QString localizedStringWithDefaultValue(const QString& key, const QString& table, const WNBundle& bundle);

// True when part occurs in text; an empty part never does. Options 1 compares without case.
bool isContainsSubString(const QString& text, const QString& part, unsigned options = 0);

// The UTF-8 bytes of the text in base64 (see WNDataExtension::base64EncodedString).
QString base64EncodedString(const QString& text);
// The base64 text decoded (characters outside the alphabet skipped) and read as UTF-8; none when
// the bytes are not valid UTF-8.
std::optional<QString> base64DecodedString(const QString& text);

// For a text of exactly four UTF-16 units, the first four bytes of its UTF-8 form, big-endian; else 0.
quint32 fourCharCode(const QString& text);
// The four bytes of the code, most significant first, read as UTF-8 up to a zero byte; none when
// they are not valid UTF-8.
std::optional<QString> stringWithFourCharCode(quint32 code);

// The bytes read as UTF-8; none when they are not valid UTF-8.
std::optional<QString> stringWithUTF8Data(const QByteArray& bytes);

// The JSON reader's answers for the text (none as an invalid QVariant).
QVariant jsonObject(const QString& text);
QVariant jsonDictionary(const QString& text);
QVariant jsonArray(const QString& text);
// The text read with jsonObject and written again with sorted keys, compact or formatted.
std::optional<QString> sortedJSONString(const QString& text);
std::optional<QString> sortedAndFormatedJSONString(const QString& text);
// The CSV reader's rows of the text.
std::optional<QList<QStringList>> csvArray(const QString& text);

}  // namespace WNStringExtension
