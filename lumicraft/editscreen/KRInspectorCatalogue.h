#pragma once

#include <QList>

#include <memory>

class KRCategoryInfo;
using KRCategoryInfoList = QList<std::shared_ptr<KRCategoryInfo>>;

// The catalogue as the stamp and background inspectors see it: the stamp categories and the
// background categories, each in catalogue order, each holding its items. The program installs
// the loaded catalogue (KRContentsInspectorCatalogue); without one there are no categories.
// Main thread only.
class KRInspectorCatalogue
{
public:
    virtual ~KRInspectorCatalogue() = default;

    static KRInspectorCatalogue& shared();
    static void install(std::shared_ptr<KRInspectorCatalogue> catalogue);

    virtual KRCategoryInfoList stampCategories() = 0;
    virtual KRCategoryInfoList backgroundCategories() = 0;
};
