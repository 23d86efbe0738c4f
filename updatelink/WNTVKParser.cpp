/*
 * Turns the text part of a firmware file into a map of sections. The bytes are cut at the first
 * form feed, checked for ASCII and split into lines; after the two magic lines, a single pass
 * keeps track of the open section and files each key line under it. Lines that are neither a
 * section nor a usable key line are passed over without failing the parse.
 */
#include "WNTVKParser.h"

#include <QStringList>

namespace {

const QString kMagicFormat = QStringLiteral("TVK");
const QString kMagicMaker = QStringLiteral("HALDOR VARNEL VarnelNet Form");

bool isAscii(const QByteArray& bytes)
{
    // Where char is signed, a byte above 0x7f is negative and would slip through the comparison
    // without the cast.
    for (char byte : bytes)
        if (static_cast<unsigned char>(byte) > 0x7f)
            return false;
    return true;
}

// The name of a section header line ("[name]" after the first "["), none for other lines.
std::optional<QString> sectionName(const QString& line)
{
    // Text around the brackets is ignored: "x [a] y" opens section "A".
    const qsizetype open = line.indexOf(QLatin1Char('['));
    if (open < 0)
        return std::nullopt;
    const qsizetype close = line.indexOf(QLatin1Char(']'), open + 1);
    if (close < 0)
        return std::nullopt;
    return line.mid(open + 1, close - open - 1).toUpper();
}

QString trimmedBlanksAndTabs(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && isBlank(text.at(start)))
        ++start;
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

// Key and value of a key line `key = "value"`; none when the line has no key or no quoted value.
std::optional<std::pair<QString, QString>> keyValue(const QString& line)
{
    // ` a = "b" ` gives key "A" and value "b"; blanks inside the quotes are kept.
    const QStringList parts = line.split(QLatin1Char('='));
    if (parts.size() < 2)
        return std::nullopt;
    const QString key = trimmedBlanksAndTabs(parts.at(0)).toUpper();
    const QString& quoted = parts.at(1);
    const qsizetype open = quoted.indexOf(QLatin1Char('"'));
    const qsizetype close = open < 0 ? -1 : quoted.indexOf(QLatin1Char('"'), open + 1);
    if (key.isEmpty() || close < 0)
        return std::nullopt;
    return std::make_pair(key, quoted.mid(open + 1, close - open - 1));
}

}  // namespace

std::optional<WNTVKInformation> WNTVKParser::parseData(const QByteArray& data)
{
    const qsizetype formFeed = data.indexOf('\x0c');
    // The cut comes before the ASCII check, so binary data behind the form feed does not make the
    // header invalid.
    const QByteArray header = formFeed < 0 ? data : data.left(formFeed);
    if (header.isEmpty() || !isAscii(header))
        return std::nullopt;

    QStringList lines;
    for (const QString& line : QString::fromLatin1(header).split(QStringLiteral("\r\n")))
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines.append(line);
    // Comments and empty lines are already gone, so they may stand before or between the magic
    // lines. The size test must come first, as both lines are read by index.
    if (lines.size() < 2 || lines.at(0) != kMagicFormat || lines.at(1) != kMagicMaker)
        return std::nullopt;

    WNTVKInformation information;
    std::optional<QString> current;  // the open section; an empty name collects nothing
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (const std::optional<QString> name = sectionName(line)) {
            current = name;
            // "[]" still replaces the open section, so key lines after it are dropped instead of
            // landing in the previous one.
            if (!name->isEmpty())
                information[*name] = {};
            continue;
        }
        if (!current || current->isEmpty())
            continue;
        if (const auto entry = keyValue(line))
            information[*current][entry->first] = entry->second;
    }
    if (information.isEmpty())
        return std::nullopt;
    return information;
}
