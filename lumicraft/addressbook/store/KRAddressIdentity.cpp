/*
 * Turns a table name and row id into one text and back; text whose prefix, table or digits do not
 * fit gives no id instead of a guess.
 */
#include "KRAddressIdentity.h"

#include <QStringBuilder>

namespace KRAddressIdentity {

namespace {

const QString scheme = QStringLiteral("addressbook://");

}  // namespace

QString identityWithTable(const QString& table, qint64 id)
{
    return scheme % table % QLatin1String("/p") % QString::number(id);
}

std::optional<qint64> idWithIdentity(const QString& identity, const QString& table)
{
    const QString prefix = scheme + table + QStringLiteral("/p");
    if (!identity.startsWith(prefix))
        return std::nullopt;
    const QStringView digits = QStringView(identity).mid(prefix.size());
    // Eighteen digits stay below the qint64 limit (about 9.2e18), so toLongLong() cannot overflow.
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return digits.toLongLong();
}

}  // namespace KRAddressIdentity
