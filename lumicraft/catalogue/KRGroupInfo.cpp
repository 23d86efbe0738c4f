/*
 * Reads a category group from JSON, refuses it when it is incomplete or not meant for the user's
 * country, and lists the catalogue categories it can offer. The list is worked out on each call
 * from the shared manager's current templates and the selected printer, so it follows changes to
 * either.
 */
#include "KRGroupInfo.h"

#include "KRContentsJson.h"
#include "KRContentsManager.h"
#include "KRJsonCoercion.h"
#include "KRUtil.h"
#include "WNSystemPreferenceManager.h"

std::shared_ptr<KRGroupInfo> KRGroupInfo::initWithGroupInfo(const QJsonValue& group)
{
    auto record = std::make_shared<KRGroupInfo>();
    // The country test reads the countries that setProperties has just stored, so it must come
    // after it.
    if (!group.isObject() || !record->setProperties(group.toObject()) || !record->isSupportCountry())
        return nullptr;
    return record;
}

bool KRGroupInfo::setProperties(const QJsonObject& group)
{
    const std::optional<QString> key = KRJsonCoercion::stringValue(group.value(QStringLiteral("key")));
    const std::optional<QJsonArray> names = KRJsonCoercion::arrayValue(group.value(QStringLiteral("names")));
    const std::optional<QStringList> countries = KRContentsStringList(group.value(QStringLiteral("countries")));
    const QJsonValue priority = group.value(QStringLiteral("priority"));
    const std::optional<QStringList> categories = KRContentsStringList(group.value(QStringLiteral("categories")));
    // Everything is checked before the first member is set, so a refused group leaves the record
    // unchanged. Names must hold at least one element, while empty countries or categories mean
    // "no restriction" further down.
    if (!key || !names || names->isEmpty() || !countries || !priority.isDouble() || !categories)
        return false;
    mKey = *key;
    mNames = *names;
    mCountries = *countries;
    mPriority = KRJsonCoercion::integerValue(priority);
    mCategories = *categories;
    return true;
}

QJsonObject KRGroupInfo::dictionaryRepresentation() const
{
    return {{QStringLiteral("key"), mKey},
            {QStringLiteral("names"), mNames},
            {QStringLiteral("countries"), QJsonArray::fromStringList(mCountries)},
            {QStringLiteral("priority"), mPriority},
            {QStringLiteral("categories"), QJsonArray::fromStringList(mCategories)}};
}

std::optional<QString> KRGroupInfo::displayGroupName() const
{
    return KRContentsDisplayName(mNames);
}

bool KRGroupInfo::isSupportCountry() const
{
    if (mCountries.isEmpty())
        return true;
    // When the country is not known, a group that names countries is refused. Case does not
    // matter: "jp" matches "JP".
    const std::optional<QString> country = WNSystemPreferenceManager::sharedManager().countryCode();
    return country && mCountries.contains(*country, Qt::CaseInsensitive);
}

QList<std::shared_ptr<KRCategoryInfo>> KRGroupInfo::availableCategoryList() const
{
    QList<std::shared_ptr<KRCategoryInfo>> available;
    const auto templates = KRContentsManager::sharedManager().templateContentsInfo();
    if (!templates)
        return available;
    // The result follows the order of the catalogue, not that of the group's own ids, and an id
    // the catalogue lacks is simply passed over.
    for (const auto& category : templates->categories()) {
        if (!mCategories.isEmpty() && !mCategories.contains(category->categoryId().value_or(QString())))
            continue;
        if (category->isSelectedPrinterSupportFunction() && category->isSelectedPrinterSupportPapers())
            available.append(category);
    }
    return available;
}
