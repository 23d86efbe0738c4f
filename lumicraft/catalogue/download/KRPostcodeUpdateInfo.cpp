/*
 * Extends a directory entry with a table format version and leaves the shared keys to the base.
 * Both factories end in initWithDictionary(), so server and local records pass the same tests.
 */
#include "KRPostcodeUpdateInfo.h"

#include "KRFileUtils.h"
#include "KRJsonCoercion.h"

std::shared_ptr<KRPostcodeUpdateInfo> KRPostcodeUpdateInfo::initWithJsonContentsOfURL(const QUrl& url)
{
    const std::optional<QJsonValue> contents = KRFileUtils::loadJsonContentsOfURL(url);
    return contents ? initWithDictionary(*contents) : nullptr;
}

std::shared_ptr<KRPostcodeUpdateInfo> KRPostcodeUpdateInfo::initWithDictionary(const QJsonValue& dictionary)
{
    const QJsonValue formatVersion = dictionary.toObject().value(QStringLiteral("formatVersion"));
    std::shared_ptr<KRPostcodeUpdateInfo> record(new KRPostcodeUpdateInfo);
    // Only the presence of a numeric format version is required here; whether that format can be
    // read is for the caller to decide.
    if (!dictionary.isObject() || !formatVersion.isDouble() || !record->setProperties(dictionary.toObject()))
        return nullptr;
    record->mFormatVersion = KRJsonCoercion::integerValue(formatVersion);
    return record;
}

QJsonObject KRPostcodeUpdateInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary = KRTemplateDirectoryInfo::dictionaryRepresentation();
    dictionary.insert(QStringLiteral("formatVersion"), mFormatVersion);
    return dictionary;
}
