/*
 * Keeps a slider, a stepper and an entry field in step with one angle held by the base class. User
 * input from the slider and stepper goes through setValue(), text through setStringValue(), and
 * valueDidUpdate() writes the value back to all three views. The properties must be set before
 * awakeFromNib(), which passes them on to the views.
 */
#include "KRAngleStepper.h"

#include "KRLocalization.h"
#include "KRNumberField.h"
#include "KRSlider.h"
#include "KRStepper.h"
#include "ui_KRAngleStepper.h"

#include <QLabel>

#include <cmath>

KRAngleStepper::KRAngleStepper(QWidget* parent)
    : KRNumberControllerView(parent)
{
    Ui::KRAngleStepper ui;
    ui.setupUi(this);
    mTitleLabel = ui.titleLabel;
    mSlider = ui.slider;
    mValueText = ui.valueText;
    mStepper = ui.stepper;
    // The stepper wraps through its own wide range; the control wraps the value.
    mStepper->setRange(-1e9, 1e9);

    connect(mSlider, &QSlider::valueChanged, this, [this] { setValue(mSlider->floatValue()); });
    connect(mStepper, &KRStepper::stepperAction, this, [this] { setValue(mStepper->value()); });
    connect(mSlider, &KRSlider::sliderMouseDown, this, &KRAngleStepper::didStartChange);
    connect(mSlider, &KRSlider::sliderMouseUp, this, &KRAngleStepper::changeEnd);
    connect(mStepper, &KRStepper::stepperMouseDown, this, &KRAngleStepper::didStartChange);
    connect(mStepper, &KRStepper::stepperMouseUp, this, &KRAngleStepper::changeEnd);
    connect(mValueText, &KRNumberField::changedString, this, [this](const QString& text) {
        emit didStartChange();
        setStringValue(text);
        emit changeEnd();
    });
}

void KRAngleStepper::awakeFromNib()
{
    KRNumberControllerView::awakeFromNib();
    if (!mLocalizable.isEmpty())
        mTitleLabel->setText(KRLocalizedString(mLocalizable));
    mSlider->setDecimal(allowDecimal());
    mSlider->setFloatRange(min(), max());
    mValueText->setMaxTextLength(inputDigits());
    mValueText->setIsUnsignedMode(unsainedOnly());
    mValueText->setIsUIntgerMode(!allowDecimal());
    mStepper->setIncrement(increment());
    // Set before valueDidUpdate(), which appends it to the number shown.
    mUnitString = unitStringForKey(mUnitLocalizable);
    valueDidUpdate();
}

void KRAngleStepper::setValue(double value)
{
    // Compared with the value the base class ends up holding, not with the argument, so input that
    // leaves the value as it was emits nothing.
    const double old = this->value();
    KRNumberControllerView::setValue(value);
    if (this->value() != old)
        emit changeValue(this->value());
}

double KRAngleStepper::validationValue(double value) const
{
    // The excess is not carried over: in a range of 0 to 359, both -1 and -20 give 359, and 400
    // gives 0.
    if (value < min())
        return max();
    if (value > max())
        return min();
    return value;
}

void KRAngleStepper::valueDidUpdate()
{
    const double shown = allowDecimal() ? value() : std::trunc(value());
    {
        // Without the blocker, valueChanged would call setValue() again with the slider's own
        // reading of the value.
        const QSignalBlocker blocker(mSlider);
        mSlider->setFloatValue(shown);
    }
    mStepper->setValue(shown);
    mValueText->setStringValue(formattedValue() + mUnitString);
}
