#include "KRTemplateAddressGroup.h"

#include "KRRecordLists.h"
#include "KRTemplateUtility.h"

void KRTemplateAddressGroup::parseInfoDictionary(const QJsonObject& dictionary)
{
    m_relativeCoordinates = KRTemplateUtility::convertPointWithArray(dictionary.value(QStringLiteral("relativeCoordinates")));
    m_size = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    auto item = [&](const char* key) {
        return initWithDictionary<KRTemplateAddressItemObject>(dictionary.value(QLatin1String(key)));
    };
    m_adress1 = item("address1");
    m_adress2 = item("address2");
    m_company = item("company");
    m_department = item("department");
    m_title = item("title");
    m_nameSet = item("nameSet");
    m_nameSetCompany = item("nameSetCompany");
    m_phone = item("phone");
    m_email = item("email");
}

QJsonObject KRTemplateAddressGroup::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("relativeCoordinates"), KRTemplateUtility::convertArrayWithPoint(m_relativeCoordinates));
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(m_size));
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("address1"), m_adress1);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("address2"), m_adress2);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("company"), m_company);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("department"), m_department);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("title"), m_title);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("nameSet"), m_nameSet);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("nameSetCompany"), m_nameSetCompany);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("phone"), m_phone);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("email"), m_email);
    return dictionary;
}

std::shared_ptr<KRTemplateAddressGroup> KRTemplateAddressGroup::clone() const
{
    auto copy = std::make_shared<KRTemplateAddressGroup>(*this);
    for (Item* item : {&copy->m_adress1, &copy->m_adress2, &copy->m_company, &copy->m_department, &copy->m_title,
                       &copy->m_nameSet, &copy->m_nameSetCompany, &copy->m_phone, &copy->m_email})
        *item = KRRecordLists::clone(*item);
    return copy;
}
