#include "WNCSVParser.h"

#include <algorithm>

WNCSVParser::WNCSVParser(const QString& string)
    : mString(string)
{
}

std::optional<QList<QStringList>> WNCSVParser::csvArray(WNError* error)
{
    mStartLocation = 0;
    mError = WNError();
    if (mString.isEmpty()) {
        WNError::fail(error, emptyText, QStringLiteral("The file holds no text."));
        return std::nullopt;
    }
    QList<QStringList> rows;
    while (!atEnd()) {
        std::optional<QStringList> row = nextRow(error);
        if (!row)
            return std::nullopt;
        rows.append(*row);
    }
    return rows;
}

std::optional<QStringList> WNCSVParser::nextRow(WNError* error)
{
    mError = WNError();
    std::optional<QStringList> row = atEnd() ? std::nullopt : readRow();
    if (error)
        *error = mError;
    return row;
}

std::nullopt_t WNCSVParser::stop(int code, const QString& message)
{
    const qint64 line = 1 + QStringView(mString).left(mStartLocation).count(u'\n');
    WNError::fail(&mError, code, message.arg(line), line);
    return std::nullopt;
}

std::optional<QStringList> WNCSVParser::readRow()
{
    QStringList fields;
    // Rows of one text mostly hold as many fields as the widest before them.
    fields.reserve(mLastRowWidth);
    while (!atEnd()) {
        std::optional<QString> field = readField();
        if (!field)
            return std::nullopt;
        fields.append(std::move(*field));
        mLastRowWidth = std::max(mLastRowWidth, fields.size());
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
            return stop(carriageReturnAlone,
                        QStringLiteral("Line %1 has a line break that is not a whole one (CR without LF)."));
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
    const QStringView text(mString);
    const qsizetype start = mStartLocation;
    qsizetype end = start;
    for (; end < text.size(); ++end) {
        const char16_t unit = text[end].unicode();
        if (unit == u'\n' || unit == u'\r' || unit == u',')
            break;
        if (unit == u'"') {
            mStartLocation = end;
            return stop(quoteInPlainField, QStringLiteral("Line %1 has a quotation mark inside a field that is not quoted."));
        }
    }
    mStartLocation = end;
    return text.sliced(start, end - start).toString();
}

std::optional<QString> WNCSVParser::readQuotedField()
{
    const QStringView text(mString);
    ++mStartLocation;
    QString field;
    for (;;) {
        // Everything up to the next quotation mark belongs to the field, line breaks included.
        const qsizetype quote = text.indexOf(u'"', mStartLocation);
        const qsizetype end = quote < 0 ? text.size() : quote;
        field += text.sliced(mStartLocation, end - mStartLocation);
        mStartLocation = end;
        if (quote < 0)
            return field;
        if (remains(2) && peek(1) == u'"') {
            field += u'"';
            mStartLocation += 2;
            continue;
        }
        ++mStartLocation;
        if (!atEnd() && peek() != u'\r' && peek() != u'\n' && peek() != u',')
            return stop(textAfterQuotes, QStringLiteral("Line %1 has text right after a field's closing quotation mark."));
        return field;
    }
}
