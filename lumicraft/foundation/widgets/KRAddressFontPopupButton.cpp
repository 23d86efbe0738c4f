#include "KRAddressFontPopupButton.h"

#include "KRApplicationShell.h"
#include "KRFontData.h"
#include "KRFontTable.h"

// A virtual call made during the base's construction can't reach this class's initItems(), so the
// list is built again here.
KRAddressFontPopupButton::KRAddressFontPopupButton(QWidget* parent)
    : KRFontPopupButton(parent)
{
    // The base built the general list while it was being made.
    initItems();
}

const QStringList& KRAddressFontPopupButton::addressFamilies()
{
    static const QStringList families
        = {// The families the address book's designs and stored fonts name.
           QStringLiteral("Klee"), QStringLiteral("Hiragino Kaku Gothic Std"), QStringLiteral("Hiragino Kaku Gothic StdN"),
           QStringLiteral("Hiragino Sans"), QStringLiteral("Hiragino Maru Gothic Pro"),
           QStringLiteral("Hiragino Maru Gothic ProN"), QStringLiteral("Hiragino Mincho Pro"),
           QStringLiteral("Hiragino Mincho ProN"), QStringLiteral("Tsukushi A Round Gothic"),
           QStringLiteral("Tsukushi B Round Gothic"), QStringLiteral("Toppan Bunkyu Gothic"),
           QStringLiteral("Toppan Bunkyu Midashi Gothic"), QStringLiteral("Toppan Bunkyu Midashi Mincho"),
           QStringLiteral("Toppan Bunkyu Mincho"), QStringLiteral("YuGothic"), QStringLiteral("YuKyokasho"),
           QStringLiteral("YuKyokasho Yoko"), QStringLiteral("YuMincho"), QStringLiteral("YuMincho +36p Kana"),
           QStringLiteral("Hiragino Kaku Gothic Pro"), QStringLiteral("Hiragino Kaku Gothic ProN"),
           // The Japanese families of this system's font packages.
           QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Serif CJK JP"), QStringLiteral("IPAGothic"),
           QStringLiteral("IPAPGothic"), QStringLiteral("IPAMincho"), QStringLiteral("IPAPMincho"),
           QStringLiteral("IPAexGothic"), QStringLiteral("IPAexMincho")};
    return families;
}

void KRAddressFontPopupButton::initItems()
{
    // A list arriving after a family was asked for still shows that family.
    const QString shown = count() > 0 ? currentData().toString() : mRequestedFontName;
    // The family shown must be read before this, since clearing drops the current item's data.
    clear();
    for (const KRFontData& font : KRApplicationShell::fonts().fonts())
        if (addressFamilies().contains(font.familyName()))
            addItem(font.localizedFamilyName(), font.familyName());
    if (!shown.isEmpty())
        selectWithFontName(shown);
}

void KRAddressFontPopupButton::selectWithFontName(const QString& name)
{
    // Remembered even when nothing matches below, for initItems() to try again once there are
    // items.
    mRequestedFontName = name;
    int index = findData(name);
    if (index < 0) {
        const QString installed = KRFontTable::installedFamily(name);
        if (!installed.isEmpty())
            index = findData(installed);
    }
    // Without a match the current choice stays; an index of -1 would deselect it.
    if (index >= 0)
        setCurrentIndex(index);
}

QString KRAddressFontPopupButton::familyKeeping(const QString& stored) const
{
    const QString chosen = currentData().toString();
    return chosen.isEmpty() || chosen == stored || chosen == KRFontTable::installedFamily(stored) ? stored : chosen;
}
