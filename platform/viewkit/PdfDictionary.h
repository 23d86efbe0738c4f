#pragma once

#include "PdfToken.h"

#include <QByteArrayView>
#include <QList>

// A whole dictionary of a PDF document ("<<" to ">>"), its tokens read once, that answers the
// value of each of its keys without looking into the dictionaries inside it.
class PdfDictionary
{
public:
    // bytes are lent: they stay where they are, unchanged, while the dictionary is used.
    explicit PdfDictionary(QByteArrayView bytes);

    // The tokens of key's value ("/MediaBox": [ 0 0 595 842 ]), their offsets in the dictionary's
    // bytes; none when the key is not there.
    QList<PdfToken> value(QByteArrayView key) const;
    QByteArrayView text(const PdfToken& token) const { return token.textIn(mBytes); }

private:
    // The index after the value that starts at mTokens[at].
    qsizetype valueEnd(qsizetype at) const;

    QByteArrayView mBytes;
    QList<PdfToken> mTokens;  // between the dictionary's "<<" and ">>"
};
