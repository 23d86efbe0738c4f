/*
 * Supplies the record defaults: input is ignored, output is empty.
 */
#include "KRBaseContentsInfo.h"

void KRBaseContentsInfo::parseInfoDictionary(const QJsonObject&) { }

QJsonObject KRBaseContentsInfo::dictionaryRepresentation() const
{
    return {};
}

void KRBaseContentsInfo::dump() const { }
