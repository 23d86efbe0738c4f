/*
 * Builds the button's inner views from an interface file and keeps them in step with its selection
 * and pointer state. Selection changes go through setSelected(), which swaps image and text
 * colour, has updateBackground() choose the fill, and shows or hides the two lines. awakeFromNib()
 * makes the first such pass.
 */
#include "KREditMenuButton.h"

#include "KRLabel.h"
#include "KRLocalization.h"
#include "ui_KREditMenuButton.h"
#include "ui_KREditMultiLineButton.h"

#include <QFrame>
#include <QLabel>

KREditMenuButton::KREditMenuButton(QWidget* parent)
    : KRHoverFillButton(parent)
{
    Ui::KREditMenuButton ui;
    ui.setupUi(this);
    mIconImageView = ui.iconImageView;
    mTitleLabel = ui.titleLabel;
    mDisableView = ui.disableView;
    mTopLine = ui.topLine;
    mBottomLine = ui.bottomLine;
}

// Leaves the view pointers null; the subclass must fill in the icon and label before
// awakeFromNib() or setSelected() uses them.
KREditMenuButton::KREditMenuButton(QWidget* parent, OwnInterfaceFile)
    : KRHoverFillButton(parent)
{
}

// Call this after the properties are set: image and colour properties only store their values, and
// the closing setSelected(false) puts them on screen. Pointer state is cleared first, so the
// background is not worked out from an old hover or press.
void KREditMenuButton::awakeFromNib()
{
    clearPointerState();
    if (!mLocalizable.isEmpty())
        mTitleLabel->setStringValue(KRLocalizedString(mLocalizable));
    if (!mToolTipLocalizable.isEmpty())
        setToolTip(KRLocalizedString(mToolTipLocalizable));
    setSelected(false);
}

void KREditMenuButton::setSelected(bool selected)
{
    mSelected = selected;
    const QImage& image = selected ? mAlternateimage : mImage;
    // Without an image for the new state the icon keeps the one it had.
    if (!image.isNull())
        mIconImageView->setPixmap(QPixmap::fromImage(image));
    applyTextColor(selected ? mAlternateTextColor : mTextColor);
    updateBackground();
    if (mTopLine)
        mTopLine->setVisible(selected);
    if (mBottomLine)
        mBottomLine->setVisible(selected);
}

void KREditMenuButton::applyTextColor(const QColor& color)
{
    if (!color.isValid())
        return;
    QPalette palette = mTitleLabel->palette();
    palette.setColor(QPalette::WindowText, color);
    mTitleLabel->setPalette(palette);
}

// The first match wins, and an unset colour falls through: a pressed button without a highlight
// colour shows its hover colour if it is hovered and has one.
void KREditMenuButton::updateBackground()
{
    if (!isEnabled())
        setCurrentBackground(Qt::transparent);
    else if (isMouseClicked() && mHighlightColor.isValid())
        setCurrentBackground(mHighlightColor);
    else if (isMouseEnderd() && mMouseEnderColor.isValid())
        setCurrentBackground(mMouseEnderColor);
    else if (mSelected && mSelectedColor.isValid())
        setCurrentBackground(mSelectedColor);
    else
        setCurrentBackground(Qt::transparent);
}

void KREditMenuButton::released()
{
    emit didClick(this);
}

void KREditMenuButton::resizeEvent(QResizeEvent* event)
{
    KRHoverFillButton::resizeEvent(event);
    if (mTopLine)
        mTopLine->setGeometry(0, 0, width(), 1);
    if (mBottomLine)
        mBottomLine->setGeometry(0, height() - 1, width(), 1);
}

KREditMultiLineButton::KREditMultiLineButton(QWidget* parent)
    : KREditMenuButton(parent, OwnInterfaceFile())
{
    Ui::KREditMultiLineButton ui;
    ui.setupUi(this);
    mIconImageView = ui.iconImageView;
    mTitleLabel = ui.titleLabel;
    mDisableView = ui.disableView;
}
