#pragma once

#include "KRTextAlignment.h"
#include "KRTextAttributes.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <memory>

class KRTextLayout;
class QPainter;

// The characters of an arch text on their arc: a pure function of the first line, its attributes
// and the arc, in layout units, so a preview and a print view place the same characters at the same
// angles. Characters are grapheme clusters. Angles are degrees, clockwise from pointing right
// (y downward); the arc runs from its start to its end angle.
class KRArchTextPlacement
{
public:
    struct Arc
    {
        double radius = 0.0;  // inner radius
        double startAngle = 0.0;
        double endAngle = 0.0;
        bool invert = false;  // along the inside of the arc: tops toward the centre
        KRTextAlignment alignment = KRTextAlignment::left;
    };

    struct Glyph
    {
        qsizetype index = 0;  // cluster index in drawnText
        QString text;
        double angle = 0.0;     // of the character's centre
        double rotation = 0.0;  // the turn it is drawn with
        double width = 0.0;
        std::shared_ptr<const KRTextLayout> layout;
    };

    KRArchTextPlacement() = default;
    // Places line (no line feeds) along arc.
    static KRArchTextPlacement place(const QString& line, const KRTextAttributes& attributes, const Arc& arc);

    // The height of a line of the text (of " " for the empty text), and its width.
    static double lineHeight(const QString& line, const KRTextAttributes& attributes);

    // The text after centred trimming.
    const QString& drawnText() const { return mDrawnText; }
    const QList<Glyph>& glyphs() const { return mGlyphs; }
    // The cluster index of the last placed character; none when nothing was placed.
    std::optional<qsizetype> lastIndex() const;

    // Draws every glyph around centre, in layout units.
    void draw(QPainter& painter, const QPointF& centre) const;

private:
    QString mDrawnText;
    double mMiddleRadius = 0.0;  // the radius of the characters' centres
    double mHeight = 0.0;
    QList<Glyph> mGlyphs;
};
