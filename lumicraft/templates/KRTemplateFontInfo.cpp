/*
 * Converts the look of a text to and from JSON and copies it together with its nested shadow
 * record. The style switches and the details they belong to are handled separately, so neither
 * direction drops outline or shadow settings because their switch is off. Font name and shadow
 * record go through insertIfPresent, while the other eleven keys are inserted unconditionally.
 */
#include "KRTemplateFontInfo.h"

#include "KRJsonCoercion.h"
#include "KRRecordLists.h"
#include "KRTemplateUtility.h"

void KRTemplateFontInfo::parseInfoDictionary(const QJsonObject& dictionary)
{
    mFontName = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("fontName")));
    mSize = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("size")));
    // The key is spelled "minSize", with a capital S that the member lacks; writing uses the same
    // spelling.
    mMinsize = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("minSize")));
    // No fallback is put in here, unlike the colour of a background pattern, so users of the font
    // must cope with an empty colour.
    mColor = KRTemplateUtility::colorWithArray(dictionary.value(QStringLiteral("color")));
    mBold = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("bold")));
    mItalic = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("italic")));
    mUnderline = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("underline")));
    mOutline = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("outline")));
    mOutlineColor = KRTemplateUtility::colorWithArray(dictionary.value(QStringLiteral("outlineColor")));
    mShadow = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("shadow")));
    // Read whatever the shadow flag says, so switching the shadow back on finds its earlier
    // settings.
    mShadowInfo = initWithDictionary<KRTemplateShadowInfo>(dictionary.value(QStringLiteral("shadowInfo")));
    mCharacterSpacing = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("characterSpacing")));
    mLineSpacing = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("lineSpacing")));
}

QJsonObject KRTemplateFontInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("fontName"), mFontName);
    dictionary.insert(QStringLiteral("size"), mSize);
    dictionary.insert(QStringLiteral("minSize"), mMinsize);
    dictionary.insert(QStringLiteral("color"), KRTemplateUtility::arrayWithColor(mColor));
    dictionary.insert(QStringLiteral("bold"), mBold);
    dictionary.insert(QStringLiteral("italic"), mItalic);
    dictionary.insert(QStringLiteral("underline"), mUnderline);
    dictionary.insert(QStringLiteral("outline"), mOutline);
    // Written even when outline is false, so the key does not tell whether an outline is drawn;
    // the "outline" flag does.
    dictionary.insert(QStringLiteral("outlineColor"), KRTemplateUtility::arrayWithColor(mOutlineColor));
    dictionary.insert(QStringLiteral("shadow"), mShadow);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("shadowInfo"), mShadowInfo);
    dictionary.insert(QStringLiteral("characterSpacing"), mCharacterSpacing);
    dictionary.insert(QStringLiteral("lineSpacing"), mLineSpacing);
    return dictionary;
}

std::shared_ptr<KRTemplateFontInfo> KRTemplateFontInfo::clone() const
{
    auto copy = std::make_shared<KRTemplateFontInfo>(*this);
    // The copied pointer still leads to the original's shadow. Replacing it keeps a shadow edit on
    // one font from showing in the other.
    copy->mShadowInfo = KRRecordLists::clone(mShadowInfo);
    return copy;
}
