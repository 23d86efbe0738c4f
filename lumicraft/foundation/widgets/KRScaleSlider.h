#pragma once

#include "KRBaseWidget.h"

#include <cstdint>

class QToolButton;
class QSlider;

// The zoom control: a slider in whole percent between zoom-out and zoom-in buttons, reporting the
// scale factor (percent × 0.01) through changeScale() whenever the percent changes. The buttons
// move to the neighbouring multiple of changeValue (a step of 0 moves by 1).
// Its inner views come from the interface file named after its class.
class KRScaleSlider : public KRBaseWidget
{
    Q_OBJECT
    Q_PROPERTY(qlonglong min READ min WRITE setMin)
    Q_PROPERTY(qlonglong max READ max WRITE setMax)
    Q_PROPERTY(qlonglong changeValue READ changeValue WRITE setChangeValue)

public:
    explicit KRScaleSlider(QWidget* parent = nullptr);

    qlonglong min() const { return mMin; }
    void setMin(qlonglong min) { mMin = min; }
    qlonglong max() const { return mMax; }
    void setMax(qlonglong max) { mMax = max; }
    // Step of the zoom buttons in percent.
    qlonglong changeValue() const { return mChangeValue; }
    void setChangeValue(qlonglong step) { mChangeValue = step; }
    qlonglong currentValue() const { return mCurrentValue; }
    double scale() const { return mScale; }
    double maxScale() const { return mMax * 0.01; }
    double minScale() const { return mMin * 0.01; }

    QSlider* slider() const { return mSlider; }
    QToolButton* itemUp() const { return mItemUp; }
    QToolButton* itemDown() const { return mItemDown; }

    void awakeFromNib() override;
    // Clamps the percent, updates the buttons and, when it changed, reports the new scale.
    void setValue(qlonglong percent);
    // The percent of the scale, truncated toward zero.
    void setScale(double scale);
    // Enables or disables both zoom buttons.
    void setItemsEnabled(bool enabled);
    // One zoom step; nothing while that button is disabled.
    void buttonActionUP();
    void buttonActionDown();
    // The distance to the next multiple of the step above the slider's value.
    qlonglong currentChangeValue() const;

signals:
    void changeScale(double scale);

private:
    qlonglong step() const { return mChangeValue == 0 ? 1 : mChangeValue; }

    QSlider* mSlider = nullptr;
    QToolButton* mItemDown = nullptr;
    QToolButton* mItemUp = nullptr;
    qlonglong mMin = 0;
    qlonglong mMax = 100;
    qlonglong mChangeValue = 1;
    qlonglong mCurrentValue = 0;
    double mScale = 0;
};
