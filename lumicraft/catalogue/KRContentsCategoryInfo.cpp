/*
 * Loads the category list of one folder from its "_info.json" and turns it back into JSON. Loading
 * splits the array in two: elements that initWithDictionary accepts become categories, and the
 * rest are kept raw. Writing joins both lists again, so refused entries are not lost.
 */
#include "KRContentsCategoryInfo.h"

#include "KRFileUtils.h"
#include "KRJsonCoercion.h"

#include <QJsonArray>
#include <QUrl>

template<class Category>
bool KRContentsFolderInfo<Category>::loadWithRootPath(const QString& rootPath)
{
    const std::optional<QJsonValue> contents
        = KRFileUtils::loadJsonContentsOfURL(QUrl::fromLocalFile(rootPath + QStringLiteral("/_info.json")));
    if (!contents || !contents->isObject())
        return false;
    const QJsonObject dictionary = contents->toObject();
    mVersion = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("version")));
    if (mVersion != supportedVersion)
        return false;
    // Cleared only after the file and version checks, so a refused file leaves the earlier
    // categories in place.
    mCategories.clear();
    mUnreadCategories = QJsonArray();
    for (const QJsonValue& element : dictionary.value(QStringLiteral("categories")).toArray()) {
        auto category = KRCategoryInfo::initWithDictionary<Category>(element, rootPath);
        if (!category) {
            mUnreadCategories.append(element);
            continue;
        }
        if constexpr (std::is_same_v<Category, KRCustomCategoryInfo>) {
            for (const auto& object : category->objects())
                object->setContentsType(KRContentsObjectInfo::custom);
        }
        mCategories.append(category);
    }
    return true;
}

template<class Category>
QJsonObject KRContentsFolderInfo<Category>::dictionaryRepresentation() const
{
    QJsonArray categories;
    for (const auto& category : mCategories)
        categories.append(category->dictionaryRepresentation());
    // With A, B, C in the file and B refused, the array written is A, C, B.
    for (const QJsonValue& unread : mUnreadCategories)
        categories.append(unread);
    return {{QStringLiteral("version"), mVersion}, {QStringLiteral("categories"), categories}};
}

// The member bodies live in this source file, so other sources can link only against the two types
// instantiated here.
template class KRContentsFolderInfo<KRCategoryInfo>;
template class KRContentsFolderInfo<KRCustomCategoryInfo>;
