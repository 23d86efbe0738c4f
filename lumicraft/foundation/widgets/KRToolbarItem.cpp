#include "KRToolbarItem.h"


KRToolbarItem::KRToolbarItem(QObject* parent) : QAction(parent) {}

void KRToolbarItem::awakeFromNib()
{
    if (!mLocalizable.isEmpty())
        setText(mLocalizable);
    if (!mToolTipLocalizable.isEmpty())
        setToolTip(mToolTipLocalizable);
}
