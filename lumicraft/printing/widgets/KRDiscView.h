#pragma once

#include "KRBaseWidget.h"

#include <QColor>

// A drawing of a disc for the disc pane: the whole disc (120 mm across) in the base colour, the
// printable ring up to the outer edge in the range colour, the unprinted centre in the base colour
// again and the centre hole in the background colour. Lengths are millimetres; 0 leaves a circle out.
class KRDiscView : public KRBaseWidget
{
    Q_OBJECT
    Q_PROPERTY(double innerDiameter READ innerDiameter WRITE setInnerDiameter)
    Q_PROPERTY(double outline READ outline WRITE setOutline)
    Q_PROPERTY(QColor colorBase READ colorBase WRITE setColorBase)
    Q_PROPERTY(QColor colorRange READ colorRange WRITE setColorRange)

public:
    static constexpr double discDiameter = 120.0;  // millimetres
    static constexpr double holeFraction = 0.125;  // 15 mm of the disc's 120
    static constexpr double discFraction = 0.8;    // of the view's smaller side

    explicit KRDiscView(QWidget* parent = nullptr);

    double innerDiameter() const { return mInnerDiameter; }
    // Stores the value and repaints.
    void setInnerDiameter(double millimetres);
    double outline() const { return mOutline; }
    // Stores the value and repaints.
    void setOutline(double millimetres);
    QColor colorBase() const { return mColorBase; }
    void setColorBase(const QColor& color) { mColorBase = color; }
    QColor colorRange() const { return mColorRange; }
    void setColorRange(const QColor& color) { mColorRange = color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double mInnerDiameter = 0;
    double mOutline = 0;
    QColor mColorBase;
    QColor mColorRange;
};
