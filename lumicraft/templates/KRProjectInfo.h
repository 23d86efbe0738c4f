#pragma once

#include "KREditInfo.h"
#include "KRFormatInfo.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <memory>
#include <optional>

// The project information of an open design, stored as "projectinfo.json": the application version
// that saved it, whether its photo files are included, and the ID-card edit mode.
class KRProjectInfo
{
public:
    KRProjectInfo();

    // A record for any dictionary, an empty one included; none when the value is not an object.
    static std::shared_ptr<KRProjectInfo> initWithDictionary(const QJsonValue& dictionary);
    QJsonObject dictionaryRepresentation() const;
    std::shared_ptr<KRProjectInfo> clone() const;

    // No format record and an empty edit record, as for a new design.
    void resetInfo();

    const std::optional<QString>& appVersion() const { return mAppVersion; }
    void setAppVersion(const std::optional<QString>& appVersion) { mAppVersion = appVersion; }
    const std::shared_ptr<KRFormatInfo>& formatInfo() const { return mFormatInfo; }
    void setFormatInfo(const std::shared_ptr<KRFormatInfo>& formatInfo) { mFormatInfo = formatInfo; }
    const std::shared_ptr<KREditInfo>& editInfo() const { return mEditInfo; }
    void setEditInfo(const std::shared_ptr<KREditInfo>& editInfo) { mEditInfo = editInfo; }

private:
    std::optional<QString> mAppVersion;
    std::shared_ptr<KRFormatInfo> mFormatInfo;
    std::shared_ptr<KREditInfo> mEditInfo;
};
