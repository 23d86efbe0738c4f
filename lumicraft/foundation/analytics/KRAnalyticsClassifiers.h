#pragma once

#include "KRAnalyticsPrinterRecord.h"

#include <QString>
#include <QStringList>

#include <array>

// How the print event sorts the printer, its driver and the printed design.
class KRAnalyticsClassifiers
{
public:
    // Model-name prefixes of the model series of groups 1, 2 and 3, tried in that order. They come
    // from the resource ":/analytics/PrinterModelSeries.json" (keys "group1", "group2", "group3");
    // every printer is in group 0 while the lists are empty.
    using ModelSeries = std::array<QStringList, 3>;
    static ModelSeries modelSeries();
    // Replaces the lists for the rest of the process (tests use their own).
    static void setModelSeries(const ModelSeries& series);

    // 1, 2 or 3 for the first group with a prefix the model name begins with, else 0.
    static int printerNameTypeWithInfo(const KRAnalyticsPrinterRecord& printer);
    // "AirPrint" for a driverless printer, else "VarnelDriver".
    static QString driverNameWithInfo(const KRAnalyticsPrinterRecord& printer);
    // 1 photo layouts and cards, 2 disc prints, 3 labels, jackets, books, ID cards; 0 otherwise.
    static int templateTypeWithID(const QString& templateID);
};
