#pragma once

#include "KRTemplateDirectoryInfo.h"

#include <QUrl>

#include <memory>

// The content server's postcode-table record ("updatepostcode.json") or its local copy: a directory
// entry whose folder holds "PostcodeData.zip", with the format version of the table (this
// application reads 1).
class KRPostcodeUpdateInfo : public KRTemplateDirectoryInfo
{
public:
    static constexpr qint64 readableFormatVersion = 1;

    // Reads the record from a file or http(s) URL; none when it cannot be read or a required key
    // ("formatVersion", "version", "directory", "size", non-empty "names") is missing.
    static std::shared_ptr<KRPostcodeUpdateInfo> initWithJsonContentsOfURL(const QUrl& url);
    static std::shared_ptr<KRPostcodeUpdateInfo> initWithDictionary(const QJsonValue& dictionary);

    // The entry's form plus "formatVersion".
    QJsonObject dictionaryRepresentation() const override;

    qint64 formatVersion() const { return mFormatVersion; }

private:
    KRPostcodeUpdateInfo() = default;

    qint64 mFormatVersion = 0;
};
