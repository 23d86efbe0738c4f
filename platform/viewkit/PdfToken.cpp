#include "PdfToken.h"

namespace {

bool isWhiteSpace(char c)
{
    return c == '\0' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

bool isDelimiter(char c)
{
    switch (c) {
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
    case '/':
    case '%':
        return true;
    default:
        return false;
    }
}

bool isRegular(char c)
{
    return !isWhiteSpace(c) && !isDelimiter(c);
}

// One past the run of regular characters from at; -1 when the bytes end within it.
qsizetype regularRunEnd(QByteArrayView bytes, qsizetype at)
{
    while (at < bytes.size() && isRegular(bytes[at]))
        ++at;
    return at < bytes.size() ? at : -1;
}

// One past the parenthesis that closes the literal string opening at at; -1 when the bytes end first.
qsizetype literalStringEnd(QByteArrayView bytes, qsizetype at)
{
    int depth = 0;
    for (; at < bytes.size(); ++at) {
        if (bytes[at] == '\\')
            ++at;
        else if (bytes[at] == '(')
            ++depth;
        else if (bytes[at] == ')' && --depth == 0)
            return at + 1;
    }
    return -1;
}

// Where the first token at or after at starts, past white space and whole comments; when no token
// has arrived yet, the bytes' end or the start of the comment they end in.
qsizetype tokenStart(QByteArrayView bytes, qsizetype at)
{
    for (;;) {
        while (at < bytes.size() && isWhiteSpace(bytes[at]))
            ++at;
        if (at == bytes.size() || bytes[at] != '%')
            return at;
        qsizetype lineEnd = at;
        while (lineEnd < bytes.size() && bytes[lineEnd] != '\n' && bytes[lineEnd] != '\r')
            ++lineEnd;
        if (lineEnd == bytes.size())
            return at;
        at = lineEnd;
    }
}

}  // namespace

PdfToken PdfToken::next(QByteArrayView bytes, qsizetype at)
{
    const qsizetype start = tokenStart(bytes, at);
    if (start == bytes.size() || bytes[start] == '%')
        return {Kind::Incomplete, start, 0};
    const auto token = [start](Kind kind, qsizetype end) {
        return end < 0 ? PdfToken{Kind::Incomplete, start, 0} : PdfToken{kind, start, end};
    };
    const bool nextByteArrived = start + 1 < bytes.size();
    switch (bytes[start]) {
    case '(':
        return token(Kind::String, literalStringEnd(bytes, start));
    case '<': {
        if (!nextByteArrived)
            return token(Kind::Incomplete, -1);
        if (bytes[start + 1] == '<')
            return token(Kind::DictionaryStart, start + 2);
        const qsizetype close = bytes.indexOf('>', start);
        return token(Kind::String, close < 0 ? -1 : close + 1);
    }
    case '>':
        if (!nextByteArrived)
            return token(Kind::Incomplete, -1);
        return bytes[start + 1] == '>' ? token(Kind::DictionaryEnd, start + 2) : token(Kind::Word, start + 1);
    case '[':
        return token(Kind::ArrayStart, start + 1);
    case ']':
        return token(Kind::ArrayEnd, start + 1);
    case '/':
        return token(Kind::Name, regularRunEnd(bytes, start + 1));
    case ')':
    case '{':
    case '}':
        return token(Kind::Word, start + 1);
    default:
        return token(Kind::Word, regularRunEnd(bytes, start));
    }
}
