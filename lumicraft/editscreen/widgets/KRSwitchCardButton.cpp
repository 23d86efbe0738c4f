/*
 * Shows which card side is being edited as an icon and two tabs, and turns clicks into side
 * changes. mSelectedSide is the state behind it: setSelectedSide() stores it, and updateControls()
 * derives the icon and both tab states from it. A click on the other tab also goes on to the
 * delegate, while a side set from code stops at the display. The key and image setters only store,
 * so awakeFromNib() belongs after them.
 */
#include "KRSwitchCardButton.h"

#include "KRLocalization.h"
#include "KRSquareButton.h"
#include "KRSwitchCardButtonDelegate.h"
#include "KRUtil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace {
constexpr int kIconSide = 24;
constexpr int kTabWidth = 64;
constexpr int kTabHeight = 24;
// The side shown: the selection colour of the desktop's controls; the other side grey.
const QColor kShownTitleColor(0, 99, 225);
const QColor kOtherTitleColor(120, 120, 120);
const QColor kTabBackground(Qt::white);
const QColor kTabHighlight(235, 242, 252);
}  // namespace

KRSwitchCardButton::KRSwitchCardButton(QWidget* parent)
    : QWidget(parent)
    , mIconImageView(new QLabel(this))
    , mFrontButton(new KRSquareButton(this))
    , mBackButton(new KRSquareButton(this))
{
    mIconImageView->setFixedSize(kIconSide, kIconSide);
    // The icon is stretched to the 24 by 24 label whatever its proportions.
    mIconImageView->setScaledContents(true);
    for (KRSquareButton* tab : {mFrontButton, mBackButton}) {
        tab->setFixedSize(kTabWidth, kTabHeight);
        tab->setTextColor(kShownTitleColor);
        tab->setAlternateTextColor(kOtherTitleColor);
        tab->changeBackgroundColor(kTabBackground);
        tab->setHighlightColor(kTabHighlight);
        tab->awakeFromNib();
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(mIconImageView);
    layout->addWidget(mFrontButton);
    layout->addWidget(mBackButton);
    // A checkable tab toggles itself on a click; the side decides its state again.
    connect(mFrontButton, &QAbstractButton::clicked, this, [this] {
        frontButtonDidClick();
        // Needed even when the side did not change: a click on the front tab while the front is
        // shown returns early above, and the tab's own toggle would otherwise stay.
        updateControls();
    });
    connect(mBackButton, &QAbstractButton::clicked, this, [this] {
        backButtonDidClick();
        updateControls();
    });
}

void KRSwitchCardButton::awakeFromNib()
{
    if (!mFrontTabLocalizable.isEmpty())
        mFrontButton->setText(KRLocalizedString(mFrontTabLocalizable));
    if (!mBackTabLocalizable.isEmpty())
        mBackButton->setText(KRLocalizedString(mBackTabLocalizable));
    if (!mToolTipTabLocalizable.isEmpty()) {
        const QString tip = KRLocalizedString(mToolTipTabLocalizable);
        mFrontButton->setToolTip(tip);
        mBackButton->setToolTip(tip);
    }
    setSelectedSide(sideFront);
}

void KRSwitchCardButton::setSelectedSide(quint64 side)
{
    mSelectedSide = side;
    updateControls();
}

void KRSwitchCardButton::frontButtonDidClick()
{
    if (mSelectedSide == sideFront)
        return;
    setSelectedSide(sideFront);
    // Told after the side is stored, so the delegate already reads the new side from
    // selectedSide().
    executeCardDidSwitch();
}

void KRSwitchCardButton::backButtonDidClick()
{
    if (mSelectedSide == sideBack)
        return;
    setSelectedSide(sideBack);
    executeCardDidSwitch();
}

void KRSwitchCardButton::updateControls()
{
    const bool front = mSelectedSide == sideFront;
    const QImage& own = front ? mImage : mAlternate;
    // The test is on the side's own icon, even when the right-to-left case then draws the other
    // one.
    if (!own.isNull()) {
        const QImage& shown = KRUtil::isUIDirectionRtoL() ? (front ? mAlternate : mImage) : own;
        mIconImageView->setPixmap(QPixmap::fromImage(shown));
    }
    mFrontButton->setState(front);
    mBackButton->setState(mSelectedSide == sideBack);
}

void KRSwitchCardButton::executeCardDidSwitch()
{
    if (mDelegate)
        mDelegate->cardDidSwitch(mSelectedSide);
}
