/*
 * Reads the update list from JSON, edits it in memory and turns it back into JSON. Both loaders
 * end in setProperties, which checks the outer shape before it changes the object. An entry is
 * known by its directory, so updating one replaces the entry held for it.
 */
#include "KRTemplateUpdateInfo.h"

#include "KRJsonCoercion.h"

std::shared_ptr<KRTemplateUpdateInfo> KRTemplateUpdateInfo::initWithJsonContentsOfURL(const QUrl& url, KRFileUtils::Error* error)
{
    const std::optional<QJsonValue> contents = KRFileUtils::loadJsonContentsOfURL(url, error);
    if (!contents)
        return nullptr;
    auto list = std::make_shared<KRTemplateUpdateInfo>();
    if (!list->setProperties(*contents)) {
        if (error)
            *error = {QStringLiteral("json"), -1, QStringLiteral("The update list lacks its version or directories.")};
        return nullptr;
    }
    return list;
}

std::shared_ptr<KRTemplateUpdateInfo> KRTemplateUpdateInfo::initWithJsonContentsOfFile(const QString& path, KRFileUtils::Error* error)
{
    return initWithJsonContentsOfURL(QUrl::fromLocalFile(path), error);
}

bool KRTemplateUpdateInfo::setProperties(const QJsonValue& dictionary)
{
    const QJsonValue version = dictionary.toObject().value(QStringLiteral("version"));
    const std::optional<QJsonArray> directories
        = KRJsonCoercion::arrayValue(dictionary.toObject().value(QStringLiteral("directories")));
    // A value that is not an object gave an empty one in the look-ups above. Returning before the
    // first assignment leaves the present version and entries untouched on failure.
    if (!dictionary.isObject() || !version.isDouble() || !directories)
        return false;
    mVersion = KRJsonCoercion::integerValue(version);
    mDirectories.clear();
    // Unreadable entries come back null and are skipped, so the list holds no null pointers and
    // the other methods need not test for them.
    for (const QJsonValue& element : *directories)
        if (auto entry = KRTemplateDirectoryInfo::initWithDirectoryInfo(element))
            mDirectories.append(entry);
    return true;
}

void KRTemplateUpdateInfo::updateDirectoryWithDirectoryInfo(const std::shared_ptr<KRTemplateDirectoryInfo>& entry, bool isDelete)
{
    if (!entry)
        return;
    const auto same = std::find_if(mDirectories.begin(), mDirectories.end(),
                                   [&](const auto& held) { return held->directory() == entry->directory(); });
    // The replacement goes to the end rather than into the old place: updating B in A, B, C gives
    // A, C, B.
    if (same != mDirectories.end())
        mDirectories.erase(same);
    if (!isDelete)
        mDirectories.append(entry);
}

QJsonObject KRTemplateUpdateInfo::dictionaryRepresentation() const
{
    QJsonArray directories;
    for (const auto& entry : mDirectories)
        directories.append(entry->dictionaryRepresentation());
    return {{QStringLiteral("version"), mVersion}, {QStringLiteral("directories"), directories}};
}
