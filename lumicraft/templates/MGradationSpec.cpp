/*
 * Reads the gradation's type, centre and stops from the archive, keeping the stops as
 * MColorPosition objects.
 */
#include "MGradationSpec.h"

#include "MColorPosition.h"

MGradationSpec::MGradationSpec(const KRArchivedCoder& coder)
    : KRDiscoraItemBase(coder)
    , mGradationType(coder.decodeInt32ForKey(QStringLiteral("gradationType")))
    , mCenter(coder.decodePointForKey(QStringLiteral("center")))
    , mColorList(discoraObjectsOfClass<MColorPosition>(coder.decodeObjectsForKey(QStringLiteral("colorList"))))
{
}
