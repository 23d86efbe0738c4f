#pragma once

#include <QImage>
#include <QString>
#include <QVariant>

#include <memory>

// The content record of one item of a collection view: its thumbnail, title (also the tooltip of
// image items), whether it is enabled, and the model object it stands for (a catalogue record, a
// category group, a page, a colour); the kit reads none of that object's fields.
class KRBaseCollectionViewItemSet
{
public:
    virtual ~KRBaseCollectionViewItemSet() = default;

    QImage thumbnail;
    QString title;
    bool enable = true;
    QVariant objectInfo;
};

// An image item's record; isDownloaded false shows the not-downloaded badge.
class KRCollectionViewImageItemSet : public KRBaseCollectionViewItemSet
{
public:
    bool isDownloaded = true;
};

using KRCollectionViewItemSets = QList<std::shared_ptr<KRBaseCollectionViewItemSet>>;
