#pragma once

#include "KRGroupInfo.h"

#include <QList>
#include <QUrl>

#include <memory>

// The file "_categoryGroupInfo.json": its format version, its edition and the groups served in the
// user's country, in file order.
class KRCategoryGroupInfo
{
public:
    static std::shared_ptr<KRCategoryGroupInfo> initWithJsonPath(const QString& path);
    // A local file's URL; none when it does not read.
    static std::shared_ptr<KRCategoryGroupInfo> initWithJsonUrl(const QUrl& url);
    bool loadGroupInfoWithUrl(const QUrl& url);
    QJsonObject dictionaryRepresentation() const;

    qint64 formatVersion() const { return mFormatVersion; }
    void setFormatVersion(qint64 version) { mFormatVersion = version; }
    qint64 version() const { return mVersion; }
    void setVersion(qint64 version) { mVersion = version; }
    const QList<std::shared_ptr<KRGroupInfo>>& categoryGroups() const { return mCategoryGroups; }
    void setCategoryGroups(const QList<std::shared_ptr<KRGroupInfo>>& groups) { mCategoryGroups = groups; }

private:
    qint64 mFormatVersion = 0;
    qint64 mVersion = 0;
    QList<std::shared_ptr<KRGroupInfo>> mCategoryGroups;
};
