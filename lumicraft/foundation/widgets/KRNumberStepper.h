#pragma once

#include "KRNumberControllerView.h"

class KRNumberField;
class KRStepper;

// An entry field with an optional stepper and a unit, for positions, sizes, angles, font sizes
// and counts. changeValue() follows every change of the value; didStartChange() and changeEnd()
// bracket a held stepper press and each applied entry (also when the value stays), so an owner can
// make one undo step of it.
// Its inner views come from the interface file named after its class.
class KRNumberStepper : public KRNumberControllerView
{
    Q_OBJECT
    Q_PROPERTY(QString unitLocalizable READ unitLocalizable WRITE setUnitLocalizable)
    Q_PROPERTY(bool stepperHidden READ stepperHidden WRITE setStepperHidden)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize)

public:
    explicit KRNumberStepper(QWidget* parent = nullptr);

    QString unitLocalizable() const { return mUnitLocalizable; }
    void setUnitLocalizable(const QString& key) { mUnitLocalizable = key; }
    bool stepperHidden() const { return mStepperHidden; }
    void setStepperHidden(bool hidden) { mStepperHidden = hidden; }
    // Point size of the entry field's font; 0 keeps the default font.
    double fontSize() const { return mFontSize; }
    void setFontSize(double size) { mFontSize = size; }
    // " " and the localised unit, or "".
    QString unitString() const { return mUnitString; }

    KRNumberField* valueText() const { return mValueText; }
    KRStepper* stepper() const { return mStepper; }

    // Hands the limits and modes to the entry field and the stepper.
    void awakeFromNib() override;
    void setValue(double value) override;
    // Empties the entry field (the selected objects disagree).
    void emptyValue();

signals:
    void changeValue(double value);
    void didStartChange();
    void changeEnd();

protected:
    void valueDidUpdate() override;

private:
    KRNumberField* mValueText = nullptr;
    KRStepper* mStepper = nullptr;
    QString mUnitLocalizable;
    QString mUnitString;
    bool mStepperHidden = false;
    double mFontSize = 0;
};
