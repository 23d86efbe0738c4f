#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// One data row of an address CSV, read by header text: the cell in that header's column, "" where
// the row is shorter, a null string for a text that is no header; of two equal headers the later
// column counts. The columns are indexed once per file and shared by every row.
class KRCSVRow
{
public:
    // Header text -> column.
    using Columns = QHash<QString, qsizetype>;
    static Columns columnsOfHeaders(const QStringList& headers);

    // columns and cells (I) are lent: they outlive the row.
    KRCSVRow(const Columns& columns, const QStringList& cells)
        : mColumns(&columns)
        , mCells(&cells)
    {
    }

    QString value(const QString& header) const;

private:
    const Columns* mColumns;
    const QStringList* mCells;
};
