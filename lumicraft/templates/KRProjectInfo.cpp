/*
 * Converts the project record to and from JSON and copies it. The format and edit records do their
 * own conversion, while this class picks the keys and leaves out whatever is absent.
 */
#include "KRProjectInfo.h"

#include "KRJsonCoercion.h"

KRProjectInfo::KRProjectInfo()
    : mEditInfo(std::make_shared<KREditInfo>())
{
}

std::shared_ptr<KRProjectInfo> KRProjectInfo::initWithDictionary(const QJsonValue& dictionary)
{
    if (!dictionary.isObject())
        return nullptr;
    const QJsonObject object = dictionary.toObject();
    auto record = std::make_shared<KRProjectInfo>();
    record->mAppVersion = KRJsonCoercion::stringValue(object.value(QStringLiteral("appVersion")));
    record->mFormatInfo = KRFormatInfo::initWithDictionary(object.value(QStringLiteral("savePhotoFormat")));
    // Whatever this gives replaces the empty edit record made by the constructor.
    record->mEditInfo = KREditInfo::initWithDictionary(object.value(QStringLiteral("editInfo")));
    return record;
}

QJsonObject KRProjectInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    KRJsonCoercion::insertIfPresent(dictionary, QStringLiteral("appVersion"), mAppVersion);
    if (mFormatInfo)
        dictionary.insert(QStringLiteral("savePhotoFormat"), mFormatInfo->dictionaryRepresentation());
    if (mEditInfo)
        dictionary.insert(QStringLiteral("editInfo"), mEditInfo->dictionaryRepresentation());
    return dictionary;
}

std::shared_ptr<KRProjectInfo> KRProjectInfo::clone() const
{
    auto copy = std::make_shared<KRProjectInfo>();
    copy->mAppVersion = mAppVersion;
    // The nested records are cloned because copying the pointers would let a change in one project
    // show in the other.
    copy->mFormatInfo = mFormatInfo ? mFormatInfo->clone() : nullptr;
    copy->mEditInfo = mEditInfo ? mEditInfo->clone() : nullptr;
    return copy;
}

void KRProjectInfo::resetInfo()
{
    // The application version is left as it was; only the two nested records start over.
    mFormatInfo = nullptr;
    mEditInfo = std::make_shared<KREditInfo>();
}
