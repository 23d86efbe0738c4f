#include "KRTemplateWorkData.h"

#include "KRJsonCoercion.h"

#include <algorithm>

void KRTemplateWorkData::parseInfoDictionary(const QJsonObject& dictionary)
{
    mMaxWorkSpaceCount
        = quint64(std::max<qint64>(0, KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("maxWorkSpaceCount")))));
    mEnableWorkSpaces = KRJsonCoercion::arrayValue(dictionary.value(QStringLiteral("enableWorkSpaces")));
}

QJsonObject KRTemplateWorkData::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("maxWorkSpaceCount"), qint64(std::min<quint64>(mMaxWorkSpaceCount, quint64(INT64_MAX))));
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("enableWorkSpaces"), mEnableWorkSpaces);
    return dictionary;
}

std::shared_ptr<KRTemplateWorkData> KRTemplateWorkData::clone() const
{
    return std::make_shared<KRTemplateWorkData>(*this);
}

quint64 KRTemplateWorkData::enableCardSelect() const
{
    if (!mEnableWorkSpaces || mEnableWorkSpaces->size() != 1)
        return 0;
    return quint64(std::max<qint64>(0, KRJsonCoercion::integerValue(mEnableWorkSpaces->at(0))));
}

void KRTemplateWorkData::setEnableWorkSpacesWithEnableCardSelect(quint64 choice)
{
    if (choice == 1 || choice == 2)
        mEnableWorkSpaces = QJsonArray{qint32(choice)};
    else
        mEnableWorkSpaces = QJsonArray{1, 2};
}
