/*
 * Turns the stored keys into label and tooltip when awakeFromNib is called; keys set later wait
 * for another call.
 */
#include "KRToolbarItem.h"

#include "KRLocalization.h"

KRToolbarItem::KRToolbarItem(QObject* parent)
    : QAction(parent)
{
}

void KRToolbarItem::awakeFromNib()
{
    if (!mLocalizable.isEmpty())
        setText(KRLocalizedString(mLocalizable));
    if (!mToolTipLocalizable.isEmpty())
        setToolTip(KRLocalizedString(mToolTipLocalizable));
}
