#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// One data row of an address CSV, read by header text: the cell in that header's column; "" where
// the row is shorter and for a header that is none of the file's (a null one among them). Of two
// equal headers the later column counts. The columns are indexed once per file and shared by every
// row.
class KRCSVRow
{
public:
    // Header text -> column.
    using Columns = QHash<QString, qsizetype>;
    static Columns columnsOfHeaders(const QStringList& headers);

    // columns and cells (I) are lent: they outlive the row.
    KRCSVRow(const Columns& columns, const QList<QStringView>& cells)
        : mColumns(&columns)
        , mCells(&cells)
    {
    }

    QStringView value(const QString& header) const;

private:
    const Columns* mColumns;
    const QList<QStringView>* mCells;
};
