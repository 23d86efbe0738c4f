/*
 * Keeps a slider, an entry field and two step buttons on one value. Slider moves, typed text and
 * button clicks all end in setValue(), where the base class rounds and clamps; its call to
 * valueDidUpdate() then writes the result back to the inner views. awakeFromNib() has to run after
 * the properties are set, since it passes the range and the input rules on to those views.
 */
#include "KRMillimeterSlider.h"

#include "KRLocalization.h"
#include "KRNumberField.h"
#include "KRSlider.h"
#include "ui_KRMillimeterSlider.h"

#include <QLabel>
#include <QToolButton>

#include <cmath>

namespace {

int64_t tenthsOf(double value)
{
    // Rounds half up to whole tenths: 1.26 becomes 13.1 and then 13. The cast to float evens out
    // tiny double errors that would leave a result just below a whole number and floor it one too
    // low.
    return int64_t(std::floor(float((value + 0.05) * 10)));
}

// The next multiple of step above value, or the largest one below it. A step of 0 moves by 1.
int64_t neighbourMultiple(int64_t value, int64_t step, bool up)
{
    if (step == 0)
        return up ? value + 1 : value - 1;
    // With a step of 5, 23 goes up to 25 and down to 20, while 25, already a multiple, goes to 30
    // or 20.
    const int64_t remainder = value % step;
    if (up)
        return value - remainder + step;
    return remainder != 0 ? value - remainder : value - step;
}

}  // namespace

KRMillimeterSlider::KRMillimeterSlider(QWidget* parent)
    : KRNumberControllerView(parent)
{
    Ui::KRMillimeterSlider ui;
    ui.setupUi(this);
    mLabelTitle = ui.labelTitle;
    mSlider = ui.slider;
    mDownButton = ui.downButton;
    mUpButton = ui.upButton;
    mFieldValue = ui.fieldValue;
    mLabelRange = ui.labelRange;

    connect(mSlider, &QSlider::valueChanged, this, [this] { setValue(mSlider->floatValue()); });
    connect(mUpButton, &QToolButton::clicked, this, &KRMillimeterSlider::buttonActionUP);
    connect(mDownButton, &QToolButton::clicked, this, &KRMillimeterSlider::buttonActionDown);
    connect(mFieldValue, &KRNumberField::changedString, this, [this](const QString& text) { setStringValue(text); });
}

void KRMillimeterSlider::awakeFromNib()
{
    KRNumberControllerView::awakeFromNib();
    if (!mLocalizable.isEmpty())
        mLabelTitle->setText(KRLocalizedString(mLocalizable));
    mFieldValue->setIsUnsignedMode(unsainedOnly());
    mFieldValue->setIsUIntgerMode(!allowDecimal());
    mFieldValue->setMaxTextLength(inputDigits());
    mSlider->setDecimal(allowDecimal());
    mSlider->setFloatRange(min(), max());
    mLabelRange->setText(allowDecimal() ? QString::asprintf("(%.1f - %.1f)", min(), max())
                                        : QString::asprintf("(%.0f - %.0f)", min(), max()));
    // Runs last so that the slider takes the value with its decimal mode and range already set.
    valueDidUpdate();
}

void KRMillimeterSlider::setValue(double value)
{
    // Compared after rounding and clamping, so a request that ends on the present value sends no
    // signal: with whole numbers and an increment of 5, asking for 12 at 10 stays at 10.
    const double old = this->value();
    KRNumberControllerView::setValue(value);
    if (this->value() != old)
        emit changeValue(this->value());
}

void KRMillimeterSlider::buttonActionUP()
{
    // Decimal steps are counted in whole tenths to keep the remainder exact: 1.2 with an increment
    // of 0.5 is 12 and 5, which gives 15 and so 1.5. A step past the end of the range is clamped
    // by setValue().
    if (allowDecimal())
        setValue(double(float(neighbourMultiple(tenthsOf(mSlider->floatValue()), tenthsOf(increment()), true)) / 10.0f));
    else
        setValue(double(neighbourMultiple(mSlider->value(), int64_t(increment()), true)));
}

void KRMillimeterSlider::buttonActionDown()
{
    if (allowDecimal())
        setValue(double(float(neighbourMultiple(tenthsOf(mSlider->floatValue()), tenthsOf(increment()), false)) / 10.0f));
    else
        setValue(double(neighbourMultiple(mSlider->value(), int64_t(increment()), false)));
}

void KRMillimeterSlider::valueDidUpdate()
{
    {
        // Without the blocker the slider's valueChanged would call setValue() again in the middle
        // of this update.
        const QSignalBlocker blocker(mSlider);
        mSlider->setFloatValue(allowDecimal() ? value() : std::trunc(value()));
    }
    // Reads the slider back instead of value(), so the field and the slider show the same number.
    mFieldValue->setStringValue(allowDecimal() ? QString::asprintf("%.1f", mSlider->floatValue())
                                               : QString::number(mSlider->value()));
    updateControls();
}

void KRMillimeterSlider::updateControls()
{
    mUpButton->setEnabled(value() < max());
    mDownButton->setEnabled(value() > min());
}
