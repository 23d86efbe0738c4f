/*
 * Reads a label's geometry, its items and its optional background from the archive.
 */
#include "MLabelSpec.h"

#include "MBackgroundSpec.h"

MLabelSpec::MLabelSpec(const KRArchivedCoder& coder)
    : KRDiscoraObjectBase(coder)
    , mLabelRect(coder.decodeRectForKey(QStringLiteral("labelRect")))
    , mLabelType(coder.decodeInt32ForKey(QStringLiteral("labelType")))
    , mInnerDiameter(coder.decodeFloatForKey(QStringLiteral("innerDiameter")))
    , mOuterDiameter(coder.decodeFloatForKey(QStringLiteral("outerDiameter")))
    , mObjectList(discoraObjectsOfClass<KRDiscoraItemBase>(coder.decodeObjectsForKey(QStringLiteral("objectList"))))
{
    // The background stays null when the key gives no object, and also when the rebuilt object is
    // not an MBackgroundSpec, since the cast then yields null.
    if (const auto background = coder.decodeObjectForKey(QStringLiteral("background")))
        mBackground = std::dynamic_pointer_cast<MBackgroundSpec>(objectWithArchivedObject(*background));
}
