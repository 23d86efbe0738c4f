/*
 * Answers which installed font can stand in for a requested family, by asking the font database
 * first and a fixed table second.
 */
#include "KRFontTable.h"

#include <QFontDatabase>
#include <QHash>

namespace {

// Built on the first call and shared afterwards; keys must match the family name exactly.
const QHash<QString, QString>& mappedFamilies()
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("Hiragino Sans"), QStringLiteral("Noto Sans CJK JP")},
        {QStringLiteral("Hiragino Kaku Gothic ProN"), QStringLiteral("Noto Sans CJK JP")},
        {QStringLiteral("Hiragino Kaku Gothic Pro"), QStringLiteral("Noto Sans CJK JP")},
        {QStringLiteral("Hiragino Kaku Gothic StdN"), QStringLiteral("Noto Sans CJK JP")},
        {QStringLiteral("Hiragino Maru Gothic ProN"), QStringLiteral("Noto Sans CJK JP")},
        {QStringLiteral("Hiragino Mincho ProN"), QStringLiteral("Noto Serif CJK JP")},
        {QStringLiteral("Hiragino Mincho Pro"), QStringLiteral("Noto Serif CJK JP")},
    };
    return table;
}

}  // namespace

QString KRFontTable::installedFamily(const QString& family)
{
    if (family.isEmpty())
        return QString();
    if (QFontDatabase::hasFamily(family))
        return family;
    // An unknown family gives an empty string here. The mapped name is checked too, and is not
    // looked up in the table again.
    const QString mapped = mappedFamilies().value(family);
    return !mapped.isEmpty() && QFontDatabase::hasFamily(mapped) ? mapped : QString();
}
