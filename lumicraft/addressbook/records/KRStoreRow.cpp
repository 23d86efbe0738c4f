/*
 * Defines the column order that positional value lists rely on, and converts between text and
 * stored values. The lists are built once, on first use, and each longer one extends a shorter
 * one.
 */
#include "KRStoreRow.h"

namespace KRStoreColumns {

const QStringList& nameColumns()
{
    static const QStringList columns = [] {
        // KRNameSet computes positions in this list: the main name at 0 to 2, then joint family
        // names from 3, joint names from 8 and honorifics from 13.
        QStringList list{QStringLiteral("familyName"), QStringLiteral("givenName"), QStringLiteral("givenNameTitle")};
        for (int n = 1; n <= 5; ++n)
            list << QStringLiteral("jointFamilyName%1").arg(n);
        for (int n = 1; n <= 5; ++n)
            list << QStringLiteral("jointName%1").arg(n);
        for (int n = 1; n <= 5; ++n)
            list << QStringLiteral("jointNameTitle%1").arg(n);
        return list;
    }();
    return columns;
}

const QStringList& addressTextColumns()
{
    static const QStringList columns
        = QStringList{QStringLiteral("postcode"), QStringLiteral("address1"),   QStringLiteral("address2"),
                      QStringLiteral("company"),  QStringLiteral("department"), QStringLiteral("title"),
                      QStringLiteral("contact1"), QStringLiteral("contact2"),   QStringLiteral("namekana")}
        + nameColumns() + QStringList{QStringLiteral("adjustData")};
    return columns;
}

const QStringList& addressColumns()
{
    static const QStringList columns = addressTextColumns() + QStringList{QStringLiteral("printLog")};
    return columns;
}

void insertValues(KRStoreRow& row, const QStringList& columns, const KRStoreValues& values)
{
    // The columns set the count, so there must be at least as many values; extra ones are ignored.
    for (qsizetype i = 0; i < columns.size(); ++i)
        row.insert(columns.at(i), values.at(i));
}

QString text(const KRStoreRow& row, const QString& column)
{
    const QVariant value = row.value(column);
    // Keeps an absent value (null) apart from a stored empty text, as value() does in the other
    // direction.
    return value.isNull() ? QString() : value.toString();
}

QVariant value(const QString& text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

}  // namespace KRStoreColumns
