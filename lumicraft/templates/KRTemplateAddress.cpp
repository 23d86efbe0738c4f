#include "KRTemplateAddress.h"

#include "KRJsonCoercion.h"
#include "KRRecordLists.h"
#include "KRTemplateUtility.h"

namespace {
constexpr qint64 addresseeNameType = 0;
}  // namespace

void KRTemplateAddress::parseInfoDictionary(const QJsonObject& dictionary)
{
    m_absoluteCoordinates = KRTemplateUtility::convertPointWithArray(dictionary.value(QStringLiteral("absoluteCoordinates")));
    m_size = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    m_postcodeGroup = initWithDictionary<KRTemplatePostcodeGroup>(dictionary.value(QStringLiteral("postcodeGroup")));
    m_addressGroup = initWithDictionary<KRTemplateAddressGroup>(dictionary.value(QStringLiteral("addressGroup")));
    m_zIndex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("zindex")));
    m_workSpaceNumber = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("workSpaceNumber")));
    if (m_addressGroup && m_addressGroup->nameSet())
        m_addressGroup->nameSet()->setType(addresseeNameType);
}

QJsonObject KRTemplateAddress::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("absoluteCoordinates"), KRTemplateUtility::convertArrayWithPoint(m_absoluteCoordinates));
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(m_size));
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("postcodeGroup"), m_postcodeGroup);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("addressGroup"), m_addressGroup);
    dictionary.insert(QStringLiteral("zindex"), m_zIndex);
    dictionary.insert(QStringLiteral("workSpaceNumber"), m_workSpaceNumber);
    return dictionary;
}

std::shared_ptr<KRTemplateAddress> KRTemplateAddress::clone() const
{
    auto copy = std::make_shared<KRTemplateAddress>(*this);
    copy->m_postcodeGroup = KRRecordLists::clone(m_postcodeGroup);
    copy->m_addressGroup = KRRecordLists::clone(m_addressGroup);
    return copy;
}

qint64 KRTemplateAddress::textLayout() const
{
    return m_addressGroup && m_addressGroup->adress1() ? m_addressGroup->adress1()->layout() : 0;
}
