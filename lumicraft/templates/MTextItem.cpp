/*
 * Rebuilds a text item from a keyed archive: the constructor reads each field under its own key,
 * and the font size in the form that the document's minor version calls for.
 */
#include "MTextItem.h"

// The base is built first, so minorVer() can already be asked when the font size is read: in minor
// version 1 a stored whole number 12 becomes 12.0f, in others the float is read directly.
MTextItem::MTextItem(const KRArchivedCoder& coder)
    : KRDiscoraItemBase(coder)
    , mPaintColor(coder.decodeColorForKey(QStringLiteral("paintColor")))
    , mArchStart(coder.decodePointForKey(QStringLiteral("archStart")))
    , mArchEnd(coder.decodePointForKey(QStringLiteral("archEnd")))
    , mArchOther(coder.decodePointForKey(QStringLiteral("archOther")))
    , mShadow(coder.decodeBoolForKey(QStringLiteral("shadow")))
    , mShadowColor(coder.decodeColorForKey(QStringLiteral("shadowColor")))
    , mText(coder.decodeStringForKey(QStringLiteral("text")))
    , mFaceName(coder.decodeStringForKey(QStringLiteral("faceName")))
    // Documents of the first minor version keep the size as a whole number.
    , mFontSize(minorVer() == 1 ? float(coder.decodeInt32ForKey(QStringLiteral("fontSize")))
                                : coder.decodeFloatForKey(QStringLiteral("fontSize")))
    , mBold(coder.decodeBoolForKey(QStringLiteral("bold")))
    , mItalic(coder.decodeBoolForKey(QStringLiteral("italic")))
    , mUnderline(coder.decodeBoolForKey(QStringLiteral("underline")))
    , mTransformType(coder.decodeInt32ForKey(QStringLiteral("transformType")))
    , mCharSpace(coder.decodeInt32ForKey(QStringLiteral("charSpace")))
    , mVertical(coder.decodeBoolForKey(QStringLiteral("vertical")))
    , mAlign(coder.decodeInt32ForKey(QStringLiteral("align")))
{
}
