#pragma once

#include "KRImageBrowserItem.h"

#include <QList>
#include <QString>

// The orders of the photo browser and its day groups.
namespace KRImageBrowserOrder {

enum SortType { sortByFileName = 1, sortByDate = 2 };

// One run of photos taken on the same day: its first position in the sorted list, its length and
// its title (the day as "yyyy/MM/dd").
struct Group
{
    qsizetype first = 0;
    qsizetype count = 0;
    QString title;

    bool operator==(const Group&) const = default;
};

// The items sorted ascending: by file name without extension as people read names (case-insensitive,
// runs of digits by their value, so IMG_2 < img_3 < IMG_10), or by shooting date (items without one
// last). Items that compare equal keep their order. Another sort type keeps the list as it is.
QList<KRImageBrowserItem> sorted(const QList<KRImageBrowserItem>& items, int sortType);

// The runs of a list sorted by date whose dates fall on the same local calendar day; an item
// without a date starts a run of its own, titled "". Grouping and titles use the same (local) time
// zone, so a title always names the day its photos were grouped by.
QList<Group> dayGroups(const QList<KRImageBrowserItem>& sortedByDate);

}  // namespace KRImageBrowserOrder
