/*
 * Keeps a slider, two zoom buttons and a scale factor in step. Button clicks, slider moves and
 * setScale() all pass through setValue(), which clamps the percent, sets the button states and
 * emits changeScale() for a new percent.
 */
#include "KRScaleSlider.h"

#include "ui_KRScaleSlider.h"

#include <QSlider>
#include <QToolButton>

#include <cmath>

KRScaleSlider::KRScaleSlider(QWidget* parent)
    : KRBaseWidget(parent)
{
    Ui::KRScaleSlider ui;
    ui.setupUi(this);
    mSlider = ui.slider;
    mItemDown = ui.itemDown;
    mItemUp = ui.itemUp;
    connect(mItemUp, &QToolButton::clicked, this, &KRScaleSlider::buttonActionUP);
    connect(mItemDown, &QToolButton::clicked, this, &KRScaleSlider::buttonActionDown);
    connect(mSlider, &QSlider::valueChanged, this, [this](int value) { setValue(value); });
}

void KRScaleSlider::awakeFromNib()
{
    KRBaseWidget::awakeFromNib();
    // setRange() may move the slider's value into the new range; blocked, that move does not reach
    // setValue() and report a scale.
    const QSignalBlocker blocker(mSlider);
    mSlider->setRange(int(mMin), int(mMax));
}

void KRScaleSlider::setValue(qlonglong percent)
{
    const qlonglong raised = std::max(percent, mMin);
    const qlonglong clamped = std::min(raised, mMax);
    if (clamped == mMin) {
        mItemDown->setEnabled(false);
        mItemUp->setEnabled(true);
    } else {
        mItemDown->setEnabled(true);
        mItemUp->setEnabled(raised < mMax);
    }
    // Placed after the button states, so that an unchanged percent still refreshes them, for
    // instance after setItemsEnabled().
    if (clamped == mCurrentValue)
        return;
    mCurrentValue = clamped;
    {
        const QSignalBlocker blocker(mSlider);
        mSlider->setValue(int(clamped));
    }
    mScale = mSlider->value() * 0.01;
    emit changeScale(mScale);
}

void KRScaleSlider::setScale(double scale)
{
    // Keeps the exact factor when the percent stays the same: at 50 percent, 0.505 is stored as it
    // is. If the percent changes, setValue() replaces it with the whole-percent factor.
    mScale = scale;
    setValue(qlonglong(std::trunc(scale * 100)));
}

void KRScaleSlider::setItemsEnabled(bool enabled)
{
    mItemUp->setEnabled(enabled);
    mItemDown->setEnabled(enabled);
}

qlonglong KRScaleSlider::currentChangeValue() const
{
    // With a step of 25, a value of 60 gives 25 - 10 = 15 and so leads to 75; a value of 50 gives
    // the full 25.
    return step() - mSlider->value() % step();
}

void KRScaleSlider::buttonActionUP()
{
    if (mItemUp->isEnabled())
        setValue(mSlider->value() + currentChangeValue());
}

void KRScaleSlider::buttonActionDown()
{
    if (!mItemDown->isEnabled())
        return;
    const qlonglong value = mSlider->value();
    const qlonglong remainder = value % step();
    // With a step of 25, 60 drops to 50 and 50 drops to 25; setValue() stops the result at the
    // minimum.
    setValue(remainder != 0 ? value - remainder : value - step());
}
