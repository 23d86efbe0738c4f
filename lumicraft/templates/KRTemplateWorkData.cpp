/*
 * Reads and writes the work-space settings and translates the list of enabled work spaces to and
 * from a card-side choice. The list stays optional, so an absent one is distinct from an empty
 * one.
 */
#include "KRTemplateWorkData.h"

#include "KRJsonCoercion.h"

#include <algorithm>

void KRTemplateWorkData::parseInfoDictionary(const QJsonObject& dictionary)
{
    // The clamp must come before the cast: -1 turned straight into quint64 would become
    // 18446744073709551615.
    mMaxWorkSpaceCount
        = quint64(std::max<qint64>(0, KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("maxWorkSpaceCount")))));
    mEnableWorkSpaces = KRJsonCoercion::arrayValue(dictionary.value(QStringLiteral("enableWorkSpaces")));
}

QJsonObject KRTemplateWorkData::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    // Capped because the JSON integer is signed; a larger count would not fit qint64.
    dictionary.insert(QStringLiteral("maxWorkSpaceCount"), qint64(std::min<quint64>(mMaxWorkSpaceCount, quint64(INT64_MAX))));
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("enableWorkSpaces"), mEnableWorkSpaces);
    return dictionary;
}

std::shared_ptr<KRTemplateWorkData> KRTemplateWorkData::clone() const
{
    return std::make_shared<KRTemplateWorkData>(*this);
}

KRCardSelect KRTemplateWorkData::enableCardSelect() const
{
    if (!mEnableWorkSpaces || mEnableWorkSpaces->size() != 1)
        return KRCardSelect::bothSides;
    // A list of [2] gives the choice numbered 2, and a negative entry gives 0.
    return static_cast<KRCardSelect>(std::max<qint64>(0, KRJsonCoercion::integerValue(mEnableWorkSpaces->at(0))));
}

void KRTemplateWorkData::setEnableWorkSpacesWithEnableCardSelect(KRCardSelect choice)
{
    if (choice == KRCardSelect::firstSide || choice == KRCardSelect::secondSide)
        mEnableWorkSpaces = QJsonArray{static_cast<qint32>(choice)};
    else
        mEnableWorkSpaces = QJsonArray{1, 2};
}
