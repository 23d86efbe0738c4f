#pragma once

#include <QPointer>
#include <QProgressBar>

class QTimer;
class QVariantAnimation;

// A progress bar that moves smoothly and linearly towards its targets. Every operation runs on
// the bar's thread: called from another thread it is queued there and the caller goes on.
// didIndicatorMaxValue() is emitted once when the interval of startProgressIndicatorWithMaxValue()
// has passed.
class WNAnimatedProgressIndicator : public QProgressBar
{
    Q_OBJECT

public:
    explicit WNAnimatedProgressIndicator(QWidget* parent = nullptr);

    // Maximum max, value 0, then animates to max over the interval and reports the end after it.
    void startProgressIndicatorWithMaxValue(unsigned max, double seconds);
    // Ends a running animation at its target, then animates from there by delta.
    void incrementBy(double delta, double seconds);
    // The same towards an absolute value.
    void setDoubleValue(double value, double seconds);
    // Reports that the interval has passed (the value animation ends by itself).
    void reachedProgressMax();
    void startProgressIndicator();
    // Stops the timer and the animation; the value stays.
    void stopProgressIndicator();
    // Stops the timer and the animation and shows the maximum.
    void endProgressIndicator();

    double startValue() const { return mStartValue; }
    double endValue() const { return mEndValue; }
    // The bar's value in full precision (the bar itself shows whole steps).
    double doubleValue() const { return mDoubleValue; }

signals:
    void didIndicatorMaxValue();

private:
    bool queuedToOwnThread(std::function<void()> call);
    void animateTo(double target, double seconds);
    void showValue(double value);
    void stopAnimation();

    QPointer<QVariantAnimation> mAnimation;
    QTimer* mWaitUntilMaxValueTimer;
    double mStartValue = 0;
    double mEndValue = 0;
    double mDoubleValue = 0;
};
