/*
 * Builds stamp and background categories by listing folders, both through categoriesInFolder().
 * Nothing is cached: each call reads the disk again and makes new objects, so changes to the
 * folders show in the next call.
 */
#include "FolderInspectorCatalogue.h"

#include "KRCategoryInfo.h"
#include "KRContentsObjectInfo.h"

#include <QDir>

FolderInspectorCatalogue::FolderInspectorCatalogue(const QString& stampFolder, const QString& backgroundFolder)
    : mStampFolder(stampFolder)
    , mBackgroundFolder(backgroundFolder)
{
}

KRCategoryInfoList FolderInspectorCatalogue::stampCategories()
{
    return categoriesInFolder(mStampFolder);
}

KRCategoryInfoList FolderInspectorCatalogue::backgroundCategories()
{
    return categoriesInFolder(mBackgroundFolder);
}

KRCategoryInfoList FolderInspectorCatalogue::categoriesInFolder(const QString& folder)
{
    KRCategoryInfoList categories;
    const QDir root(folder);
    // Sorting by name keeps the order the same from run to run. A folder that does not exist lists
    // nothing and gives no categories.
    for (const QFileInfo& sub : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        auto category = std::make_shared<KRCategoryInfo>(sub.fileName());
        category->setName(sub.fileName());
        category->setContentsRootPath(sub.absoluteFilePath());
        QList<std::shared_ptr<KRContentsObjectInfo>> objects;
        for (const QString& file : QDir(sub.absoluteFilePath()).entryList(QDir::Files, QDir::Name)) {
            auto object = std::make_shared<KRContentsObjectInfo>();
            object->setRootPath(sub.absoluteFilePath());
            object->setFileName(file);
            objects.append(object);
        }
        // Set even when the list is empty, so a sub-folder without files still makes a category.
        category->setObjects(objects);
        categories.append(category);
    }
    return categories;
}
