/*
 * Reads the three background values after MImageItem has taken the picture from the same coder.
 */
#include "MBackgroundSpec.h"

MBackgroundSpec::MBackgroundSpec(const KRArchivedCoder& coder)
    : MImageItem(coder)
    , mClipRect(coder.decodeRectForKey(QStringLiteral("clipRect")))
    , mInnerBlur(coder.decodeInt32ForKey(QStringLiteral("innerBlur")))
    , mExpansion(coder.decodeFloatForKey(QStringLiteral("expansion")))
{
}
