#pragma once

#include <QSlider>

// A slider that reports when the mouse goes down and up on it, so an owner can make one undo step
// of a drag. With decimal on, the slider works in tenths: floatValue() and setFloatRange() take
// the real values.
class KRSlider : public QSlider
{
    Q_OBJECT

public:
    explicit KRSlider(QWidget* parent = nullptr);

    bool isDecimal() const { return mDecimal; }
    void setDecimal(bool decimal) { mDecimal = decimal; }
    void setFloatRange(double minimum, double maximum);
    double floatValue() const;
    void setFloatValue(double value);

signals:
    void sliderMouseDown();
    void sliderMouseUp();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int scaled(double value) const;

    bool mDecimal = false;
};
