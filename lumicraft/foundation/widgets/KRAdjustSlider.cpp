/*
 * Couples a slider and two step buttons to the number kept by the base class. A slider move or a
 * button click goes through setValue(), which hands the number to the base and then emits
 * changeValue(); valueDidUpdate() carries the number back to the slider with its signals blocked.
 * Range, title and button widths are applied in awakeFromNib(), so they have to be set before it
 * runs.
 */
#include "KRAdjustSlider.h"

#include "KRButton.h"
#include "KRLocalization.h"
#include "KRSlider.h"
#include "ui_KRAdjustSlider.h"

#include <QLabel>

#include <cmath>

KRAdjustSlider::KRAdjustSlider(QWidget* parent)
    : KRNumberControllerView(parent)
{
    // The form object may go out of scope: the views it creates belong to this widget, and the
    // members keep pointing to them.
    Ui::KRAdjustSlider ui;
    ui.setupUi(this);
    mTitleLabel = ui.titleLabel;
    mSlider = ui.slider;
    mDownButton = ui.downButton;
    mUpButton = ui.upButton;
    for (KRButton* button : {mDownButton, mUpButton}) {
        connect(button, &KRButton::didMouseDown, this, &KRAdjustSlider::didStartChange);
        connect(button, &KRButton::didMouseUp, this, &KRAdjustSlider::changeEnd);
    }
    connect(mUpButton, &KRButton::clicked, this, &KRAdjustSlider::upDidClick);
    connect(mDownButton, &KRButton::clicked, this, &KRAdjustSlider::downDidClick);
    connect(mSlider, &QSlider::valueChanged, this, [this] { setValue(mSlider->floatValue()); });
    connect(mSlider, &KRSlider::sliderMouseDown, this, &KRAdjustSlider::didStartChange);
    connect(mSlider, &KRSlider::sliderMouseUp, this, &KRAdjustSlider::changeEnd);
}

void KRAdjustSlider::awakeFromNib()
{
    KRNumberControllerView::awakeFromNib();
    if (!mTitleLocalizable.isEmpty())
        mTitleLabel->setText(KRLocalizedString(mTitleLocalizable));
    if (mStepButtonHidden) {
        mUpButton->setFixedWidth(0);
        mDownButton->setFixedWidth(0);
    }
    mSlider->setDecimal(allowDecimal());
    mSlider->setFloatRange(min(), max());
    // Enables the controls again, also after an earlier setControlsEnabled(false).
    mControlsEnabled = true;
    valueDidUpdate();
}

void KRAdjustSlider::setControlsEnabled(bool enabled)
{
    mControlsEnabled = enabled;
    updateControls();
}

void KRAdjustSlider::setValue(double value)
{
    KRNumberControllerView::setValue(value);
    // Reports the value the base now holds, which need not be the argument.
    emit changeValue(this->value());
}

void KRAdjustSlider::upDidClick()
{
    setValue(mSlider->floatValue() + increment());
    updateControls();
}

void KRAdjustSlider::downDidClick()
{
    setValue(mSlider->floatValue() - increment());
    updateControls();
}

void KRAdjustSlider::valueDidUpdate()
{
    {
        // Unblocked, the slider's valueChanged would call setValue() again from inside the update.
        const QSignalBlocker blocker(mSlider);
        // Without decimals the fraction is cut towards zero: 2.9 shows as 2 and -2.9 as -2.
        mSlider->setFloatValue(allowDecimal() ? value() : std::trunc(value()));
    }
    updateControls();
}

void KRAdjustSlider::updateControls()
{
    mSlider->setEnabled(mControlsEnabled);
    // A button is off once its end of the range is reached: at max() only down works, at min()
    // only up.
    mUpButton->setEnabled(mControlsEnabled && value() < max());
    mDownButton->setEnabled(mControlsEnabled && value() > min());
}
