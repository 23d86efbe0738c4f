/*
 * Moves a text's shadow between its JSON form and its fields, and fills in a colour when the file
 * gives none that can be read.
 */
#include "KRTemplateShadowInfo.h"

#include "KRCustom.h"
#include "KRJsonCoercion.h"
#include "KRTemplateUtility.h"

void KRTemplateShadowInfo::parseInfoDictionary(const QJsonObject& dictionary)
{
    mBlur = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("blur")));
    mOffset = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("offset")));
    mAngle = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("angle")));
    mColor = KRTemplateUtility::colorWithArray(dictionary.value(QStringLiteral("color")));
    // The default applies to reading only. A shadow built in code keeps an empty colour until one
    // is set, and arrayWithColor writes that as four zeros.
    if (!mColor)
        mColor = KRCustom::A1();
}

QJsonObject KRTemplateShadowInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("blur"), mBlur);
    dictionary.insert(QStringLiteral("offset"), mOffset);
    dictionary.insert(QStringLiteral("angle"), KRJsonCoercion::number(mAngle));
    dictionary.insert(QStringLiteral("color"), KRTemplateUtility::arrayWithColor(mColor));
    return dictionary;
}

std::shared_ptr<KRTemplateShadowInfo> KRTemplateShadowInfo::clone() const
{
    return std::make_shared<KRTemplateShadowInfo>(*this);
}
