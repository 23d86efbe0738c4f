#pragma once

#include "KRInspectorCatalogue.h"

#include <QString>

// A catalogue read from fixture folders: each sub-folder of the stamp or background folder is one
// category (its name the id and the shown name, in name order), each file in it one item.
class FolderInspectorCatalogue : public KRInspectorCatalogue
{
public:
    FolderInspectorCatalogue(const QString& stampFolder, const QString& backgroundFolder);

    KRCategoryInfoList stampCategories() override;
    KRCategoryInfoList backgroundCategories() override;

    // The categories of one folder.
    static KRCategoryInfoList categoriesInFolder(const QString& folder);

private:
    QString mStampFolder;
    QString mBackgroundFolder;
};
