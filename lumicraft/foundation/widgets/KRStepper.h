#pragma once

#include <QWidget>

class QToolButton;

// Two small arrow buttons that step a value up and down, repeating while held. stepperAction()
// follows every step; stepperMouseDown() and stepperMouseUp() bracket a press so an owner can make
// one undo step of a held press.
// Its inner views come from the interface file named after its class.
class KRStepper : public QWidget
{
    Q_OBJECT

public:
    explicit KRStepper(QWidget* parent = nullptr);

    double value() const { return mValue; }
    // Stores the value clamped to the range; no signal.
    void setValue(double value);
    double minimum() const { return mMinimum; }
    double maximum() const { return mMaximum; }
    void setRange(double minimum, double maximum);
    double increment() const { return mIncrement; }
    void setIncrement(double increment) { mIncrement = increment; }

    // One step up or down, as a click of an arrow does.
    void stepBy(int steps);

signals:
    void stepperAction();
    void stepperMouseDown();
    void stepperMouseUp();

private:
    void connectArrow(QToolButton* button, int direction);

    double mValue = 0;
    double mMinimum = 0;
    double mMaximum = 100;
    double mIncrement = 1;
    bool mPressed = false;
};
