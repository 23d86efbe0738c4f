/*
 * Shortens imported text to a field's limit without leaving half a character at the end.
 */
#include "KRImportFieldCut.h"

#include "KRCustom.h"

QString cutImportField(QString text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    // The unit at length - 1 would be the last one kept.
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return KRCustom::stringWithLength(text, length);
}
