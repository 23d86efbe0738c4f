#include "KRProjectInfo.h"

#include "KRJsonCoercion.h"

KRProjectInfo::KRProjectInfo()
    : m_editInfo(std::make_shared<KREditInfo>())
{
}

std::shared_ptr<KRProjectInfo> KRProjectInfo::initWithDictionary(const QJsonValue& dictionary)
{
    if (!dictionary.isObject())
        return nullptr;
    const QJsonObject object = dictionary.toObject();
    auto record = std::make_shared<KRProjectInfo>();
    record->m_appVersion = KRJsonCoercion::stringValue(object.value(QStringLiteral("appVersion")));
    record->m_formatInfo = KRFormatInfo::initWithDictionary(object.value(QStringLiteral("savePhotoFormat")));
    record->m_editInfo = KREditInfo::initWithDictionary(object.value(QStringLiteral("editInfo")));
    return record;
}

QJsonObject KRProjectInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("appVersion"), m_appVersion);
    if (m_formatInfo)
        dictionary.insert(QStringLiteral("savePhotoFormat"), m_formatInfo->dictionaryRepresentation());
    if (m_editInfo)
        dictionary.insert(QStringLiteral("editInfo"), m_editInfo->dictionaryRepresentation());
    return dictionary;
}

std::shared_ptr<KRProjectInfo> KRProjectInfo::clone() const
{
    auto copy = std::make_shared<KRProjectInfo>();
    copy->m_appVersion = m_appVersion;
    copy->m_formatInfo = m_formatInfo ? m_formatInfo->clone() : nullptr;
    copy->m_editInfo = m_editInfo ? m_editInfo->clone() : nullptr;
    return copy;
}

void KRProjectInfo::resetInfo()
{
    m_formatInfo = nullptr;
    m_editInfo = std::make_shared<KREditInfo>();
}
