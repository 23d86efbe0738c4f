/*
 * Sorts a printer by the start of its model name, its driver by a flag and a template by the start
 * of its id, giving the numbers and names the print event is built from. The model series lists
 * are read from the resource on first use, then kept for the process behind one mutex. Callers get
 * a copy, so they compare without holding the lock.
 */
#include "KRAnalyticsClassifiers.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>
#include <optional>

namespace {

std::mutex seriesMutex;
std::optional<KRAnalyticsClassifiers::ModelSeries> installedSeries;

KRAnalyticsClassifiers::ModelSeries readModelSeries()
{
    KRAnalyticsClassifiers::ModelSeries series;
    QFile file(QStringLiteral(":/analytics/PrinterModelSeries.json"));
    // A resource that cannot be opened gives empty lists, which are then kept like any others and
    // not read again.
    if (!file.open(QIODevice::ReadOnly))
        return series;
    const QJsonObject lists = QJsonDocument::fromJson(file.readAll()).object();
    for (size_t group = 0; group < series.size(); ++group) {
        for (const QJsonValue& prefix : lists.value(QStringLiteral("group%1").arg(group + 1)).toArray()) {
            // An empty prefix would match every model name. Entries that are not strings read as
            // empty and are dropped too.
            if (!prefix.toString().isEmpty())
                series[group].append(prefix.toString());
        }
    }
    return series;
}

bool startsWithAny(const QString& text, const QStringList& prefixes)
{
    for (const QString& prefix : prefixes) {
        if (text.startsWith(prefix))
            return true;
    }
    return false;
}

}  // namespace

KRAnalyticsClassifiers::ModelSeries KRAnalyticsClassifiers::modelSeries()
{
    std::lock_guard lock(seriesMutex);
    if (!installedSeries)
        installedSeries = readModelSeries();
    return *installedSeries;
}

void KRAnalyticsClassifiers::setModelSeries(const ModelSeries& series)
{
    std::lock_guard lock(seriesMutex);
    // Set before the first read, these lists also keep the resource from being read at all.
    installedSeries = series;
}

int KRAnalyticsClassifiers::printerNameTypeWithInfo(const KRAnalyticsPrinterRecord& printer)
{
    if (!printer.modelName)
        return 0;
    const ModelSeries series = modelSeries();
    for (size_t group = 0; group < series.size(); ++group) {
        if (startsWithAny(*printer.modelName, series[group]))
            return int(group) + 1;
    }
    return 0;
}

QString KRAnalyticsClassifiers::driverNameWithInfo(const KRAnalyticsPrinterRecord& printer)
{
    return printer.isDriverless ? QStringLiteral("AirPrint") : QStringLiteral("VarnelDriver");
}

int KRAnalyticsClassifiers::templateTypeWithID(const QString& templateID)
{
    // The size test keeps at(5) in range. This check has to stay ahead of the ones below, since
    // the sixth character wins over them: "LA_DPC" is type 1 here, while "LA_DP1" goes on to type
    // 2.
    if (templateID.size() >= 6 && templateID.startsWith(QLatin1String("LA_"))
        && QStringLiteral("EJCP").contains(templateID.at(5)))
        return 1;
    if (templateID.startsWith(QLatin1String("LA_PC")) || templateID.startsWith(QLatin1String("PA_")))
        return 1;
    if (templateID.startsWith(QLatin1String("LA_DP")))
        return 2;
    for (const char* prefix : {"DL_", "DC_", "PB_", "IC_", "IN_", "LA_BN", "LA_BU"}) {
        if (templateID.startsWith(QLatin1String(prefix)))
            return 3;
    }
    return 0;
}
