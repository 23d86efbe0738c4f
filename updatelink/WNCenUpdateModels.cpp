/*
 * Turns update-information text into a list of records and answers lookups over it. The parser
 * walks the lines bottom up: key lines fill a scratch record, a header names it, and the next
 * ordinary line above closes it, after which the filters decide whether it joins the list. The
 * text factories reach the parser through initList and parseText, and their list is given up when
 * the parse reports failure. The lookups walk the finished list from its front.
 */
#include "WNCenUpdateModels.h"

#include "WNCollectionExtension.h"
#include "WNLog.h"
#include "WNStringExtension.h"
#include "WNStringExtensions.h"

#include <QUrl>

namespace {

bool isLineEnd(QChar c)
{
    switch (c.unicode()) {
    case 0x000a:
    case 0x000b:
    case 0x000c:
    case 0x000d:
    case 0x0085:
    case 0x2028:
    case 0x2029: return true;
    default: return false;
    }
}

// Line ends are dropped, and whatever follows the last one is added even when empty. "a", CR, LF,
// "b" gives "a", "", "b"; a text ending in LF gives a last empty line, and an empty text gives one
// empty line.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineEnd(text.at(i))) {
            lines.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    lines.append(text.mid(start));
    return lines;
}

// The characters a URL may hold as they are; every other one is percent-escaped as UTF-8.
const QByteArray kUrlCharacters = QByteArrayLiteral("-._~:/?#[]@!$&'()*+,;=%");

// A blank in the value is escaped first, so "a b" is read as "a%20b". A value that still makes no
// valid URL, an empty one included, gives none, and the record is kept without an address.
std::optional<QUrl> locationUrl(const QString& value)
{
    const QUrl url(QString::fromLatin1(QUrl::toPercentEncoding(value, kUrlCharacters)), QUrl::StrictMode);
    return url.isValid() ? std::optional<QUrl>(url) : std::nullopt;
}

// The record being read, bottom up.
struct Scratch
{
    std::optional<QString> name;
    std::optional<QString> version;
    std::optional<QUrl> location;
    quint64 size = 0;
    std::optional<QString> freeField;
    // Until a header sets this, ordinary lines neither close nor clear the record.
    bool headerSeen = false;
    // Looked at only when the record closes; a record of another platform is then dropped.
    bool headerIsThisPlatform = false;
};

// A Reversed line is searched neither for keys nor for a message; all it can do is close the
// record below it.
enum class LineKind { Header, Reversed, Other };

// A line holding "[" and ";" is a header, unless its first ";" stands before its first "[": such a
// line names nothing and is an ordinary line.
LineKind headerKind(const QString& line)
{
    // "[ABC;MacI10]" has "[" at 0 and ";" at 4, so it is a header; "a;[b" has them at 2 and 1, so
    // it is reversed. A line lacking either character is Other.
    const qsizetype open = line.indexOf(QLatin1Char('['));
    const qsizetype semicolon = line.indexOf(QLatin1Char(';'));
    if (open < 0 || semicolon < 0)
        return LineKind::Other;
    return semicolon < open ? LineKind::Reversed : LineKind::Header;
}

// Sets the scratch value of a key line; false for other lines.
bool readKeyLine(const QString& line, Scratch& scratch)
{
    static const QString version = QStringLiteral("DriverVersion=");
    static const QString location = QStringLiteral("DriverLocation=");
    static const QString size = QStringLiteral("DriverSize=");
    static const QString freeField = QStringLiteral("ScannerDriver=");
    // A key that occurs twice in one record overwrites its earlier value, and as reading goes
    // upward, the line standing higher in the text wins.
    if (line.contains(version))
        scratch.version = line.mid(version.size());
    else if (line.contains(location))
        scratch.location = locationUrl(line.mid(location.size()));
    else if (line.contains(size))
        scratch.size = quint64(WNStringExtensions::longLongValue(line.mid(size.size())));
    else if (line.contains(freeField))
        scratch.freeField = line.mid(freeField.size());
    else
        return false;
    return true;
}

}  // namespace

std::shared_ptr<WNCenUpdateModels> WNCenUpdateModels::initWithDataString(const std::optional<QString>& text,
                                                                         const std::optional<QStringList>& names,
                                                                         const ConditionBlock& conditionBlock)
{
    return initList<WNCenUpdateModels>(text, names, conditionBlock);
}

std::shared_ptr<WNCenUpdateModels> WNCenUpdateModels::initWithDataString(const std::optional<QString>& text,
                                                                         const ConditionBlock& conditionBlock)
{
    return initList<WNCenUpdateModels>(text, std::nullopt, conditionBlock);
}

// Takes the records as they are, with no filter. The record objects are shared with the caller's
// list, so a change made through one list shows in the other.
std::shared_ptr<WNCenUpdateModels> WNCenUpdateModels::initWithArray(const Models& models)
{
    auto list = std::make_shared<WNCenUpdateModels>();
    list->mUpdateModels = models;
    return list;
}

bool WNCenUpdateModels::parseText(const QString& text, const std::optional<QStringList>& names,
                                  const ConditionBlock& conditionBlock)
{
    // Handing over a place for the error is what makes a "Message=" line end the parse; with a
    // null pointer such a line counts as an ordinary one. The log line below is fixed and does not
    // carry the message.
    std::optional<Error> error;
    if (parseDriverUpdateInfo(text, names, conditionBlock, &error))
        return true;
    WNLog::sharedObject().writeLog(QStringLiteral("server access error"));
    return false;
}

