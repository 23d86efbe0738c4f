/*
 * Two simple nodes that give view tests known pixels. One fills the rectangle it is asked to draw
 * and may add a border, the other stretches a picture over its bounds. Both override drawRect()
 * and leave geometry and painting order to ViewNode.
 */
#pragma once

#include "ViewNode.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <utility>

// A node that fills its bounds and strokes a border inside them.
class FilledNode : public ViewNode
{
public:
    FilledNode(const QRectF& frame, const QColor& fill, const QColor& border = QColor(), double borderWidth = 0.0)
        : ViewNode(frame)
        , mFill(fill)
        , mBorder(border)
        , mBorderWidth(borderWidth)
    {
    }

    void setFill(const QColor& fill)
    {
        mFill = fill;
        // Without this request the new colour would wait for some other repaint.
        setNeedsDisplay();
    }

protected:
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext&) override
    {
        painter.fillRect(rect, mFill);
        if (mBorderWidth > 0.0) {
            painter.setPen(QPen(mBorder, mBorderWidth));
            // A pen is centred on its path, so the path moves in by half the width: on a 10 x 10
            // node a border of 2 follows (1, 1, 8, 8) and covers 0 to 10.
            const double half = mBorderWidth / 2.0;
            painter.drawRect(bounds().adjusted(half, half, -half, -half));
        }
    }

private:
    QColor mFill;
    QColor mBorder;
    double mBorderWidth;
};

// A node that draws a picture over its bounds.
class PictureNode : public ViewNode
{
public:
    PictureNode(const QRectF& frame, QImage picture)
        : ViewNode(frame)
        , mPicture(std::move(picture))
    {
    }

protected:
    void drawRect(QPainter& painter, const QRectF&, const PaintContext&) override { painter.drawImage(bounds(), mPicture); }

private:
    QImage mPicture;
};
