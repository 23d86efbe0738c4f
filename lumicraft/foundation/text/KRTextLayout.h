#pragma once

#include "KRTextAttributes.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class QTextLayout;

// One layout of a text with its attributes, in layout units (see KRTextAttributes), made once with
// the font sized in whole layout units, design metrics and no hinting. Everything that measures a text asks
// a layout, and drawing paints the same layout under the painter's scale, so what is measured is
// what is drawn at every preview scale.
//
// Lines are separated by line feeds and, when the attributes wrap, broken at word boundaries (or
// inside a word longer than the line) at the line width. Horizontal lines stack downward; vertical
// lines are laid out along their column and stand as columns from right to left. Alignment places
// each line within the line width (the widest line when not wrapping): along the row, or along the
// column from the top. The shadow, once drawn, is kept with the layout for later paints at the
// same scale.
class KRTextLayout
{
public:
    // One laid-out line.
    struct Line
    {
        qsizetype start = 0;   // first UTF-16 unit of the line in the laid-out text
        qsizetype length = 0;  // without the line feed
        QRectF rect;           // the line's box in the layout's own coordinates (turned when vertical)
    };

    // lineWidth limits a line (the column length when vertical) when the attributes wrap;
    // otherwise it is ignored.
    KRTextLayout(const QString& text, const KRTextAttributes& attributes, double lineWidth = 0.0);
    ~KRTextLayout();
    KRTextLayout(const KRTextLayout&) = delete;
    KRTextLayout& operator=(const KRTextLayout&) = delete;

    const QString& text() const { return mText; }
    const KRTextAttributes& attributes() const { return mAttributes; }
    // The lines, first to last (as rows, or as columns from the right).
    const QList<Line>& lines() const { return mLines; }
    // The laid-out extent: (widest line, stacked line heights) horizontally, (stacked column
    // thicknesses, longest column) vertically; not rounded. A line's height counts its leading.
    QSizeF size() const;
    // size() with each side rounded up: the size a text's own view takes.
    QSizeF naturalSize() const;
    // The height of the first line (its thickness as a column), leading included.
    double firstLineHeight() const;

    // Paints the text into box (layout units, in the painter's current coordinates): the shadow,
    // then the glyphs with their outline and underline. Rows start at the box's top, columns at
    // its right edge; alignment uses the line width, or the box when none was given.
    void draw(QPainter& painter, const QRectF& box) const;

private:
    struct ShadowImage
    {
        double deviceScale = 0.0;
        QRectF box;
        QRectF inkRect;
        QImage image;
    };

    // The glyphs without shadow, in a box whose top-left corner is the origin.
    void drawGlyphs(QPainter& painter, double boxWidth) const;
    void drawHorizontalLines(QPainter& painter, double alignWidth) const;
    void drawVerticalLines(QPainter& painter, double alignLength) const;
    // How far the aligned lines start inside alignWidth.
    double alignmentOffset(double alignWidth, double lineLength) const;
    void drawShadow(QPainter& painter, const QRectF& box) const;

    QString mText;  // as laid out: line feeds as line separators, vertical forms applied
    KRTextAttributes mAttributes;
    double mLineWidth = 0.0;
    std::unique_ptr<QTextLayout> mLayout;
    QList<Line> mLines;
    double mWidestLine = 0.0;
    double mStackedHeight = 0.0;
    mutable ShadowImage mShadow;
};
