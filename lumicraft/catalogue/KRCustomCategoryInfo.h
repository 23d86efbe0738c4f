#pragma once

#include "KRCategoryInfo.h"

// A category of the user's own templates, shown under the root category "rootID".
class KRCustomCategoryInfo : public KRCategoryInfo
{
public:
    KRCustomCategoryInfo() = default;
    KRCustomCategoryInfo(const QString& categoryId, const QString& rootID)
        : KRCategoryInfo(categoryId)
        , mRootID(rootID)
    {
    }

    void parseInfoDictionary(const QJsonObject& dictionary, const QString& rootPath) override;
    QJsonObject dictionaryRepresentation() const override;
    // The base display name when there are names, else the localised "customtemplate_title".
    std::optional<QString> name() const override;

    const std::optional<QString>& rootID() const { return mRootID; }
    void setRootID(const std::optional<QString>& rootID) { mRootID = rootID; }

private:
    std::optional<QString> mRootID;
};
