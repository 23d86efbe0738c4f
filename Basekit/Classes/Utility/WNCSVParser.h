#pragma once

#include "WNError.h"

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

    // Why the text gave no rows (WNError::code).
    enum ErrorCode : int {
        emptyText = 1,           // no text at all
        quoteInPlainField = 2,   // a quotation mark inside a field that does not start with one
        textAfterQuotes = 3,     // text right after a field's closing quotation mark
        carriageReturnAlone = 4  // a CR outside quotes that is not followed by LF
    };

    // The rows, or none when the text is empty or malformed; then *error, when given, says why and
    // on which line (from 1; a line ends at LF). Each call starts from the beginning.
    std::optional<QList<QStringList>> csvArray(WNError* error = nullptr);

    // Row by row, for texts too long to hold as rows: each call answers the row after the last one
    // answered (from the beginning after csvArray()); none at the end of the text, or when the row
    // is malformed, and then *error, when given, says why (code 0 at the end).
    std::optional<QStringList> nextRow(WNError* error = nullptr);
    // The same row as views of its fields, lent: into the text, or into the parser's own copy for a
    // quoted field holding doubled quotation marks. Valid until the next call; null where nextRow()
    // answers none.
    const QList<QStringView>* nextRowViews(WNError* error = nullptr);

private:
    // Where a field's text is: in the text, or in mUnquoted when it had doubled quotation marks.
    struct Span
    {
        qsizetype start = 0;
        qsizetype length = 0;
        bool unquoted = false;
    };

    bool atEnd() const { return mStartLocation >= mString.size(); }
    char16_t peek(qsizetype offset = 0) const { return mString.at(mStartLocation + offset).unicode(); }
    bool remains(qsizetype count) const { return mStartLocation + count <= mString.size(); }

    bool readRow();
    std::optional<Span> readField();
    std::optional<Span> readPlainField();
    std::optional<Span> readQuotedField();
    // Records why reading stopped at the current location; answers none.
    std::nullopt_t stop(int code, const QString& message);

    QString mString;
    qsizetype mStartLocation = 0;
    WNError mError;
    // The row read last: its fields' places, the copy of its fields that held doubled quotation
    // marks, and the views lent out. Kept from row to row so that reading allocates nothing.
    QList<Span> mSpans;
    QString mUnquoted;
    QList<QStringView> mViews;
};
