#pragma once

#include "KRNumberControllerView.h"

class QLabel;
class KRNumberField;
class KRSlider;
class KRStepper;

// Title, slider, stepper and entry field for an angle. A value beyond one end wraps to the other
// (below min gives max, above max gives min). changeValue() follows every change;
// didStartChange() and changeEnd() bracket a drag, a held stepper press and each applied entry.
// Its inner views come from the interface file named after its class.
class KRAngleStepper : public KRNumberControllerView
{
    Q_OBJECT
    Q_PROPERTY(QString localizable READ localizable WRITE setLocalizable)
    Q_PROPERTY(QString unitLocalizable READ unitLocalizable WRITE setUnitLocalizable)

public:
    explicit KRAngleStepper(QWidget* parent = nullptr);

    QString localizable() const { return mLocalizable; }
    void setLocalizable(const QString& key) { mLocalizable = key; }
    QString unitLocalizable() const { return mUnitLocalizable; }
    void setUnitLocalizable(const QString& key) { mUnitLocalizable = key; }
    QString unitString() const { return mUnitString; }

    KRNumberField* valueText() const { return mValueText; }
    KRSlider* slider() const { return mSlider; }
    KRStepper* stepper() const { return mStepper; }

    void awakeFromNib() override;
    void setValue(double value) override;
    double validationValue(double value) const override;

signals:
    void changeValue(double value);
    void didStartChange();
    void changeEnd();

protected:
    void valueDidUpdate() override;

private:
    QLabel* mTitleLabel = nullptr;
    KRSlider* mSlider = nullptr;
    KRNumberField* mValueText = nullptr;
    KRStepper* mStepper = nullptr;
    QString mLocalizable;
    QString mUnitLocalizable;
    QString mUnitString;
};
