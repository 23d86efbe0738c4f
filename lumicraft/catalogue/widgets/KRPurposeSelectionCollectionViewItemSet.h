#pragma once

#include "KRCollectionViewItemSet.h"

#include <QImage>

#include <memory>

class KRCategoryInfo;

// The record behind one small purpose item: thumbnail = the category icon, title = its name,
// and the category's sample picture.
class KRPurposeSelectionCollectionViewItemSet : public KRBaseCollectionViewItemSet
{
public:
    QImage sampleImage;
    std::shared_ptr<KRCategoryInfo> categoryInfo;
};
