/*
 * Passes a text on unchanged when its length and characters are allowed, and otherwise answers a
 * null string.
 */
#include "KRShortIdentifier.h"

QString KRShortIdentifier::acceptedOrAbsent(const QString& text)
{
    if (text.isEmpty() || text.size() > maximumLength)
        return QString();
    // Plain ranges instead of QChar::isLetter(), which would also let in letters such as "é".
    for (const QChar c : text) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'
            || c == u'-' || c == u'.';
        if (!allowed)
            return QString();
    }
    return text;
}
