#pragma once

#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <QVariantList>

// One row of the address store as the records read and write it: column name → value. A missing
// key or a null value is an absent attribute (NULL in the store).
using KRStoreRow = QVariantHash;
// The same row as values in the order of its table's columns, as rows go into the store in bulk.
using KRStoreValues = QVariantList;

namespace KRStoreColumns {

// The 28 text columns shared by addresses and the sender, in table order.
const QStringList& addressTextColumns();
// The 18 name columns among them: the main name, then the joint names 1..5.
const QStringList& nameColumns();
// The columns of an address: the text columns, then "printLog".
const QStringList& addressColumns();

// Puts each value into the row under the column of the same place.
void insertValues(KRStoreRow& row, const QStringList& columns, const KRStoreValues& values);

// The text of a column, a null string when absent.
QString text(const KRStoreRow& row, const QString& column);
// A text to store: null strings become an absent value.
QVariant value(const QString& text);

}  // namespace KRStoreColumns
