/*
 * Turns clicks of two arrows into steps of one clamped value. Both arrows share the pressed flag
 * and lead to stepBy.
 */
#include "KRStepper.h"

#include "ui_KRStepper.h"

#include <QToolButton>

#include <algorithm>

KRStepper::KRStepper(QWidget* parent)
    : QWidget(parent)
{
    // Can be local: it holds only pointers, while the widgets belong to this one.
    Ui::KRStepper ui;
    ui.setupUi(this);
    connectArrow(ui.upArrow, 1);
    connectArrow(ui.downArrow, -1);
}

void KRStepper::connectArrow(QToolButton* button, int direction)
{
    // Auto-repeat releases and presses again between steps; only the first press and the real
    // release bracket the change.
    connect(button, &QToolButton::pressed, this, [this] {
        if (!mPressed) {
            mPressed = true;
            emit stepperMouseDown();
        }
    });
    connect(button, &QToolButton::released, this, [this, button] {
        // During auto-repeat the button is still down when it sends released, which tells such a
        // release from the real one.
        if (mPressed && !button->isDown()) {
            mPressed = false;
            emit stepperMouseUp();
        }
    });
    connect(button, &QToolButton::clicked, this, [this, direction] { stepBy(direction); });
}

void KRStepper::setValue(double value)
{
    // std::clamp needs ordered bounds; with a range of 5 to 3 the upper one becomes 5 and the
    // value is 5.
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
    // Sent even when the value stayed at a bound, such as a step up from 100 in 0 to 100.
    emit stepperAction();
}
