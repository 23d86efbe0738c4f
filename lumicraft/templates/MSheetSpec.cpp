/*
 * Reads the sheet's size, print flag and labels; each MLabelSpec constructor in turn reads its own
 * background and items.
 */
#include "MSheetSpec.h"

#include "MLabelSpec.h"

MSheetSpec::MSheetSpec(const KRArchivedCoder& coder)
    : KRDiscoraObjectBase(coder)
    , mSheetSize(coder.decodeSizeForKey(QStringLiteral("sheetSize")))
    , mDirectPrint(coder.decodeBoolForKey(QStringLiteral("directPrint")))
    , mLabelList(discoraObjectsOfClass<MLabelSpec>(coder.decodeObjectsForKey(QStringLiteral("labelList"))))
{
}
