/*
 * Carries edit information to and from JSON, leaving the nested card record to its own class.
 */
#include "KREditInfo.h"

std::shared_ptr<KREditInfo> KREditInfo::initWithDictionary(const QJsonValue& dictionary)
{
    if (!dictionary.isObject())
        return nullptr;
    auto record = std::make_shared<KREditInfo>();
    record->mCardEditInfo = KRCardEditInfo::initWithDictionary(dictionary.toObject().value(QStringLiteral("cardEditInfo")));
    return record;
}

QJsonObject KREditInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    // Without a card record the key is left out, not written as null.
    if (mCardEditInfo)
        dictionary.insert(QStringLiteral("cardEditInfo"), mCardEditInfo->dictionaryRepresentation());
    return dictionary;
}

std::shared_ptr<KREditInfo> KREditInfo::clone() const
{
    auto copy = std::make_shared<KREditInfo>();
    // Copying the pointer alone would make both records share one card record.
    copy->mCardEditInfo = mCardEditInfo ? mCardEditInfo->clone() : nullptr;
    return copy;
}
