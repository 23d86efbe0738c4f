#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>

// The plate behind a purpose item's title: square top corners and bottom corners rounded by
// cornerRadius (points). Without a background colour it draws nothing.
class KRPurposeSelectionTitleBackView : public QWidget
{
    Q_OBJECT

public:
    explicit KRPurposeSelectionTitleBackView(QWidget* parent = nullptr);

    double cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(double radius);
    // Invalid: none.
    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor& color);

    // The plate's outline in a rectangle of that size, y growing downwards.
    static QPainterPath platePath(const QSizeF& size, double cornerRadius);
    // Fills the plate into rect; nothing without a colour.
    static void drawBackgroundWithRect(QPainter& painter, const QRectF& rect, double cornerRadius, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double mCornerRadius = 6;
    QColor mBackgroundColor;
};
