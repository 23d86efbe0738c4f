#pragma once

#include "KRFlipView.h"

#include <QFont>
#include <QList>

// One of the two rulers along the edges of the edit area: centimetre marks counted 0, 1, 2 … in
// both directions from a zero position, with half and quarter ticks between them, at the page's
// preview scale, and a pointer line that follows the mouse. Ticks stand on the bottom edge of a
// horizontal ruler and on the right edge of a vertical one; labels sit at the opposite edge.
// Main thread only.
class KRMeasureView : public KRFlipView
{
public:
    // One centimetre mark: its label, its place along the ruler and the side of zero it counts.
    struct Mark
    {
        qint64 number = 0;
        double position = 0.0;
        bool isPositive = true;
        bool operator==(const Mark&) const = default;
    };

    // Stroke widths of the ticks; the pointer line is stroked with the width the last tick left.
    static constexpr double kCentimetreTickWidth = 1.2;
    static constexpr double kHalfTickWidth = 1.0;
    static constexpr double kQuarterTickWidth = 0.75;
    // Label sizes, pixels: the small one while a centimetre is at most kSmallLabelInterval points.
    static constexpr double kSmallLabelPixels = 8.0;
    static constexpr double kLabelPixels = 10.0;
    static constexpr double kSmallLabelInterval = 13.0;
    // No labels while a centimetre is at most this many points.
    static constexpr double kLabelledInterval = 10.0;

    KRMeasureView() = default;
    explicit KRMeasureView(const QRectF& frame)
        : KRFlipView(frame)
    {
    }

    // The marks of a ruler of length whose zero lies at centerPoint, interval points per
    // centimetre: step n at n × interval from zero, on each side that stays inside (0, length).
    static QList<Mark> measureMarks(double centerPoint, double length, double interval);
    // The label font for interval points per centimetre: the application font at 8 or 10 pixels.
    static QFont labelFont(double interval);
    // Whether labels are drawn at interval points per centimetre.
    static bool drawsLabels(double interval) { return interval > kLabelledInterval; }

    // ---------------------------------------------------------------- Properties
    bool isVertical() const { return mIsVertical; }
    void setIsVertical(bool vertical) { mIsVertical = vertical; }
    bool rulerHidden() const { return mRulerHidden; }
    // Each of these three stores the value and marks the ruler for redrawing.
    void setRulerHidden(bool hidden);
    double rulerPoint() const { return mRulerPoint; }
    void setRulerPoint(double point);
    double centerPoint() const { return mCenterPoint; }
    void setCenterPoint(double point);
    // View points per print unit, as the page's.
    double previewScale() const { return mPreviewScale; }
    void setPreviewScale(double scale) { mPreviewScale = scale; }
    // One centimetre in view points.
    double scaleInterval() const;

protected:
    // The base drawing; then, unless the preview scale is 0, the marks and the pointer.
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;

private:
    // Along the ruler and across it.
    double rulerLength() const;
    double rulerThickness() const;
    void drawMeasure(QPainter& painter, double& strokeWidth) const;
    void drawMeasureMark(QPainter& painter, const Mark& mark, const QFont& font, double& strokeWidth) const;
    void drawLineWithBaseOrigin(QPainter& painter, double origin, double length, double width, double& strokeWidth) const;
    void drawRuler(QPainter& painter, double strokeWidth) const;

    bool mIsVertical = false;
    bool mRulerHidden = false;
    double mRulerPoint = 0.0;
    double mCenterPoint = 0.0;
    double mPreviewScale = 0.0;
};
