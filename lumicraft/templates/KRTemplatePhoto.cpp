/*
 * Converts a placed photo to and from JSON and copies it. Reading and writing use the same keys
 * and let the base class handle its part first, so a new field has to be added on both sides. The
 * management identifier is in neither, so whoever loads a photo must assign one.
 */
#include "KRTemplatePhoto.h"

#include "KRIdentifier.h"
#include "KRJsonCoercion.h"
#include "KRRecordLists.h"
#include "KRTemplateUtility.h"

// A new photo starts with both settings records in place; reading replaces them with whatever the
// dictionary yields.
KRTemplatePhoto::KRTemplatePhoto()
    : mVivoraInfo(std::make_shared<KRVivoraInfo>())
    , mEffectInfo(std::make_shared<KREffectInfo>())
{
}

void KRTemplatePhoto::parseInfoDictionary(const QJsonObject& dictionary)
{
    KRTemplateObjectBase::parseInfoDictionary(dictionary);
    mImageName = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("imageName")));
    mImagePath = KRJsonCoercion::stringValue(dictionary.value(QStringLiteral("imagePath")));
    mOriginalSize = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("originalsize")));
    const QJsonValue crop = dictionary.value(QStringLiteral("crop"));
    // Without a crop object the present crop stays, whereas the other fields are assigned even
    // when their key is absent.
    if (crop.isObject()) {
        mCrop.type = KRJsonCoercion::integerValue(crop.toObject().value(QStringLiteral("type")));
        mCrop.rect = KRTemplateUtility::convertRectWithArray(crop.toObject().value(QStringLiteral("rect")));
    }
    mVivoraInfo = KRVivoraInfo::initWithDictionary(dictionary.value(QStringLiteral("vivoraInfo")));
    mEffectInfo = initWithDictionary<KREffectInfo>(dictionary.value(QStringLiteral("effectInfo")));
    mFrameIndex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("frameIndex")));
    mZindex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("zindex")));
    mWorkSpaceNumber = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("workSpaceNumber")));
}

QJsonObject KRTemplatePhoto::dictionaryRepresentation() const
{
    QJsonObject dictionary = KRTemplateObjectBase::dictionaryRepresentation();
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("imageName"), mImageName);
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("imagePath"), mImagePath);
    dictionary.insert(QStringLiteral("originalsize"), KRTemplateUtility::convertArrayWithSize(mOriginalSize));
    dictionary.insert(QStringLiteral("crop"),
                      QJsonObject{{QStringLiteral("type"), mCrop.type},
                                  {QStringLiteral("rect"), KRTemplateUtility::convertArrayWithRect(mCrop.rect)}});
    // A missing record leaves its key out instead of writing an empty object.
    if (mVivoraInfo)
        dictionary.insert(QStringLiteral("vivoraInfo"), mVivoraInfo->dictionaryRepresentation());
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("effectInfo"), mEffectInfo);
    dictionary.insert(QStringLiteral("frameIndex"), mFrameIndex);
    dictionary.insert(QStringLiteral("zindex"), mZindex);
    dictionary.insert(QStringLiteral("workSpaceNumber"), mWorkSpaceNumber);
    return dictionary;
}

std::shared_ptr<KRTemplatePhoto> KRTemplatePhoto::clone() const
{
    // The copy constructor copies only the pointers, so both records are shared until the next two
    // lines replace them. Without those, editing the copy would change the original's settings.
    auto copy = std::make_shared<KRTemplatePhoto>(*this);
    copy->mVivoraInfo = KRRecordLists::clone(mVivoraInfo);
    copy->mEffectInfo = KRRecordLists::clone(mEffectInfo);
    // The identifier keys the image cache, so the copy must not keep the original's.
    copy->mManageID = KRIdentifier::newUUIDString();
    return copy;
}
