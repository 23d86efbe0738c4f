#include "WNCSVParser.h"

WNCSVParser::WNCSVParser(const QString& string)
    : mString(string)
{
}

std::optional<QList<QStringList>> WNCSVParser::csvArray()
{
    if (mString.isEmpty())
        return std::nullopt;
    mStartLocation = 0;
    QList<QStringList> rows;
    while (!atEnd()) {
        std::optional<QStringList> row = readRow();
        if (!row)
            return std::nullopt;
        rows.append(*row);
    }
    return rows;
}

std::optional<QStringList> WNCSVParser::readRow()
{
    QStringList fields;
    while (!atEnd()) {
        std::optional<QString> field = readField();
        if (!field)
            return std::nullopt;
        fields.append(*field);
        if (remains(2) && peek() == u'\r' && peek(1) == u'\n') {
            mStartLocation += 2;
            return fields;
        }
        if (atEnd())
            return fields;
        if (peek() == u'\n') {
            ++mStartLocation;
            return fields;
        }
        if (peek() != u',')
            return std::nullopt;
        ++mStartLocation;
        if (atEnd())
            return fields;
    }
    return fields;
}

std::optional<QString> WNCSVParser::readField()
{
    if (!atEnd() && peek() == u'"')
        return readQuotedField();
    return readPlainField();
}

std::optional<QString> WNCSVParser::readPlainField()
{
    const qsizetype start = mStartLocation;
    while (!atEnd()) {
        const char16_t unit = peek();
        if (unit == u'\n' || unit == u'\r' || unit == u',')
            break;
        if (unit == u'"')
            return std::nullopt;
        ++mStartLocation;
    }
    return mString.mid(start, mStartLocation - start);
}

std::optional<QString> WNCSVParser::readQuotedField()
{
    ++mStartLocation;
    QString field;
    while (!atEnd()) {
        const char16_t unit = peek();
        if (unit != u'"') {
            field.append(QChar(unit));
            ++mStartLocation;
            continue;
        }
        if (remains(2) && peek(1) == u'"') {
            field.append(u'"');
            mStartLocation += 2;
            continue;
        }
        ++mStartLocation;
        if (!atEnd() && peek() != u'\r' && peek() != u'\n' && peek() != u',')
            return std::nullopt;
        return field;
    }
    return field;
}
