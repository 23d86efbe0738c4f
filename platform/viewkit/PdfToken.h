#pragma once

#include <QByteArrayView>

// A token of PDF syntax outside stream data: enough to follow a document's objects and
// dictionaries as a writer writes them, without understanding its values.
struct PdfToken
{
    enum class Kind {
        Incomplete,       // the bytes end before the token does; begin is where to read again
        DictionaryStart,  // <<
        DictionaryEnd,    // >>
        ArrayStart,       // [
        ArrayEnd,         // ]
        Name,             // /Type
        String,           // (text) or <hex>
        Word,             // a number, a keyword (obj, R, stream, ...) or a stray delimiter
    };

    // The token of bytes that starts at or after at, white space and comments passed over.
    static PdfToken next(QByteArrayView bytes, qsizetype at);

    QByteArrayView textIn(QByteArrayView bytes) const { return bytes.sliced(begin, end - begin); }

    Kind kind = Kind::Incomplete;
    qsizetype begin = 0;  // offsets in the bytes read
    qsizetype end = 0;    // one past the token's last byte
};
