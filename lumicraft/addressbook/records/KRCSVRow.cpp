/*
 * Looks up CSV cells by header text through a column index built once from the header row.
 */
#include "KRCSVRow.h"

KRCSVRow::Columns KRCSVRow::columnsOfHeaders(const QStringList& headers)
{
    Columns columns;
    columns.reserve(headers.size());
    for (qsizetype column = 0; column < headers.size(); ++column)
        columns.insert(headers.at(column), column);
    return columns;
}

QStringView KRCSVRow::value(const QString& header) const
{
    const auto column = mColumns->constFind(header);
    // The second test covers rows with fewer cells than the header row.
    if (column == mColumns->cend() || *column >= mCells->size())
        return u"";
    return mCells->at(*column);
}
