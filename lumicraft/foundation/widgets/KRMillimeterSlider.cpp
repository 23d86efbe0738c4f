#include "KRMillimeterSlider.h"

#include "KRLocalization.h"
#include "KRNumberField.h"
#include "KRSlider.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include <cmath>

namespace {

int64_t tenthsOf(double value)
{
    return int64_t(std::floor(float((value + 0.05) * 10)));
}

// The next multiple of step above value, or the largest one below it. A step of 0 moves by 1.
int64_t neighbourMultiple(int64_t value, int64_t step, bool up)
{
    if (step == 0)
        return up ? value + 1 : value - 1;
    const int64_t remainder = value % step;
    if (up)
        return value - remainder + step;
    return remainder != 0 ? value - remainder : value - step;
}

}  // namespace

KRMillimeterSlider::KRMillimeterSlider(QWidget* parent)
    : KRNumberControllerView(parent)
    , mLabelTitle(new QLabel(this))
    , mSlider(new KRSlider(this))
    , mDownButton(new QToolButton(this))
    , mUpButton(new QToolButton(this))
    , mFieldValue(new KRNumberField(this))
    , mLabelRange(new QLabel(this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mLabelTitle, 0, 0, 1, 3);
    layout->addWidget(mFieldValue, 0, 3);
    layout->addWidget(mLabelRange, 0, 4);
    layout->addWidget(mDownButton, 1, 0);
    layout->addWidget(mSlider, 1, 1, 1, 2);
    layout->addWidget(mUpButton, 1, 3);
    mDownButton->setArrowType(Qt::LeftArrow);
    mUpButton->setArrowType(Qt::RightArrow);
    mFieldValue->setFixedWidth(56);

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
    valueDidUpdate();
}

void KRMillimeterSlider::setValue(double value)
{
    const double old = this->value();
    KRNumberControllerView::setValue(value);
    if (this->value() != old)
        emit changeValue(this->value());
}

void KRMillimeterSlider::buttonActionUP()
{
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
        const QSignalBlocker blocker(mSlider);
        mSlider->setFloatValue(allowDecimal() ? value() : std::trunc(value()));
    }
    mFieldValue->setStringValue(allowDecimal() ? QString::asprintf("%.1f", mSlider->floatValue())
                                               : QString::number(mSlider->value()));
    updateControls();
}

void KRMillimeterSlider::updateControls()
{
    mUpButton->setEnabled(value() < max());
    mDownButton->setEnabled(value() > min());
}
