#pragma once

#include "KRCategoryInfo.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <memory>
#include <optional>

// One category group of the purpose page: its name, the countries it is shown in and the root
// template categories (purposes) it offers.
class KRGroupInfo
{
public:
    // None when a required key is missing, "names" is empty or the user's country is not served.
    static std::shared_ptr<KRGroupInfo> initWithGroupInfo(const QJsonValue& group);
    bool setProperties(const QJsonObject& group);
    QJsonObject dictionaryRepresentation() const;

    // The name in the application's language, else the last English one, else none.
    std::optional<QString> displayGroupName() const;
    bool isSupportCountry() const;
    // The catalogue's root template categories, in catalogue order, that the selected printer
    // supports and the group lists (all of them when the list is empty).
    QList<std::shared_ptr<KRCategoryInfo>> availableCategoryList() const;
    bool isSelectedPrinterSupportGroup() const { return !availableCategoryList().isEmpty(); }

    const QString& key() const { return mKey; }
    void setKey(const QString& key) { mKey = key; }
    const QJsonArray& names() const { return mNames; }
    void setNames(const QJsonArray& names) { mNames = names; }
    const QStringList& countries() const { return mCountries; }
    void setCountries(const QStringList& countries) { mCountries = countries; }
    qint64 priority() const { return mPriority; }
    void setPriority(qint64 priority) { mPriority = priority; }
    const QStringList& categories() const { return mCategories; }
    void setCategories(const QStringList& categories) { mCategories = categories; }

private:
    QString mKey;
    QJsonArray mNames;
    QStringList mCountries;
    qint64 mPriority = 0;
    QStringList mCategories;
};
