#pragma once

#include "KRFileUtils.h"
#include "KRTemplateDirectoryInfo.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <memory>

// The update list "updateinfo.json", on the content server and as the local copy in
// DesignTemplate: its format version (this application reads 7) and its content directories in
// file order.
class KRTemplateUpdateInfo
{
public:
    static constexpr qint64 readableVersion = 7;

    // An empty list of the readable version.
    KRTemplateUpdateInfo() = default;

    // Reads the list from a file or http(s) URL; none, with the reason, when it cannot be read
    // (domain "com.varnel.error.filenotexists", code -1), is not JSON (the parser's error), or lacks
    // "version" or "directories".
    static std::shared_ptr<KRTemplateUpdateInfo> initWithJsonContentsOfURL(const QUrl& url, KRFileUtils::Error* error = nullptr);
    static std::shared_ptr<KRTemplateUpdateInfo> initWithJsonContentsOfFile(const QString& path, KRFileUtils::Error* error = nullptr);
    // Takes "version" and "directories" (entries that cannot be read are left out); false when
    // either is missing.
    bool setProperties(const QJsonValue& dictionary);

    // Removes the entry of the same directory; unless isDelete, appends the given entry at the end.
    void updateDirectoryWithDirectoryInfo(const std::shared_ptr<KRTemplateDirectoryInfo>& entry, bool isDelete);
    QJsonObject dictionaryRepresentation() const;

    qint64 version() const { return mVersion; }
    void setVersion(qint64 version) { mVersion = version; }
    const QList<std::shared_ptr<KRTemplateDirectoryInfo>>& directories() const { return mDirectories; }

private:
    qint64 mVersion = readableVersion;
    QList<std::shared_ptr<KRTemplateDirectoryInfo>> mDirectories;
};
