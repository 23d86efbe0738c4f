/*
 * Converts a photo caption box to and from JSON and copies it. Reading and writing share the same
 * keys, and the font and the choice of lines are nested records with their own conversion.
 */
#include "KRTemplatePhotoDetail.h"

#include "KRJsonCoercion.h"
#include "KRRecordLists.h"
#include "KRTemplateUtility.h"

// Each field is assigned whether or not its key is present, so nothing of the earlier state
// remains.
void KRTemplatePhotoDetail::parseInfoDictionary(const QJsonObject& dictionary)
{
    mTopleft = KRTemplateUtility::convertPointWithArray(dictionary.value(QStringLiteral("topleft")));
    mSize = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    mAngle = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("angle")));
    mFontInfo = initWithDictionary<KRTemplateFontInfo>(dictionary.value(QStringLiteral("fontInfo")));
    mDetails = initWithDictionary<KRTemplatePhotoDetailInfo>(dictionary.value(QStringLiteral("details")));
    mFrameIndex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("frameIndex")));
}

QJsonObject KRTemplatePhotoDetail::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("topleft"), KRTemplateUtility::convertArrayWithPoint(mTopleft));
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(mSize));
    dictionary.insert(QStringLiteral("angle"), KRJsonCoercion::number(mAngle));
    // These two records may be null.
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("fontInfo"), mFontInfo);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("details"), mDetails);
    dictionary.insert(QStringLiteral("frameIndex"), mFrameIndex);
    return dictionary;
}

std::shared_ptr<KRTemplatePhotoDetail> KRTemplatePhotoDetail::clone() const
{
    // This copies only the pointers; the nested records are then cloned so that changing the
    // copy's font or lines leaves the original alone.
    auto copy = std::make_shared<KRTemplatePhotoDetail>(*this);
    copy->mFontInfo = KRRecordLists::clone(mFontInfo);
    copy->mDetails = KRRecordLists::clone(mDetails);
    return copy;
}
