/*
 * Moves a progress bar evenly towards a target over a given time. Starting, incrementing and
 * setting a value all lead to animateTo(), whose animation feeds showValue(). mEndValue is the
 * goal that the next step counts from, while mDoubleValue is what the bar shows at the moment. A
 * separate one-shot timer, not the animation, announces the maximum.
 */
#include "WNAnimatedProgressIndicator.h"

#include <QThread>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

WNAnimatedProgressIndicator::WNAnimatedProgressIndicator(QWidget* parent)
    : QProgressBar(parent)
    , mWaitUntilMaxValueTimer(new QTimer(this))
{
    mWaitUntilMaxValueTimer->setSingleShot(true);
    connect(mWaitUntilMaxValueTimer, &QTimer::timeout, this, &WNAnimatedProgressIndicator::reachedProgressMax);
}

// True means the call was queued to the object's thread and the caller must return at once. When
// it runs there, the same test gives false and the body goes on. The callers capture their
// arguments by value because the queued call outlives them.
bool WNAnimatedProgressIndicator::queuedToOwnThread(std::function<void()> call)
{
    if (QThread::currentThread() == thread())
        return false;
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
    return true;
}

void WNAnimatedProgressIndicator::startProgressIndicatorWithMaxValue(unsigned max, double seconds)
{
    if (queuedToOwnThread([this, max, seconds] { startProgressIndicatorWithMaxValue(max, seconds); }))
        return;
    setRange(0, int(max));
    // Stopped before the values are reset; otherwise animateTo() would find the old animation
    // running and jump to its goal.
    stopAnimation();
    mStartValue = mEndValue = 0;
    showValue(0);
    incrementBy(max, seconds);
    // Runs beside the animation for the same time. Later increments do not move it; only a new
    // start, a stop or an end does.
    mWaitUntilMaxValueTimer->start(int(std::lround(seconds * 1000)));
}

void WNAnimatedProgressIndicator::incrementBy(double delta, double seconds)
{
    if (queuedToOwnThread([this, delta, seconds] { incrementBy(delta, seconds); }))
        return;
    // Counts from the goal, not from the value shown: two quick steps of 10 from 0 end at 20 even
    // when the first is only half done.
    animateTo(mEndValue + delta, seconds);
}

void WNAnimatedProgressIndicator::setDoubleValue(double value, double seconds)
{
    if (queuedToOwnThread([this, value, seconds] { setDoubleValue(value, seconds); }))
        return;
    animateTo(value, seconds);
}

void WNAnimatedProgressIndicator::animateTo(double target, double seconds)
{
    // A step still under way is finished in one jump, so the new one starts from its goal.
    if (mAnimation && mAnimation->state() == QAbstractAnimation::Running) {
        stopAnimation();
        showValue(mEndValue);
    }
    mStartValue = mEndValue;
    mEndValue = target;
    if (mAnimation) {
        mAnimation->stop();
        mAnimation->deleteLater();
    }
    mAnimation = new QVariantAnimation(this);
    mAnimation->setDuration(int(std::lround(seconds * 1000)));
    mAnimation->setStartValue(mStartValue);
    mAnimation->setEndValue(mEndValue);
    mAnimation->setEasingCurve(QEasingCurve::Linear);
    connect(mAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { showValue(value.toDouble()); });
    mAnimation->start();
}

void WNAnimatedProgressIndicator::reachedProgressMax()
{
    if (queuedToOwnThread([this] { reachedProgressMax(); }))
        return;
    emit didIndicatorMaxValue();
}

void WNAnimatedProgressIndicator::startProgressIndicator()
{
    if (queuedToOwnThread([this] { startProgressIndicator(); }))
        return;
    // A stopped animation plays again from its start value and does not resume where it stood. The
    // maximum timer is not restarted.
    if (mAnimation && mAnimation->state() != QAbstractAnimation::Running)
        mAnimation->start();
}

void WNAnimatedProgressIndicator::stopProgressIndicator()
{
    if (queuedToOwnThread([this] { stopProgressIndicator(); }))
        return;
    // Without this the maximum would still be announced after the stop. The bar stays where it is,
    // but mEndValue keeps the goal.
    mWaitUntilMaxValueTimer->stop();
    stopAnimation();
}

void WNAnimatedProgressIndicator::endProgressIndicator()
{
    if (queuedToOwnThread([this] { endProgressIndicator(); }))
        return;
    // The bar jumps to its maximum without didIndicatorMaxValue being emitted.
    mWaitUntilMaxValueTimer->stop();
    stopAnimation();
    showValue(maximum());
}

void WNAnimatedProgressIndicator::showValue(double value)
{
    // The bar itself holds whole numbers, so the exact value is kept here: 12.6 is shown as 13.
    mDoubleValue = value;
    setValue(int(std::lround(value)));
}

void WNAnimatedProgressIndicator::stopAnimation()
{
    if (mAnimation)
        mAnimation->stop();
}
