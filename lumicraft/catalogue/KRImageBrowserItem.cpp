/*
 * Builds browser items for files and for images in memory; an image item has no path, so a drawn
 * number becomes its identifier.
 */
#include "KRImageBrowserItem.h"

#include <QRandomGenerator>

KRImageBrowserItem KRImageBrowserItem::initWithPath(const QString& path)
{
    KRImageBrowserItem item;
    item.mPath = path;
    return item;
}

KRImageBrowserItem KRImageBrowserItem::initWithPath(const QString& path, const QString& itemId)
{
    KRImageBrowserItem item = initWithPath(path);
    item.mItemId = itemId;
    return item;
}

KRImageBrowserItem KRImageBrowserItem::initWithImage(const QImage& image)
{
    KRImageBrowserItem item;
    item.mKind = Kind::image;
    item.mImage = image;
    item.mImageID = QString::number(genRandom(1000000, 9999999));
    return item;
}

quint32 KRImageBrowserItem::genRandom(quint32 low, quint32 high)
{
    quint32 value = 0;
    do {
        // The remainder is at most high - 1, so 9999999 itself is not drawn; low must be below
        // high, or the loop never ends.
        value = QRandomGenerator::global()->generate() % high;
    } while (value < low);
    return value;
}
