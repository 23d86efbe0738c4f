#include "KRTemplateSender.h"

#include "KRJsonCoercion.h"
#include "KRRecordLists.h"
#include "KRTemplateUtility.h"

namespace {
constexpr qint64 senderNameType = 1;
}  // namespace

void KRTemplateSender::parseInfoDictionary(const QJsonObject& dictionary)
{
    KRTemplateObjectBase::parseInfoDictionary(dictionary);
    m_size = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    m_postcodeGroup = initWithDictionary<KRTemplatePostcodeGroup>(dictionary.value(QStringLiteral("postcodeGroup")));
    m_addressGroup = initWithDictionary<KRTemplateAddressGroup>(dictionary.value(QStringLiteral("addressGroup")));
    m_show = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("show")));
    m_zIndex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("zindex")));
    m_workSpaceNumber = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("workSpaceNumber")));
    if (m_addressGroup && m_addressGroup->nameSet())
        m_addressGroup->nameSet()->setType(senderNameType);
}

QJsonObject KRTemplateSender::dictionaryRepresentation() const
{
    QJsonObject dictionary = KRTemplateObjectBase::dictionaryRepresentation();
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(m_size));
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("postcodeGroup"), m_postcodeGroup);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("addressGroup"), m_addressGroup);
    dictionary.insert(QStringLiteral("show"), m_show);
    dictionary.insert(QStringLiteral("zindex"), m_zIndex);
    dictionary.insert(QStringLiteral("workSpaceNumber"), m_workSpaceNumber);
    return dictionary;
}

std::shared_ptr<KRTemplateSender> KRTemplateSender::clone() const
{
    auto copy = std::make_shared<KRTemplateSender>(*this);
    copy->m_postcodeGroup = KRRecordLists::clone(m_postcodeGroup);
    copy->m_addressGroup = KRRecordLists::clone(m_addressGroup);
    return copy;
}

qint64 KRTemplateSender::textLayout() const
{
    return m_addressGroup && m_addressGroup->adress1() ? m_addressGroup->adress1()->layout() : 0;
}

qint64 KRTemplateSender::postCodeLayout() const
{
    if (!m_postcodeGroup)
        return 0;
    return m_postcodeGroup->size().width() < m_postcodeGroup->size().height() ? 1 : 0;
}
