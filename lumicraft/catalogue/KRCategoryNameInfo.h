#pragma once

#include "KRBaseContentsInfo.h"

#include <QString>

#include <optional>

// One display name of a category: a language code ("EN", "JA", compared without regard to case)
// and the name in that language.
class KRCategoryNameInfo : public KRBaseContentsInfo
{
public:
    KRCategoryNameInfo() = default;
    KRCategoryNameInfo(const QString& lang, const QString& name)
        : mLang(lang)
        , mName(name)
    {
    }

    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;

    const std::optional<QString>& lang() const { return mLang; }
    void setLang(const std::optional<QString>& lang) { mLang = lang; }
    const std::optional<QString>& name() const { return mName; }
    void setName(const std::optional<QString>& name) { mName = name; }

private:
    std::optional<QString> mLang;
    std::optional<QString> mName;
};
