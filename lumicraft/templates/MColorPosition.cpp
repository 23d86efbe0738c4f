/*
 * Fills one gradation stop from the keys of its archived object.
 */
#include "MColorPosition.h"

MColorPosition::MColorPosition(const KRArchivedCoder& coder)
    : KRDiscoraObjectBase(coder)
    , mPosition(coder.decodeFloatForKey(QStringLiteral("position")))
    , mColor(coder.decodeColorForKey(QStringLiteral("color")))
{
}
