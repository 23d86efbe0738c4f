/*
 * Decodes the picture adjustments and the image bytes from one archived object.
 */
#include "MImageItem.h"

// The choice of image depends on whether the rawImage key is present, not on its content: when it
// is there, the image key is not read, even if the raw data is empty.
MImageItem::MImageItem(const KRArchivedCoder& coder)
    : KRDiscoraItemBase(coder)
    , mContrast(coder.decodeInt32ForKey(QStringLiteral("contrast")))
    , mBright(coder.decodeInt32ForKey(QStringLiteral("bright")))
    , mBlur(coder.decodeInt32ForKey(QStringLiteral("blur")))
    , mMonotone(coder.decodeBoolForKey(QStringLiteral("monotone")))
    , mMonotoneColor(coder.decodeColorForKey(QStringLiteral("monotoneColor")))
    , mMosaicSize(coder.decodeInt32ForKey(QStringLiteral("mosaicSize")))
    , mGamma(coder.decodeDoubleForKey(QStringLiteral("gamma")))
    , mImage(coder.containsValueForKey(QStringLiteral("rawImage")) ? coder.decodeDataForKey(QStringLiteral("rawImage"))
                                                                   : coder.decodeImageDataForKey(QStringLiteral("image")))
{
}
