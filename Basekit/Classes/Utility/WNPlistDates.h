#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>
#include <vector>

// libplist 2.2 keeps a date as 32-bit seconds from 2001, which loses every date before December 1932
// or after January 2069. Dates therefore pass through it as placeholders: the date node of index i
// holds i seconds, and the real dates travel beside the tree, converted here from XML data it reads
// and into binary data it writes, so any date of years 1 to 9999 keeps its second.
class WNPlistDates
{
public:
    // Replaces each date of XML data by the placeholder of its index and answers the dates in index
    // order; none when a date cannot be read.
    static std::optional<std::vector<QDateTime>> takeFromData(QByteArray& data);

    // Writes the dates over the placeholders of binary data libplist made from a tree whose date
    // nodes are placeholders. False when a placeholder names no date.
    static bool putIntoData(QByteArray& data, const std::vector<QDateTime>& dates);

    // The date's text in XML data, "YYYY-MM-DDTHH:MM:SSZ" in UTC.
    static QByteArray xmlText(const QDateTime& date);

    // The date as seconds from 2001-01-01 00:00:00 UTC, and back; none for an invalid or far date.
    static std::optional<double> secondsFromReference(const QDateTime& date);
    static std::optional<QDateTime> dateFromReference(double seconds);
};
