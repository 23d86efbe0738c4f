/*
 * Adds the clip art's own keys to the record that KRTemplateObjectBase reads and writes. Both
 * directions call the base first and then handle the fields declared in this class; the image's
 * full path is left out of both.
 */
#include "KRTemplateClipArt.h"

#include "KRJsonCoercion.h"
#include "KRTemplateUtility.h"

void KRTemplateClipArt::parseInfoDictionary(const QJsonObject& dictionary)
{
    KRTemplateObjectBase::parseInfoDictionary(dictionary);
    mType = KRTemplateUtility::convertClipArtsTypeWithStringValue(dictionary.value(QStringLiteral("type")));
    mClipartName = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("clipartName")));
    mSize = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    mMaxScale = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("maxScale")));
    // The key is all lower case in the file, unlike the member, and must match the one used for
    // writing.
    mZIndex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("zindex")));
    mWorkSpaceNumber = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("workSpaceNumber")));
}

QJsonObject KRTemplateClipArt::dictionaryRepresentation() const
{
    // The base's object is extended, not nested. Inserting replaces an equal key, so a new key
    // here must not clash with one of the base's.
    QJsonObject dictionary = KRTemplateObjectBase::dictionaryRepresentation();
    dictionary.insert(QStringLiteral("type"), KRTemplateUtility::stringWithClipArtsTypeValue(mType));
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("clipartName"), mClipartName);
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(mSize));
    dictionary.insert(QStringLiteral("maxScale"), KRJsonCoercion::number(mMaxScale));
    dictionary.insert(QStringLiteral("zindex"), mZIndex);
    dictionary.insert(QStringLiteral("workSpaceNumber"), mWorkSpaceNumber);
    return dictionary;
}

std::shared_ptr<KRTemplateClipArt> KRTemplateClipArt::clone() const
{
    // The fields declared in this class are all held by value, so the copy constructor separates
    // them fully, file path included.
    return std::make_shared<KRTemplateClipArt>(*this);
}
