/*
 * Builds a text button on the hover-fill base: the form supplies the title and the cover view, and
 * the base calls back through updateBackground() and released(). The text properties are only
 * stored when set, so awakeFromNib() has to run afterwards for the title, tooltip and text colour
 * to show.
 */
#include "KRMultiLineTextButton.h"

#include "KRLocalization.h"
#include "KRMinimumLineSpaceLabel.h"
#include "ui_KRMultiLineTextButton.h"

KRMultiLineTextButton::KRMultiLineTextButton(QWidget* parent)
    : KRHoverFillButton(parent)
{
    Ui::KRMultiLineTextButton ui;
    ui.setupUi(this);
    mTitleLabel = ui.titleLabel;
    mDisableView = ui.disableView;
    // A click on the title is the button's: the label would otherwise take the release.
    mTitleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KRMultiLineTextButton::awakeFromNib()
{
    if (!mLocalizable.isEmpty())
        mTitleLabel->setStringValue(KRLocalizedString(mLocalizable));
    if (!mToolTipLocalizable.isEmpty())
        setToolTip(KRLocalizedString(mToolTipLocalizable));
    // A colour that was not set is invalid and leaves the title's palette alone.
    if (mTextColor.isValid()) {
        QPalette palette = mTitleLabel->palette();
        palette.setColor(QPalette::WindowText, mTextColor);
        mTitleLabel->setPalette(palette);
    }
    setEnabled(true);
    // setEnabled() sends no change event when the button is already enabled, so the first fill
    // needs this call of its own.
    updateBackground();
}

void KRMultiLineTextButton::updateBackground()
{
    if (isEnabled() && isMouseEnderd() && mHighlightColor.isValid())
        setCurrentBackground(mHighlightColor);
    else
        setCurrentBackground(mBackgroundColor.isValid() ? mBackgroundColor : QColor(Qt::transparent));
}

void KRMultiLineTextButton::released()
{
    if (isEnabled())
        emit didClick(this);
}
