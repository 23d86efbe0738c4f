/*
 * Keeps titles and colours in tables by state and applies the entries that fit the present one. A
 * changed flag, table entry or enabled state reruns updateTitle() or updateBackground(), which
 * store the current choice. paintEvent() then draws from that stored background, or leaves the
 * drawing to the style when there is none.
 */
#include "KRButton.h"

#include "KRLocalization.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>

KRButton::KRButton(QWidget* parent)
    : QPushButton(parent)
{
    setFlat(true);
}

void KRButton::awakeFromNib()
{
    if (!mLocalizable.isEmpty())
        setText(KRLocalizedString(mLocalizable));
    if (!mToolTipLocalizable.isEmpty())
        setToolTip(KRLocalizedString(mToolTipLocalizable));
}

void KRButton::setIsSelected(bool selected)
{
    mIsSelected = selected;
    updateTitle();
    updateBackground();
}

void KRButton::setTitle(const QString& title, int state)
{
    mTitles.insert(state, title);
    updateTitle();
}

void KRButton::setTitleColor(const QColor& color, int state)
{
    mTitleColors.insert(state, color);
    updateTitle();
}

void KRButton::setBackgroundColor(const QColor& color, int state)
{
    mBackgroundColors.insert(state, color);
    updateBackground();
}

void KRButton::updateTitle()
{
    // The colour table alone picks the state, and a title must exist for that same state. With
    // titles for 0 and 1 but a colour only for 0, a selected button gets state 0 and shows title
    // 0. If either entry is missing, the text and colour stay as they were.
    const int state = stateFor(mTitleColors);
    if (!mTitles.contains(state) || !mTitleColors.contains(state))
        return;
    setText(mTitles.value(state));
    mCurrentTitleColor = mTitleColors.value(state);
    QPalette palette = this->palette();
    // The disabled group is set too, or the style would grey the title of a disabled button.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::ButtonText, *mCurrentTitleColor);
    setPalette(palette);
}

void KRButton::updateBackground()
{
    // stateFor() falls back to normal even when that entry is absent, hence the test; without an
    // entry the last background stays.
    const int state = stateFor(mBackgroundColors);
    if (mBackgroundColors.contains(state))
        setCurrentBackground(mBackgroundColors.value(state));
}

void KRButton::setCurrentBackground(const std::optional<QColor>& color)
{
    mCurrentBackground = color;
    update();
}

void KRButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        updateTitle();
        updateBackground();
    }
}

void KRButton::mousePressEvent(QMouseEvent* event)
{
    emit didMouseDown();
    QPushButton::mousePressEvent(event);
}

void KRButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler emits clicked, so didMouseUp() comes after the click's slots have run.
    QPushButton::mouseReleaseEvent(event);
    emit didMouseUp();
}

void KRButton::paintEvent(QPaintEvent* event)
{
    if (!mCurrentBackground) {
        QPushButton::paintEvent(event);
        return;
    }
    // A button with its own background shows that colour and its title only: the style's
    // checked or pressed panel would cover the colour and grey the title.
    QPainter painter(this);
    // A fully transparent background skips the fill but still keeps the style's panel away.
    if (mCurrentBackground->alpha() > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), mCornerRadius, mCornerRadius);
        painter.fillPath(path, *mCurrentBackground);
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~(QStyle::State_On | QStyle::State_Sunken);
    style()->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, this);
}
