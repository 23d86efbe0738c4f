#pragma once

#include "KRCollectionViewItemSet.h"

class KRDesignSelectionCollectionViewItemDelegate;

// The record behind one design thumbnail: objectInfo holds the KRContentsObjectInfo, title is
// empty; a custom design offers its edit and delete buttons to delegateObject (not owned).
class KRDesignSelectionCollectionViewItemSet : public KRCollectionViewImageItemSet
{
public:
    bool isCustomContents = true;
    KRDesignSelectionCollectionViewItemDelegate* delegateObject = nullptr;
};