bool WNCenUpdateModels::parseDriverUpdateInfo(const QString& text, const std::optional<QStringList>& names,
                                              const ConditionBlock& conditionBlock, std::optional<Error>* error)
{
    static const QString message = QStringLiteral("Message=");
    const QStringList lines = splitLines(text);
    Scratch scratch;
    bool found = false;
    // A header stands above its key lines, so going upward has all values in the scratch record
    // before the header names it. For an empty line, "[ABC;MacI10]", "DriverVersion=1.2" and
    // "DriverSize=10", the size is read first, then the version and the name, and the empty line
    // closes the record.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString& line = lines.at(i);
        const LineKind kind = headerKind(line);
        if (kind == LineKind::Header) {
            const qsizetype open = line.indexOf(QLatin1Char('['));
            // For "[ABC;MacI10]" this takes 4 - 0 - 1 = 3 characters from position 1, "ABC". The
            // length cannot be negative, as headerKind has made sure that "[" comes first; "[;"
            // gives an empty name, not an absent one.
            scratch.name = line.mid(open + 1, line.indexOf(QLatin1Char(';')) - open - 1);
            scratch.headerSeen = true;
            scratch.headerIsThisPlatform = line.contains(QLatin1String("MacI10"));
            // The record stays open after its header. Two headers with no ordinary line between
            // them therefore end as one record under the upper name.
            continue;
        }
        if (kind == LineKind::Other && readKeyLine(line, scratch))
            continue;
        // Records closed further down stay in the list and the result found so far stands, but a
        // record still open here is lost, even if its header has been read.
        if (kind == LineKind::Other && error && line.contains(message)) {
            *error = Error{QStringLiteral("com.varnel.error.netfetch"), -1, line.mid(message.size())};
            break;
        }
        // Ordinary lines below the header must not clear the scratch record: CR LF texts have an
        // empty line after every key line, and each would wipe the values gathered so far.
        if (!scratch.headerSeen)
            continue;
        if (scratch.headerIsThisPlatform) {
            // Set before the filters run, so a refused record still makes the parse succeed.
            found = true;
            const Model model = WNCenUpdateModel::initWithName(scratch.name, scratch.version, scratch.location, scratch.size,
                                                               scratch.freeField);
            const bool named = !names || WNCollectionExtension::containsDeviceID(*names, model->name().value_or(QString()));
            // The condition runs only for records that passed the name filter. It sees the records
            // admitted so far, which stand lower in the text, so it can refuse a later duplicate
            // of one of them.
            if (named && (!conditionBlock || conditionBlock(mUpdateModels, model)))
                mUpdateModels.append(model);
        }
        // Records of other platforms are cleared too; otherwise their values would leak into the
        // record above that lacks such a line.
        scratch = Scratch();
    }
    return found;
}

WNCenUpdateModels::Model WNCenUpdateModels::moodelAtIndex(qsizetype index) const
{
    return index >= 0 && index < mUpdateModels.size() ? mUpdateModels.at(index) : nullptr;
}

WNCenUpdateModels::Model WNCenUpdateModels::modelForName(const QString& name) const
{
    // A record without a name matches no text, not even an empty one, because an absent optional
    // differs from every string.
    for (const Model& model : mUpdateModels)
        if (model->name() == name)
            return model;
    return nullptr;
}

WNCenUpdateModels::Model WNCenUpdateModels::modelForDeviceID(const QString& deviceID) const
{
    for (const Model& model : mUpdateModels)
        if (model->name() && WNStringExtension::isEqualToDeviceID(*model->name(), deviceID))
            return model;
    return nullptr;
}

// The result can be shorter than the list, so its positions need not agree with those of
// moodelAtIndex.
QStringList WNCenUpdateModels::names() const
{
    QStringList result;
    for (const Model& model : mUpdateModels)
        WNCollectionExtension::addObjectIfNotNil(result, model->name());
    return result;
}

QStringList WNCenUpdateModels::scanerDrivers() const
{
    QStringList result;
    for (const Model& model : mUpdateModels)
        WNCollectionExtension::addObjectIfNotNil(result, model->scannerDriver());
    return result;
}

void WNCenUpdateModels::enumerateUpdateModelsUsingBlock(
    const std::function<void(const Model& model, qsizetype index, bool& stop)>& block) const
{
    // One flag is passed to all calls and tested before each next record: a block that sets it at
    // index 0 of three records is not called for the other two.
    bool stop = false;
    for (qsizetype i = 0; i < mUpdateModels.size() && !stop; ++i)
        block(mUpdateModels.at(i), i, stop);
}

std::optional<WNCenUpdateModels::Models> WNCenUpdateModels::updateModelsContainsName(const QString& text) const
{
    // Callers can tell "no records at all" (none) from "records, but no match" (an empty list).
    if (mUpdateModels.isEmpty())
        return std::nullopt;
    Models result;
    for (const Model& model : mUpdateModels)
        if (model->name() && WNStringExtension::isContainsSubString(*model->name(), text))
            result.append(model);
    return result;
}

QString WNCenUpdateModels::description() const
{
    if (mUpdateModels.isEmpty())
        return QStringLiteral("no models");
    QString result;
    // Nothing separates the records, so the closing dashes of one and the opening dashes of the
    // next form a single row of eight.
    for (const Model& model : mUpdateModels)
        result += QStringLiteral("----\n%1\n----").arg(model->description());
    return result;
}
