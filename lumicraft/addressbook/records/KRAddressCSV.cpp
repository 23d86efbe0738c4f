/*
 * Holds the two halves of the CSV export format: how a field is quoted and which columns there
 * are. A record's line is built field by field with the first, and its order must follow the
 * second.
 */
#include "KRAddressCSV.h"

namespace KRAddressCSV {

void addCSVString(QString& line, const QString& value)
{
    if (value.isNull())
        return;
    // Tested first because this branch also covers a value that holds commas or line breaks
    // besides the quote: a"b,c becomes "a""b,c".
    if (value.contains(u'"')) {
        line += u'"' + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
        return;
    }
    // Line breaks are quoted as well, so that every record reads back as one row.
    if (value.contains(u',') || value.contains(u'\r') || value.contains(u'\n')) {
        line += u'"' + value + u'"';
        return;
    }
    line += value;
}

const QStringList& exportHeaders()
{
    // The order is fixed by KRAddressDataInfo::exportCSVData(), which writes by position: 11 main
    // fields, 7 year columns, then five family names, five names and five titles of the joint
    // names. Change both together.
    static const QStringList headers{
        QStringLiteral("姓"),
        QStringLiteral("名"),
        QStringLiteral("フリガナ"),
        QStringLiteral("敬称"),
        QStringLiteral("自宅 7桁〒"),
        QStringLiteral("住所１"),
        QStringLiteral("住所２"),
        QStringLiteral("会社名_ヴァルテ"),
        QStringLiteral("部署名_ヴァルテ"),
        QStringLiteral("役職名_ヴァルテ"),
        QStringLiteral("印刷履歴"),
        QStringLiteral("年1_ヴァルテ"),
        QStringLiteral("年1(喪中)_ヴァルテ"),
        QStringLiteral("年1(送済)_ヴァルテ"),
        QStringLiteral("年1(受領)_ヴァルテ"),
        QStringLiteral("年2_ヴァルテ"),
        QStringLiteral("年2(喪中)_ヴァルテ"),
        QStringLiteral("年2(送済)_ヴァルテ"),
        QStringLiteral("連姓１"),
        QStringLiteral("連姓２"),
        QStringLiteral("連姓３"),
        QStringLiteral("連姓４"),
        QStringLiteral("連姓５"),
        QStringLiteral("連名1"),
        QStringLiteral("連名2"),
        QStringLiteral("連名3"),
        QStringLiteral("連名4"),
        QStringLiteral("連名5"),
        QStringLiteral("敬称(連名１)"),
        QStringLiteral("敬称(連名２)"),
        QStringLiteral("敬称(連名３)"),
        QStringLiteral("敬称(連名４)"),
        QStringLiteral("敬称(連名５)"),
    };
    return headers;
}

}  // namespace KRAddressCSV
