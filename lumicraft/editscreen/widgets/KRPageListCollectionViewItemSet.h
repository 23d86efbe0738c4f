#pragma once

#include "KRCollectionViewItemSet.h"

#include <QImage>

// One spread of the page list: the left and right pages' thumbnails and numbers (from 1; 0 for no
// page on that side) and which side is selected.
class KRPageListCollectionViewItemSet : public KRBaseCollectionViewItemSet
{
public:
    QImage leftPageThumbnail;
    QImage rightPageThumbnail;
    quint64 leftPageNumber = 0;
    quint64 rightPageNumber = 0;
    bool leftPageSelect = false;
    bool rightPageSelect = false;

    bool hasLeftPage() const { return leftPageNumber != 0; }
    bool hasRightPage() const { return rightPageNumber != 0; }
    // A side is selected only where the spread has a page.
    void setLeftPageSelect(bool select) { leftPageSelect = select && hasLeftPage(); }
    void setRightPageSelect(bool select) { rightPageSelect = select && hasRightPage(); }
};
