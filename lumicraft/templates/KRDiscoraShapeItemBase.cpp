/*
 * Reads the colours, line width and gradation of a shape item once its base classes have read
 * their keys.
 */
#include "KRDiscoraShapeItemBase.h"

#include "MGradationSpec.h"

KRDiscoraShapeItemBase::KRDiscoraShapeItemBase(const KRArchivedCoder& coder)
    : KRDiscoraItemBase(coder)
    , mLineColor(coder.decodeColorForKey(QStringLiteral("lineColor")))
    , mPaintColor(coder.decodeColorForKey(QStringLiteral("paintColor")))
    , mLineWidth(coder.decodeFloatForKey(QStringLiteral("lineWidth")))
    , mUseGradation(coder.decodeBoolForKey(QStringLiteral("useGradation")))
{
    // An object that does not decode to a gradation leaves the pointer null, just as a missing key
    // does.
    if (const auto gradation = coder.decodeObjectForKey(QStringLiteral("gradation")))
        mGradation = std::dynamic_pointer_cast<MGradationSpec>(objectWithArchivedObject(*gradation));
}
