/*
 * Ties an entry field and a stepper to one value. The stepper goes straight to setValue(), typed
 * text through the base's setStringValue(); valueDidUpdate() then writes the stored value back to
 * both views. The limits and modes are copied to the views in awakeFromNib(), so they have to be
 * set before it runs.
 */
#include "KRNumberStepper.h"

#include "KRLocalization.h"
#include "KRNumberField.h"
#include "KRStepper.h"
#include "ui_KRNumberStepper.h"

#include <cmath>

KRNumberStepper::KRNumberStepper(QWidget* parent)
    : KRNumberControllerView(parent)
{
    Ui::KRNumberStepper ui;
    ui.setupUi(this);
    mValueText = ui.valueText;
    mStepper = ui.stepper;

    connect(mStepper, &KRStepper::stepperAction, this, [this] { setValue(mStepper->value()); });
    connect(mStepper, &KRStepper::stepperMouseDown, this, &KRNumberStepper::didStartChange);
    connect(mStepper, &KRStepper::stepperMouseUp, this, &KRNumberStepper::changeEnd);
    connect(mValueText, &KRNumberField::changedString, this, [this](const QString& text) {
        emit didStartChange();
        setStringValue(text);
        emit changeEnd();
    });
}

void KRNumberStepper::awakeFromNib()
{
    KRNumberControllerView::awakeFromNib();
    if (!toolTipLocalizable().isEmpty()) {
        mValueText->setToolTip(KRLocalizedString(toolTipLocalizable()));
        setToolTip(QString());
    }
    mValueText->setMaxTextLength(inputDigits());
    mValueText->setIsUnsignedMode(unsainedOnly());
    mValueText->setIsUIntgerMode(!allowDecimal());
    if (mFontSize > 0) {
        QFont font = mValueText->font();
        font.setPointSizeF(mFontSize);
        mValueText->setFont(font);
    }
    mStepper->setRange(min(), max());
    mStepper->setIncrement(increment());
    mStepper->setHidden(mStepperHidden);
    // Must come before valueDidUpdate(), which appends the unit to the number.
    mUnitString = unitStringForKey(mUnitLocalizable);
    valueDidUpdate();
}

void KRNumberStepper::setValue(double value)
{
    const double old = this->value();
    KRNumberControllerView::setValue(value);
    // Compares the stored result, not the argument: at a maximum of 100 already reached, 150 is
    // clamped to 100 and changeValue() stays silent.
    if (this->value() != old)
        emit changeValue(this->value());
}

void KRNumberStepper::emptyValue()
{
    // Only the text goes; value() and the stepper keep the last number.
    mValueText->setStringValue(QString());
}

void KRNumberStepper::valueDidUpdate()
{
    mStepper->setValue(allowDecimal() ? value() : std::trunc(value()));
    mValueText->setStringValue(formattedValue() + mUnitString);
}
