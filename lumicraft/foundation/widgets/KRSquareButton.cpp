/*
 * Keeps the text colour in step with the check state and the background with the hover. The
 * setters for text and highlight colours only store; what they hold shows at the next state
 * change, hover or awakeFromNib.
 */
#include "KRSquareButton.h"

KRSquareButton::KRSquareButton(QWidget* parent)
    : KRButton(parent)
{
    connect(this, &QPushButton::toggled, this, &KRSquareButton::setState);
}

QColor KRSquareButton::backgroundColor() const
{
    return mBackgroundColor.isValid() ? mBackgroundColor : QColor(Qt::transparent);
}

void KRSquareButton::changeBackgroundColor(const QColor& color)
{
    mBackgroundColor = color;
    updateBackground();
}

QColor KRSquareButton::highlightColor() const
{
    return isEnabled() && mHighlightColor.isValid() ? mHighlightColor : backgroundColor();
}

void KRSquareButton::awakeFromNib()
{
    KRButton::awakeFromNib();
    setCheckable(true);
    applyTextColor(mTextColor);
    updateBackground();
    if (mLabelHeadIndent > 0)
        setStyleSheet(QStringLiteral("padding-left: %1px; text-align: left;").arg(mLabelHeadIndent));
}

void KRSquareButton::setState(bool on)
{
    // For setState(true) on an unchecked button, setChecked emits toggled(true), which re-enters
    // with the states equal and applies the colour; the outer call then has nothing left to do. A
    // button that is not checkable stays unchecked, and its colour is left alone.
    if (isChecked() != on) {
        setChecked(on);  // toggled() comes back here
        return;
    }
    applyTextColor(on ? mTextColor : mAlternateTextColor);
}

void KRSquareButton::applyTextColor(const QColor& color)
{
    // An invalid colour means none was set, and the palette stays as it is.
    if (!color.isValid())
        return;
    QPalette palette = this->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::ButtonText, color);
    setPalette(palette);
}

void KRSquareButton::updateBackground()
{
    setCurrentBackground(backgroundColor());
}

void KRSquareButton::enterEvent(QEnterEvent* event)
{
    if (isEnabled())
        setCurrentBackground(highlightColor());
    KRButton::enterEvent(event);
}

void KRSquareButton::leaveEvent(QEvent* event)
{
    // Not tied to isEnabled(): a button disabled under the pointer must still lose its hover
    // colour.
    updateBackground();
    KRButton::leaveEvent(event);
}
