/*
 * Reads both end points after the shape base has decoded its part.
 */
#include "MLineItem.h"

MLineItem::MLineItem(const KRArchivedCoder& coder)
    : KRDiscoraShapeItemBase(coder)
    , mStartPoint(coder.decodePointForKey(QStringLiteral("startPoint")))
    , mEndPoint(coder.decodePointForKey(QStringLiteral("endPoint")))
{
}
