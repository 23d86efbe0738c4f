#include "KRAdjustSlider.h"

#include "KRButton.h"
#include "KRLocalization.h"
#include "KRSlider.h"

#include <QGridLayout>
#include <QLabel>

#include <cmath>

KRAdjustSlider::KRAdjustSlider(QWidget* parent)
    : KRNumberControllerView(parent)
    , mTitleLabel(new QLabel(this))
    , mSlider(new KRSlider(this))
    , mDownButton(new KRButton(this))
    , mUpButton(new KRButton(this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mTitleLabel, 0, 0, 1, 3);
    layout->addWidget(mDownButton, 1, 0);
    layout->addWidget(mSlider, 1, 1);
    layout->addWidget(mUpButton, 1, 2);
    mDownButton->setText(QStringLiteral("−"));
    mUpButton->setText(QStringLiteral("+"));
    for (KRButton* button : {mDownButton, mUpButton}) {
        button->setFixedWidth(22);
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
        const QSignalBlocker blocker(mSlider);
        mSlider->setFloatValue(allowDecimal() ? value() : std::trunc(value()));
    }
    updateControls();
}

void KRAdjustSlider::updateControls()
{
    mSlider->setEnabled(mControlsEnabled);
    mUpButton->setEnabled(mControlsEnabled && value() < max());
    mDownButton->setEnabled(mControlsEnabled && value() > min());
}
