/*
 * Reads rows from one shared position, mStartLocation, which moves forward through the text.
 * readRow() records each field as a span, nextRowViews() turns the spans into views once the row
 * is complete, and nextRow() and csvArray() copy those into strings. A malformed spot goes through
 * stop() into mError, which nextRowViews() hands to the caller.
 */
#include "WNCSVParser.h"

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
        // A malformed row discards the rows already read.
        if (!row)
            return std::nullopt;
        rows.append(std::move(*row));
    }
    return rows;
}

std::optional<QStringList> WNCSVParser::nextRow(WNError* error)
{
    const QList<QStringView>* views = nextRowViews(error);
    if (views == nullptr)
        return std::nullopt;
    QStringList fields;
    fields.reserve(views->size());
    for (const QStringView field : *views)
        fields.append(field.toString());
    return fields;
}

const QList<QStringView>* WNCSVParser::nextRowViews(WNError* error)
{
    mError = WNError();
    // mError was cleared just above, so reaching the end of the text leaves code 0, while a
    // malformed row leaves the code set by stop().
    const bool read = !atEnd() && readRow();
    if (error)
        *error = mError;
    if (!read)
        return nullptr;
    // The copy is complete only now: views into it are made at the end of the row.
    mViews.clear();
    for (const Span& span : std::as_const(mSpans))
        mViews.append(QStringView(span.unquoted ? mUnquoted : mString).sliced(span.start, span.length));
    return &mViews;
}

std::nullopt_t WNCSVParser::stop(int code, const QString& message)
{
    const qint64 line = 1 + QStringView(mString).left(mStartLocation).count(u'\n');
    WNError::fail(&mError, code, message.arg(line), line);
    return std::nullopt;
}

bool WNCSVParser::readRow()
{
    mSpans.clear();
    mUnquoted.resize(0);
    while (!atEnd()) {
        const std::optional<Span> field = readField();
        if (!field)
            return false;
        mSpans.append(*field);
        // remains(2) comes first because peek(1) would otherwise read past the end of a text
        // closing with CR.
        if (remains(2) && peek() == u'\r' && peek(1) == u'\n') {
            mStartLocation += 2;
            return true;
        }
        if (atEnd())
            return true;
        if (peek() == u'\n') {
            ++mStartLocation;
            return true;
        }
        // A field ends only at a comma, CR, LF or the end of the text, so what is left here is a
        // CR without its LF.
        if (peek() != u',') {
            stop(carriageReturnAlone, QStringLiteral("Line %1 has a line break that is not a whole one (CR without LF)."));
            return false;
        }
        ++mStartLocation;
        // A comma that ends the text adds no empty field: "a," gives one field, while "a,"
        // followed by LF gives two.
        if (atEnd())
            return true;
    }
    return true;
}

std::optional<WNCSVParser::Span> WNCSVParser::readField()
{
    if (!atEnd() && peek() == u'"')
        return readQuotedField();
    return readPlainField();
}

std::optional<WNCSVParser::Span> WNCSVParser::readPlainField()
{
    const QStringView text(mString);
    const qsizetype start = mStartLocation;
    qsizetype end = start;
    for (; end < text.size(); ++end) {
        const char16_t unit = text[end].unicode();
        // A separator right at the start gives a span of length 0, which is how empty fields
        // arise.
        if (unit == u'\n' || unit == u'\r' || unit == u',')
            break;
        if (unit == u'"') {
            mStartLocation = end;
            return stop(quoteInPlainField, QStringLiteral("Line %1 has a quotation mark inside a field that is not quoted."));
        }
    }
    mStartLocation = end;
    return Span{start, end - start, false};
}

std::optional<WNCSVParser::Span> WNCSVParser::readQuotedField()
{
    const QStringView text(mString);
    const qsizetype start = ++mStartLocation;
    // Where the field starts in mUnquoted once it met a doubled quotation mark; -1 before.
    qsizetype copyStart = -1;
    for (;;) {
        // Everything up to the next quotation mark belongs to the field, line breaks included.
        const qsizetype quote = text.indexOf(u'"', mStartLocation);
        const qsizetype end = quote < 0 ? text.size() : quote;
        if (copyStart >= 0)
            mUnquoted += text.sliced(mStartLocation, end - mStartLocation);
        mStartLocation = end;
        if (quote >= 0 && remains(2) && peek(1) == u'"') {
            // Only the first doubled mark starts a copy, taking over the text read so far; other
            // fields stay spans into the text. For "a""b" the copy grows from a to a" and then
            // a"b, and the span is 3 long.
            if (copyStart < 0) {
                copyStart = mUnquoted.size();
                mUnquoted += text.sliced(start, end - start);
            }
            mUnquoted += u'"';
            mStartLocation += 2;
            continue;
        }
        const Span field = copyStart < 0 ? Span{start, end - start, false}
                                         : Span{copyStart, mUnquoted.size() - copyStart, true};
        // With no closing mark, the field runs to the end of the text and is accepted.
        if (quote < 0)
            return field;
        ++mStartLocation;
        // Leaves the separator unread, since readRow() decides from it whether the row goes on.
        if (!atEnd() && peek() != u'\r' && peek() != u'\n' && peek() != u',')
            return stop(textAfterQuotes, QStringLiteral("Line %1 has text right after a field's closing quotation mark."));
        return field;
    }
}
