#include "KREditInfo.h"

std::shared_ptr<KREditInfo> KREditInfo::initWithDictionary(const QJsonValue& dictionary)
{
    if (!dictionary.isObject())
        return nullptr;
    auto record = std::make_shared<KREditInfo>();
    record->m_cardEditInfo = KRCardEditInfo::initWithDictionary(dictionary.toObject().value(QStringLiteral("cardEditInfo")));
    return record;
}

QJsonObject KREditInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    if (m_cardEditInfo)
        dictionary.insert(QStringLiteral("cardEditInfo"), m_cardEditInfo->dictionaryRepresentation());
    return dictionary;
}

std::shared_ptr<KREditInfo> KREditInfo::clone() const
{
    auto copy = std::make_shared<KREditInfo>();
    copy->m_cardEditInfo = m_cardEditInfo ? m_cardEditInfo->clone() : nullptr;
    return copy;
}
