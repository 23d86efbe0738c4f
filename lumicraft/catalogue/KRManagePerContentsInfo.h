#pragma once

#include "KRCategoryInfo.h"
#include "KRCustomCategoryInfo.h"
#include "KRImageBrowserItem.h"

#include <QList>

#include <functional>
#include <memory>

// The catalogue of one content type: the root categories of every folder merged by id into one
// tree sorted by priority, with the user's custom categories hung under their roots.
class KRManagePerContentsInfo
{
public:
    using Categories = QList<std::shared_ptr<KRCategoryInfo>>;
    using ItemsResult = std::function<void(const QList<KRImageBrowserItem>& items)>;

    // Merges the root categories of one folder: a known id is updated in place, a new one appended.
    void addCategories(const Categories& roots);
    // Appends each custom category to the children of its root; one without a root is not shown.
    void addCustomCategories(const QList<std::shared_ptr<KRCustomCategoryInfo>>& categories);
    // Stable sort of the roots, then of each root's children, by ascending priority.
    void sortCategoriesByPriority();

    // Builds the browser items of the category off the main thread and hands them to the result
    // on the main thread: its children as folder items, then its objects that have a picture.
    static void loadWithCategory(const std::shared_ptr<KRCategoryInfo>& category, const ItemsResult& result);
    // The items themselves, on the calling thread.
    static QList<KRImageBrowserItem> browserItemsWithCategory(const KRCategoryInfo& category);

    const Categories& categories() const { return mCategories; }
    void setCategories(const Categories& categories) { mCategories = categories; }

    // The comparison of the sort: true when a comes before b.
    static bool CategoryPrioritySort(const std::shared_ptr<KRCategoryInfo>& a, const std::shared_ptr<KRCategoryInfo>& b);

private:
    Categories mCategories;
};
