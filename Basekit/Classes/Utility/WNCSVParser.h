#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Turns comma-separated text into rows of field strings: fields in quotation marks may hold commas,
// line breaks and doubled quotation marks; rows end at CR LF or LF. Strict: a quotation mark inside
// an unquoted field, text right after a closing quotation mark or a lone CR outside quotes gives no
// result at all. No trimming, no header handling; rows may differ in length. One call at a time.
class WNCSVParser
{
public:
    explicit WNCSVParser(const QString& string);

    // The rows, or none when the text is empty or malformed. Each call starts from the beginning.
    std::optional<QList<QStringList>> csvArray();

private:
    bool atEnd() const { return mStartLocation >= mString.size(); }
    char16_t peek(qsizetype offset = 0) const { return mString.at(mStartLocation + offset).unicode(); }
    bool remains(qsizetype count) const { return mStartLocation + count <= mString.size(); }

    std::optional<QStringList> readRow();
    std::optional<QString> readField();
    std::optional<QString> readPlainField();
    std::optional<QString> readQuotedField();

    QString mString;
    qsizetype mStartLocation = 0;
};
