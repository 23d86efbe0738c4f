#pragma once

#include "KRCategoryInfo.h"
#include "KRCustomCategoryInfo.h"

#include <QJsonArray>
#include <QList>
#include <QString>

#include <memory>

// The "_info.json" (version 3) of one content-type folder, or of the custom-template folder, with
// the categories it lists for the user's country.
template<class Category>
class KRContentsFolderInfo : public KRBaseContentsInfo
{
public:
    static constexpr qint64 supportedVersion = 3;

    // None when the folder's "_info.json" is missing, unreadable or not of version 3.
    static std::shared_ptr<KRContentsFolderInfo> initWithRootPath(const QString& rootPath)
    {
        auto record = std::make_shared<KRContentsFolderInfo>();
        return record->loadWithRootPath(rootPath) ? record : nullptr;
    }
    bool loadWithRootPath(const QString& rootPath);
    // {"version", "categories"}, the form written for the custom folder. Categories that did not
    // read (of another country, malformed) follow the read ones as they stood in the file.
    QJsonObject dictionaryRepresentation() const override;

    qint64 version() const { return mVersion; }
    void setVersion(qint64 version) { mVersion = version; }
    const QList<std::shared_ptr<Category>>& categories() const { return mCategories; }
    void setCategories(const QList<std::shared_ptr<Category>>& categories) { mCategories = categories; }

private:
    qint64 mVersion = supportedVersion;
    QList<std::shared_ptr<Category>> mCategories;
    QJsonArray mUnreadCategories;
};

using KRContentsCategoryInfo = KRContentsFolderInfo<KRCategoryInfo>;
// The custom folder's objects are of contents type 2.
using KRCustomContentsCategoryInfo = KRContentsFolderInfo<KRCustomCategoryInfo>;

extern template class KRContentsFolderInfo<KRCategoryInfo>;
extern template class KRContentsFolderInfo<KRCustomCategoryInfo>;
