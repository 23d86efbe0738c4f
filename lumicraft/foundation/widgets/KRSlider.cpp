/*
 * Maps real values to the slider's whole steps and back, and announces presses and releases of the
 * mouse.
 */
#include "KRSlider.h"

#include <cmath>

KRSlider::KRSlider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
}

int KRSlider::scaled(double value) const
{
    // Rounds to the nearest step: with decimal on, 2.36 becomes 24 and reads back as 2.4.
    return int(std::lround(mDecimal ? value * 10 : value));
}

// Set decimal first; switching it later does not rescale the range or the value.
void KRSlider::setFloatRange(double minimum, double maximum)
{
    setRange(scaled(minimum), scaled(maximum));
}

double KRSlider::floatValue() const
{
    return mDecimal ? value() / 10.0 : double(value());
}

void KRSlider::setFloatValue(double value)
{
    setValue(scaled(value));
}

void KRSlider::mousePressEvent(QMouseEvent* event)
{
    // Sent before the base class can move the value, so an owner can still note the old one.
    emit sliderMouseDown();
    QSlider::mousePressEvent(event);
}

void KRSlider::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
    emit sliderMouseUp();
}
