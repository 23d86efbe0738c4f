#include "KRTemplateWorkData.h"

#include "KRJsonCoercion.h"

#include <algorithm>

void KRTemplateWorkData::parseInfoDictionary(const QJsonObject& dictionary)
{
    m_maxWorkSpaceCount
        = quint64(std::max<qint64>(0, KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("maxWorkSpaceCount")))));
    m_enableWorkSpaces = KRJsonCoercion::arrayValue(dictionary.value(QStringLiteral("enableWorkSpaces")));
}

QJsonObject KRTemplateWorkData::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("maxWorkSpaceCount"), qint64(std::min<quint64>(m_maxWorkSpaceCount, quint64(INT64_MAX))));
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("enableWorkSpaces"), m_enableWorkSpaces);
    return dictionary;
}

std::shared_ptr<KRTemplateWorkData> KRTemplateWorkData::clone() const
{
    return std::make_shared<KRTemplateWorkData>(*this);
}

quint64 KRTemplateWorkData::enableCardSelect() const
{
    if (!m_enableWorkSpaces || m_enableWorkSpaces->size() != 1)
        return 0;
    return quint64(std::max<qint64>(0, KRJsonCoercion::integerValue(m_enableWorkSpaces->at(0))));
}

void KRTemplateWorkData::setEnableWorkSpacesWithEnableCardSelect(quint64 choice)
{
    if (choice == 1 || choice == 2)
        m_enableWorkSpaces = QJsonArray{qint32(choice)};
    else
        m_enableWorkSpaces = QJsonArray{1, 2};
}
