#include "KRStepper.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

KRStepper::KRStepper(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeArrow(Qt::UpArrow, 1));
    layout->addWidget(makeArrow(Qt::DownArrow, -1));
    setFixedWidth(16);
}

QToolButton* KRStepper::makeArrow(Qt::ArrowType arrow, int direction)
{
    auto* button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setAutoRaise(true);
    button->setFixedSize(16, 11);
    button->setFocusPolicy(Qt::NoFocus);
    // Auto-repeat releases and presses again between steps; only the first press and the real
    // release bracket the change.
    connect(button, &QToolButton::pressed, this, [this] {
        if (!mPressed) {
            mPressed = true;
            emit stepperMouseDown();
        }
    });
    connect(button, &QToolButton::released, this, [this, button] {
        if (mPressed && !button->isDown()) {
            mPressed = false;
            emit stepperMouseUp();
        }
    });
    connect(button, &QToolButton::clicked, this, [this, direction] { stepBy(direction); });
    return button;
}

void KRStepper::setValue(double value)
{
    mValue = std::clamp(value, mMinimum, std::max(mMinimum, mMaximum));
}

void KRStepper::setRange(double minimum, double maximum)
{
    mMinimum = minimum;
    mMaximum = maximum;
    setValue(mValue);
}

void KRStepper::stepBy(int steps)
{
    setValue(mValue + steps * mIncrement);
    emit stepperAction();
}
