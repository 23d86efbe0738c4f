/*
 * Reads the keys shared by items placed on a label, after the root class has read its version key.
 */
#include "KRDiscoraItemBase.h"

KRDiscoraItemBase::KRDiscoraItemBase(const KRArchivedCoder& coder)
    : KRDiscoraObjectBase(coder)
    , mLock(coder.decodeBoolForKey(QStringLiteral("lock")))
    , mBounds(coder.decodeRectForKey(QStringLiteral("bounds")))
    , mAngle(coder.decodeFloatForKey(QStringLiteral("angle")))
    , mTransparent(coder.decodeBoolForKey(QStringLiteral("transparent")))
{
}
