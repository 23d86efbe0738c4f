/*
 * Reads the category group file into a record and turns the record back into JSON. The static
 * makers return a record only when loading succeeded, so their callers test for null.
 */
#include "KRCategoryGroupInfo.h"

#include "KRFileUtils.h"
#include "KRJsonCoercion.h"

#include <QJsonArray>

std::shared_ptr<KRCategoryGroupInfo> KRCategoryGroupInfo::initWithJsonPath(const QString& path)
{
    return initWithJsonUrl(QUrl::fromLocalFile(path));
}

std::shared_ptr<KRCategoryGroupInfo> KRCategoryGroupInfo::initWithJsonUrl(const QUrl& url)
{
    auto record = std::make_shared<KRCategoryGroupInfo>();
    return record->loadGroupInfoWithUrl(url) ? record : nullptr;
}

// Everything is checked before a member is assigned, so a failed load leaves the earlier contents
// in place. Both versions must be JSON numbers: 3 is accepted, the text "3" fails the load.
bool KRCategoryGroupInfo::loadGroupInfoWithUrl(const QUrl& url)
{
    const std::optional<QJsonValue> contents = KRFileUtils::loadJsonContentsOfURL(url);
    if (!contents || !contents->isObject())
        return false;
    const QJsonObject dictionary = contents->toObject();
    const QJsonValue formatVersion = dictionary.value(QStringLiteral("formatVersion"));
    const QJsonValue version = dictionary.value(QStringLiteral("version"));
    const std::optional<QJsonArray> groups = KRJsonCoercion::arrayValue(dictionary.value(QStringLiteral("categoryGroups")));
    if (!formatVersion.isDouble() || !version.isDouble() || !groups)
        return false;
    mFormatVersion = KRJsonCoercion::integerValue(formatVersion);
    mVersion = KRJsonCoercion::integerValue(version);
    mCategoryGroups.clear();
    for (const QJsonValue& element : *groups) {
        // An element that yields no group is skipped without failing the load, so the list may end
        // up shorter than the file's, or empty.
        if (auto group = KRGroupInfo::initWithGroupInfo(element))
            mCategoryGroups.append(group);
    }
    return true;
}

QJsonObject KRCategoryGroupInfo::dictionaryRepresentation() const
{
    QJsonArray groups;
    for (const auto& group : mCategoryGroups)
        groups.append(group->dictionaryRepresentation());
    return {{QStringLiteral("formatVersion"), mFormatVersion},
            {QStringLiteral("version"), mVersion},
            {QStringLiteral("categoryGroups"), groups}};
}
