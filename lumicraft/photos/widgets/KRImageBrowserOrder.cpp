/*
 * Sorts the browser's photos by name or by shooting date, and cuts a date-sorted list into runs of
 * one local day. The name order walks two names run by run, comparing digits with digits by value
 * and other pairs through the collator. dayGroups compares neighbours only, so it relies on its
 * input already being in date order.
 */
#include "KRImageBrowserOrder.h"

#include <QCollator>
#include <QFileInfo>

#include <algorithm>

namespace KRImageBrowserOrder {

namespace {

QString sortName(const KRImageBrowserItem& item)
{
    return QFileInfo(item.path()).completeBaseName();
}

bool isDigit(QChar c)
{
    // Only ASCII digits count, because the value comparison strips u'0' and compares the rest by
    // code unit.
    return c >= u'0' && c <= u'9';
}

// The next run of digits or of other characters from position, which moves past it.
QStringView nextRun(QStringView text, qsizetype& position)
{
    // The position must lie inside the text, since its character is read before the loop. At least
    // one character is taken, so compareNames advances on each pass.
    const qsizetype start = position;
    const bool digits = isDigit(text[start]);
    while (position < text.size() && isDigit(text[position]) == digits)
        ++position;
    return text.mid(start, position - start);
}

// A run of digits without its leading zeros (a run of zeros keeps one).
QStringView withoutLeadingZeros(QStringView digits)
{
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits[first] == u'0')
        ++first;
    return digits.mid(first);
}

// Runs of digits by their value, other runs by the collator, so that the order does not depend on
// whether the collator of the locale knows numbers.
int compareNames(const QCollator& collator, QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const QStringView runA = nextRun(a, i);
        const QStringView runB = nextRun(b, j);
        int order = 0;
        if (isDigit(runA[0]) && isDigit(runB[0])) {
            const QStringView valueA = withoutLeadingZeros(runA);
            const QStringView valueB = withoutLeadingZeros(runB);
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // compare digit by digit. Nothing is converted, so long runs cannot overflow: 2 comes
            // before 10 by length, 12 before 13 by digits, and 007 ties with 7.
            order = valueA.size() != valueB.size() ? (valueA.size() < valueB.size() ? -1 : 1) : valueA.compare(valueB);
        } else {
            order = collator.compare(runA, runB);
        }
        if (order != 0)
            return order;
    }
    // When all paired runs tie, the name with runs left comes later: "IMG" against "IMG2" gives 0
    // - 1 = -1.
    return int(i < a.size()) - int(j < b.size());
}

std::optional<QDate> localDay(const KRImageBrowserItem& item)
{
    if (!item.shootingDate() || !item.shootingDate()->isValid())
        return std::nullopt;
    return item.shootingDate()->toLocalTime().date();
}

}  // namespace

QList<KRImageBrowserItem> sorted(const QList<KRImageBrowserItem>& items, int sortType)
{
    QList<KRImageBrowserItem> list = items;
    if (sortType == sortByFileName) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(list.begin(), list.end(), [&collator](const KRImageBrowserItem& a, const KRImageBrowserItem& b) {
            return compareNames(collator, sortName(a), sortName(b)) < 0;
        });
    } else if (sortType == sortByDate) {
        std::stable_sort(list.begin(), list.end(), [](const KRImageBrowserItem& a, const KRImageBrowserItem& b) {
            const bool aDated = a.shootingDate().has_value();
            const bool bDated = b.shootingDate().has_value();
            // Two undated items answer false both ways and so count as equal, which the sort needs
            // for a consistent order.
            if (aDated != bDated)
                return aDated;
            return aDated && *a.shootingDate() < *b.shootingDate();
        });
    }
    return list;
}

QList<Group> dayGroups(const QList<KRImageBrowserItem>& sortedByDate)
{
    QList<Group> groups;
    std::optional<QDate> runDay;
    for (qsizetype i = 0; i < sortedByDate.size(); ++i) {
        const std::optional<QDate> day = localDay(sortedByDate[i]);
        // An undated item opens a new run even after another undated one. Days 1, 1, 2, none, none
        // give runs of 2, 1, 1 and 1.
        if (groups.isEmpty() || !day || !runDay || *day != *runDay)
            groups.append(Group{i, 0, day ? day->toString(QStringLiteral("yyyy/MM/dd")) : QString()});
        ++groups.last().count;
        runDay = day;
    }
    return groups;
}

}  // namespace KRImageBrowserOrder
