/*
 * Builds the category tree of one content type and turns a category into thumbnails. Roots are
 * merged first, custom categories are then hung under roots already present, and sorting comes
 * last, since neither earlier step places anything by priority. The browser part is static and
 * touches no member: it works on the category it is given, on a pool thread when started through
 * loadWithCategory().
 */
#include "KRManagePerContentsInfo.h"

#include "KRColorPalette.h"
#include "KRMergeByKey.h"
#include "KRSafeFolder.h"
#include "KRUtil.h"

#include <QThreadPool>

#include <algorithm>
#include <unordered_map>

void KRManagePerContentsInfo::addCategories(const Categories& roots)
{
    // A new root is appended as the same shared object, so later merges and sorts also change it
    // for whoever passed it in.
    KRMergeByKey::merge(
        mCategories, roots, [](const KRCategoryInfo& category) -> const auto& { return category.categoryId(); },
        [](KRCategoryInfo& kept, const KRCategoryInfo& incoming) { kept.updateCategory(incoming); });
}

void KRManagePerContentsInfo::addCustomCategories(const QList<std::shared_ptr<KRCustomCategoryInfo>>& categories)
{
    for (const auto& custom : categories) {
        auto root = std::find_if(mCategories.begin(), mCategories.end(),
                                 [&](const auto& category) { return category->categoryId() == custom->rootID(); });
        // A root merged later does not pick this category up again, so addCategories() must have
        // run for the roots before this call.
        if (root == mCategories.end())
            continue;
        QStringList subids = (*root)->subids().value_or(QStringList());
        // A custom category without an id still adds an empty text, so each child appended below
        // has its match in the ids.
        subids.append(custom->categoryId().value_or(QString()));
        (*root)->setSubids(subids);
        Categories children = (*root)->children().value_or(Categories());
        children.append(custom);
        (*root)->setChildren(children);
    }
}

bool KRManagePerContentsInfo::CategoryPrioritySort(const std::shared_ptr<KRCategoryInfo>& a,
                                                   const std::shared_ptr<KRCategoryInfo>& b)
{
    // Strictly less, as the standard sorts require: equal priorities compare false both ways, and
    // the stable sort keeps them in merge order.
    return a->priority() < b->priority();
}

void KRManagePerContentsInfo::sortCategoriesByPriority()
{
    std::stable_sort(mCategories.begin(), mCategories.end(), CategoryPrioritySort);
    for (const auto& root : mCategories) {
        if (!root->children())
            continue;
        // A copy is sorted and put back through the setter; deeper levels keep the order they
        // have.
        Categories children = *root->children();
        std::stable_sort(children.begin(), children.end(), CategoryPrioritySort);
        root->setChildren(children);
    }
}


QList<KRImageBrowserItem> KRManagePerContentsInfo::browserItemsWithCategory(const KRCategoryInfo& category)
{
    QList<KRImageBrowserItem> items;
    // A palette's objects name colours, not files: the picture comes from the name, so no path is
    // looked up and each item counts as downloaded.
    if (category.categoryType() == KRCategoryInfo::colorPalette) {
        for (const auto& object : category.objects()) {
            const QString colorName = object->fileName().value_or(QString());
            KRImageBrowserItem item = KRImageBrowserItem::initWithImage(KRColorPalette::imageWithColorName(colorName));
            item.setItemId(colorName);
            item.setIsDownloaded(true);
            items.append(item);
        }
        return items;
    }
    for (const auto& child : category.children().value_or(Categories())) {
        // The path is the parent's root for each child, so the item id is what tells the children
        // apart.
        KRImageBrowserItem item = KRImageBrowserItem::initWithPath(category.contentsRootPath().value_or(QString()));
        item.setItemId(child->categoryId());
        item.setSubtitle(child->name());
        item.setIsDirectory(true);
        items.append(item);
    }
    // Objects share a few root folders: each folder is resolved once, then a name costs one lstat.
    struct Folders
    {
        KRSafeFolder objects;
        KRSafeFolder thumbnails;
    };
    std::unordered_map<QString, Folders> foldersByRoot;
    for (const auto& object : category.objects()) {
        const QString root = object->rootPath().value_or(QString());
        // The first object of a root supplies the thumbnail folder for the rest, so objects that
        // share a root must share that folder too.
        auto folders = foldersByRoot.find(root);
        if (folders == foldersByRoot.end())
            folders = foldersByRoot.emplace(root, Folders{KRSafeFolder(root), KRSafeFolder(object->thumbnailFolder())}).first;
        const auto fileIn = [](const KRSafeFolder& folder, const std::optional<QString>& name) {
            return name ? folder.filePath(*name) : QString();
        };
        // The thumbnail when its file exists, else the object's file when it exists.
        const QString objectFile = fileIn(folders->second.objects, object->fileName());
        const QString thumbnailFile = fileIn(folders->second.thumbnails, object->thumbnail());
        const QString& path = thumbnailFile.isEmpty() ? objectFile : thumbnailFile;
        if (path.isEmpty())
            continue;
        KRImageBrowserItem item = KRImageBrowserItem::initWithPath(path, object->fileName().value_or(QString()));
        // A thumbnail alone is enough to show the item: with the object's file missing, it appears
        // but is marked as not downloaded.
        item.setIsDownloaded(!objectFile.isEmpty());
        items.append(std::move(item));
    }
    return items;
}

void KRManagePerContentsInfo::loadWithCategory(const std::shared_ptr<KRCategoryInfo>& category, const ItemsResult& result)
{
    // The result is not called in this case, so a caller must not wait for it.
    if (!category)
        return;
    // The task holds its own reference to the category, which keeps it alive until the items are
    // built; nothing here locks it against changes meanwhile.
    QThreadPool::globalInstance()->start([category, result] {
        const QList<KRImageBrowserItem> items = browserItemsWithCategory(*category);
        if (result)
            KRUtil::executeMainThread([result, items] { result(items); });
    });
}
