#include "WNPlistDates.h"

#include "WNBinaryPlist.h"
#include "WNPlistXmlTags.h"

#include <QTimeZone>

#include <cmath>
#include <cstring>

namespace {

// Seconds beyond this distance from 2001 lie far outside years 1 to 9999.
constexpr double kFarestSeconds = 1e12;

const QDateTime& referenceDate()
{
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return date;
}

// XML date text: "YYYY-MM-DDTHH:MM:SSZ", where the parts after the year may be left off from the end,
// with white space around it.
std::optional<QDateTime> dateFromText(QByteArrayView text)
{
    text = text.trimmed();
    if (!text.endsWith('Z'))
        return std::nullopt;
    text.chop(1);
    // Each part: its separator (none for the year), its digit count and the value when left off.
    struct Part
    {
        char separator;
        int digits;
        int absent;
    };
    static constexpr Part parts[] = {{0, 4, 1}, {'-', 2, 1}, {'-', 2, 1}, {'T', 2, 0}, {':', 2, 0}, {':', 2, 0}};
    int values[6];
    qsizetype at = 0;
    for (int i = 0; i < 6; ++i) {
        values[i] = parts[i].absent;
        if (at == text.size() && i > 0)
            continue;
        if (parts[i].separator && (at >= text.size() || text[at++] != parts[i].separator))
            return std::nullopt;
        int value = 0;
        for (int digit = 0; digit < parts[i].digits; ++digit, ++at) {
            if (at >= text.size() || text[at] < '0' || text[at] > '9')
                return std::nullopt;
            value = value * 10 + (text[at] - '0');
        }
        values[i] = value;
    }
    if (at != text.size())
        return std::nullopt;
    const QDate day(values[0], values[1], values[2]);
    const QTime time(values[3], values[4], values[5]);
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(day, time, QTimeZone::utc());
}

double doubleAt(const QByteArray& data, quint64 at)
{
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | quint8(data.at(qsizetype(at) + i));
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void putDouble(QByteArray& data, quint64 at, double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 7; i >= 0; --i, bits >>= 8)
        data[qsizetype(at) + i] = char(bits & 0xFF);
}

// Calls change(at, seconds) for the eight-byte value of each date object of binary data; false when
// the data has no object table or change answers false.
template<typename Change>
bool forEachBinaryDate(QByteArray& data, Change change)
{
    const std::optional<WNBinaryPlist> plist = WNBinaryPlist::read(data);
    if (!plist)
        return true;  // not readable as binary: the parser refuses it on its own
    for (quint64 object = 0; object < plist->count(); ++object) {
        if (plist->kind(object) != 0x3)
            continue;
        const quint64 at = plist->offset(object) + 1;
        if (plist->info(object) != 0x3 || !plist->holds(at, 8) || !change(at, doubleAt(data, at)))
            return false;
    }
    return true;
}

// Calls change(text, start, end) for the text of each <date> element of XML data and replaces that
// text by what it answers; none when an element is malformed or change answers none.
template<typename Change>
std::optional<QByteArray> replaceXmlDates(const QByteArray& data, Change change)
{
    QByteArray result;
    qsizetype copied = 0;
    qsizetype textStart = -1;
    bool ok = true;
    const bool closed = WNPlistForEachXmlTag(data, [&](const WNPlistXmlTag& tag) {
        if (textStart >= 0) {
            ok = tag.closing && tag.name == "date";
            if (!ok)
                return false;
            const std::optional<QByteArray> text = change(QByteArrayView(data).sliced(textStart, tag.start - textStart));
            if (!text) {
                ok = false;
                return false;
            }
            result += QByteArrayView(data).sliced(copied, textStart - copied);
            result += *text;
            copied = tag.start;
            textStart = -1;
        } else if (tag.name == "date" && !tag.closing) {
            ok = !tag.selfClosing;
            textStart = tag.end;
        }
        return ok;
    });
    if (!closed || !ok || textStart >= 0)
        return std::nullopt;
    if (copied == 0)
        return data;
    result += QByteArrayView(data).sliced(copied);
    return result;
}

}  // namespace

QByteArray WNPlistDates::xmlText(const QDateTime& date)
{
    const QDateTime utc = date.toUTC();
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02dZ", utc.date().year(), utc.date().month(), utc.date().day(),
                             utc.time().hour(), utc.time().minute(), utc.time().second())
        .toLatin1();
}

std::optional<double> WNPlistDates::secondsFromReference(const QDateTime& date)
{
    if (!date.isValid())
        return std::nullopt;
    const double seconds = double(referenceDate().msecsTo(date)) / 1000.0;
    if (std::fabs(seconds) > kFarestSeconds)
        return std::nullopt;
    return seconds;
}

std::optional<QDateTime> WNPlistDates::dateFromReference(double seconds)
{
    if (!std::isfinite(seconds) || std::fabs(seconds) > kFarestSeconds)
        return std::nullopt;
    return referenceDate().addMSecs(std::llround(seconds * 1000.0));
}

std::optional<std::vector<QDateTime>> WNPlistDates::takeFromData(QByteArray& data)
{
    std::vector<QDateTime> dates;
    const std::optional<QByteArray> replaced = replaceXmlDates(data, [&](QByteArrayView text) {
        const std::optional<QDateTime> date = dateFromText(text);
        if (!date)
            return std::optional<QByteArray>();
        const QByteArray placeholder = WNPlistDates::xmlText(referenceDate().addSecs(qint64(dates.size())));
        dates.push_back(*date);
        return std::optional(placeholder);
    });
    if (!replaced)
        return std::nullopt;
    data = *replaced;
    return dates;
}

bool WNPlistDates::putIntoData(QByteArray& data, const std::vector<QDateTime>& dates)
{
    return forEachBinaryDate(data, [&](quint64 at, double index) {
        if (!(index >= 0 && index < double(dates.size())) || index != std::floor(index))
            return false;
        const std::optional<double> seconds = secondsFromReference(dates[size_t(index)]);
        if (seconds)
            putDouble(data, at, *seconds);
        return seconds.has_value();
    });
}
