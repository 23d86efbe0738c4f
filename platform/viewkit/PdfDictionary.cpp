/*
 * Splits a dictionary into one flat list of tokens, nested ones included, and finds a key by
 * stepping from pair to pair. valueEnd() measures each value so that the step lands on the next
 * key.
 */
#include "PdfDictionary.h"

namespace {

using Kind = PdfToken::Kind;

bool isObjectNumber(QByteArrayView text)
{
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    return ok && number >= 0;
}

}  // namespace

PdfDictionary::PdfDictionary(QByteArrayView bytes)
    : mBytes(bytes)
{
    for (qsizetype at = 2;;) {
        const PdfToken token = PdfToken::next(mBytes, at);
        if (token.kind == Kind::Incomplete)
            break;
        mTokens << token;
        at = token.end;
    }
    if (!mTokens.isEmpty())
        mTokens.removeLast();  // the dictionary's own ">>"
}

QList<PdfToken> PdfDictionary::value(QByteArrayView key) const
{
    // Skipping whole values keeps nested keys from matching: in "/Resources << /Type /X >> /Type
    // /Page" the step goes from token 0 to token 5, the outer /Type. The first of duplicate keys
    // wins.
    for (qsizetype at = 0; at + 1 < mTokens.size();) {
        const qsizetype end = valueEnd(at + 1);
        if (mTokens.at(at).kind == Kind::Name && text(mTokens.at(at)) == key)
            return mTokens.mid(at + 1, end - at - 1);
        at = end;
    }
    return {};
}

qsizetype PdfDictionary::valueEnd(qsizetype at) const
{
    // A dictionary or an array with all inside it.
    const Kind kind = mTokens.at(at).kind;
    if (kind == Kind::DictionaryStart || kind == Kind::ArrayStart) {
        int depth = 0;
        for (; at < mTokens.size(); ++at) {
            const Kind inner = mTokens.at(at).kind;
            depth += inner == Kind::DictionaryStart || inner == Kind::ArrayStart;
            depth -= inner == Kind::DictionaryEnd || inner == Kind::ArrayEnd;
            if (depth == 0)
                return at + 1;
        }
        // Without a closing token the value runs to the end of the list.
        return at;
    }
    // A reference to an object ("12 0 R"), or a single token.
    const bool reference = at + 2 < mTokens.size() && isObjectNumber(text(mTokens.at(at)))
                           && isObjectNumber(text(mTokens.at(at + 1))) && text(mTokens.at(at + 2)) == "R";
    // "12 0 R" moves on by three tokens, a plain "90" by one.
    return at + (reference ? 3 : 1);
}
