#include "KRTemplateRestrictionInfo.h"

#include "KRJsonCoercion.h"
#include "KRRecordLists.h"

void KRTemplateRestrictionInfo::parseInfoDictionary(const QJsonObject& dictionary)
{
    m_editabilityByFunction
        = initWithDictionary<KRTemplateEditabilityByFunction>(dictionary.value(QStringLiteral("editabilityByFunction")));
    m_canSave = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("canSave")));
    m_editable = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("editable")));
}

QJsonObject KRTemplateRestrictionInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("editabilityByFunction"), m_editabilityByFunction);
    dictionary.insert(QStringLiteral("canSave"), m_canSave);
    dictionary.insert(QStringLiteral("editable"), m_editable);
    return dictionary;
}

std::shared_ptr<KRTemplateRestrictionInfo> KRTemplateRestrictionInfo::clone() const
{
    auto copy = std::make_shared<KRTemplateRestrictionInfo>(*this);
    copy->m_editabilityByFunction = KRRecordLists::clone(m_editabilityByFunction);
    return copy;
}

bool KRTemplateRestrictionInfo::canAddtionalPhoto() const
{
    return m_editable && m_editabilityByFunction && m_editabilityByFunction->additionalPhoto();
}

bool KRTemplateRestrictionInfo::canCliparts() const
{
    return m_editable && m_editabilityByFunction && m_editabilityByFunction->cliparts();
}

bool KRTemplateRestrictionInfo::canMessages() const
{
    return m_editable && m_editabilityByFunction && m_editabilityByFunction->messages();
}

bool KRTemplateRestrictionInfo::canShapes() const
{
    return m_editable && m_editabilityByFunction && m_editabilityByFunction->shapes();
}

bool KRTemplateRestrictionInfo::canBackground() const
{
    return m_editable && m_editabilityByFunction && m_editabilityByFunction->background();
}
