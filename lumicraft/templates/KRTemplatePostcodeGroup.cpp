#include "KRTemplatePostcodeGroup.h"

#include "KRTemplateUtility.h"

void KRTemplatePostcodeGroup::parseInfoDictionary(const QJsonObject& dictionary)
{
    m_relativeCoordinates = KRTemplateUtility::convertPointWithArray(dictionary.value(QStringLiteral("relativeCoordinates")));
    m_size = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    m_postcodes = KRRecordLists::parse<KRTemplateAddressItemObject>(dictionary.value(QStringLiteral("postcodes")));
}

QJsonObject KRTemplatePostcodeGroup::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("relativeCoordinates"), KRTemplateUtility::convertArrayWithPoint(m_relativeCoordinates));
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(m_size));
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("postcodes"), m_postcodes);
    return dictionary;
}

std::shared_ptr<KRTemplatePostcodeGroup> KRTemplatePostcodeGroup::clone() const
{
    auto copy = std::make_shared<KRTemplatePostcodeGroup>(*this);
    copy->m_postcodes = KRRecordLists::clone(m_postcodes);
    return copy;
}
