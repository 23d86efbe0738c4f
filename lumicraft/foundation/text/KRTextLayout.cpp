/*
 * Lays a text out once with QTextLayout and answers both measuring and painting from that result.
 * The constructor prepares the font and text, creates the lines, then places their boxes once the
 * widest line is known. Vertical text is laid out as ordinary rows too; its sizes and boxes are
 * turned afterwards, and drawing turns the painter by a quarter. draw paints the shadow first,
 * from an image made by running the same glyph drawing into a buffer that is then blurred and
 * tinted.
 */
#include "KRTextLayout.h"

#include "KRGaussianBlur.h"
#include "KRVerticalText.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Width handed to lines that must not break. It never shows in the measurements, which use each
// line's natural width.
constexpr double unlimitedWidth = 1.0e7;
constexpr double outlineWidthPerSize = 0.03;

QColor drawnColor(const std::optional<KRColor>& color)
{
    return color ? color->toQColor() : QColor(Qt::black);
}

// The font sized in pixels, one layout unit each: the layout then needs no device resolution (a
// font resolved for a device loses its letter spacing) and measures alike on every machine.
QFont layoutFont(const KRTextAttributes& attributes)
{
    QFont font = attributes.font.value_or(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    // A font set in points reports a pixel size of -1, so its point size is taken over as pixels:
    // 11.6 becomes 12, and the result is at least 1. A font already set in pixels keeps its size.
    if (font.pixelSize() <= 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pointSizeF()))));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    if (attributes.kerning != 0.0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, attributes.kerning);
    return font;
}

double outlineWidth(const QFont& font)
{
    return outlineWidthPerSize * font.pixelSize();
}

// Slants what is drawn next about the baseline: one unit to the right per unit above it.
void slantAboutBaseline(QPainter& painter, double baseline)
{
    painter.translate(0.0, baseline);
    // The calls act on the drawing in reverse order: the baseline moves to zero, the shear
    // follows, then it moves back. A point 10 above the baseline (y = -10) shifts 10 to the right.
    painter.shear(-1.0, 0.0);
    painter.translate(0.0, -baseline);
}

}  // namespace

KRTextLayout::KRTextLayout(const QString& text, const KRTextAttributes& attributes, double lineWidth)
    : mAttributes(attributes)
    , mLineWidth(attributes.wraps ? std::max(lineWidth, 0.0) : 0.0)
{
    const QFont font = layoutFont(attributes);
    mText = attributes.isVertical ? KRVerticalText::withPresentationForms(text, font) : text;
    // QTextLayout breaks a line at a line separator, not at a line feed. One unit replaces one
    // unit, so text positions stay the same.
    mText.replace(u'\n', QChar::LineSeparator);
    mLayout = std::make_unique<QTextLayout>(mText, font);
    QTextOption option;
    option.setWrapMode(attributes.wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    option.setAlignment(Qt::AlignLeft);
    mLayout->setTextOption(option);

    QTextCharFormat format;
    format.setForeground(drawnColor(attributes.color));
    // These formats serve horizontal drawing. Vertical lines are painted as paths, so
    // drawVerticalLines applies fill and outline itself.
    if (attributes.outlineColor)
        format.setTextOutline(QPen(attributes.outlineColor->toQColor(), outlineWidth(font)));
    if (attributes.isUnderline && !attributes.isVertical) {
        format.setFontUnderline(true);
        format.setUnderlineColor(drawnColor(attributes.underlineColor ? attributes.underlineColor : attributes.color));
    }
    mLayout->setFormats({QTextLayout::FormatRange{0, int(mText.size()), format}});

    const double width = attributes.wraps ? mLineWidth : unlimitedWidth;
    double y = 0.0;
    mLayout->beginLayout();
    for (QTextLine line = mLayout->createLine(); line.isValid(); line = mLayout->createLine()) {
        // Setting the width is what breaks the line, so height, length and natural width are read
        // only after it.
        line.setLineWidth(width);
        // Spacing goes between lines only: three lines of height 20 with spacing 5 start at 0, 25
        // and 50 and stack to 70.
        if (!mLines.isEmpty())
            y += attributes.lineSpacing;
        line.setPosition(QPointF(0.0, y));
        y += line.height() + std::max(0.0, double(line.leading()));
        qsizetype length = line.textLength();
        // Qt counts the separator in the line's length; the stored length leaves it out.
        if (length > 0 && mText.at(line.textStart() + length - 1) == QChar::LineSeparator)
            --length;
        mLines.append(Line{line.textStart(), length, QRectF()});
        mWidestLine = std::max(mWidestLine, double(line.naturalTextWidth()));
    }
    mLayout->endLayout();
    mStackedHeight = y;

    // A second pass is needed because, without wrapping, lines align within the widest one, known
    // only after all are created.
    const double alignWidth = attributes.wraps ? mLineWidth : mWidestLine;
    for (int i = 0; i < mLines.size(); ++i) {
        const QTextLine line = mLayout->lineAt(i);
        const double length = line.naturalTextWidth();
        const double along = alignmentOffset(alignWidth, length);
        const double thickness = line.height() + std::max(0.0, double(line.leading()));
        // Columns count from the right, so the stacking position is mirrored: with two columns 20
        // thick and a stack of 40, the first gets x = 20 and the second x = 0.
        mLines[i].rect = attributes.isVertical ? QRectF(mStackedHeight - line.y() - thickness, along, thickness, length)
                                               : QRectF(along, line.y(), length, thickness);
    }
}

KRTextLayout::~KRTextLayout() = default;

QSizeF KRTextLayout::size() const
{
    const QSizeF rows(mAttributes.wraps ? std::max(mWidestLine, 0.0) : mWidestLine, mStackedHeight);
    return mAttributes.isVertical ? rows.transposed() : rows;
}

QSizeF KRTextLayout::naturalSize() const
{
    const QSizeF extent = size();
    return QSizeF(std::ceil(extent.width()), std::ceil(extent.height()));
}

double KRTextLayout::firstLineHeight() const
{
    if (mLayout->lineCount() == 0)
        return 0.0;
    const QTextLine line = mLayout->lineAt(0);
    return line.height() + std::max(0.0, double(line.leading()));
}

// With a width of 100 and a line of 60, a centred line starts at 20 and a right-aligned one at 40.
// Constructor and drawing both use this, which keeps the stored boxes in step with the painted
// lines.
double KRTextLayout::alignmentOffset(double alignWidth, double lineLength) const
{
    const double room = alignWidth - lineLength;
    if (mAttributes.alignment.testFlag(Qt::AlignHCenter))
        return room / 2.0;
    if (mAttributes.alignment.testFlag(Qt::AlignRight))
        return room;
    return 0.0;
}

void KRTextLayout::draw(QPainter& painter, const QRectF& box) const
{
    // Drawn before the painter moves, since the shadow places itself by the box in the caller's
    // coordinates.
    if (mAttributes.shadow)
        drawShadow(painter, box);
    painter.save();
    painter.translate(box.topLeft());
    drawGlyphs(painter, box.width());
    painter.restore();
}

void KRTextLayout::drawGlyphs(QPainter& painter, double boxWidth) const
{
    if (mAttributes.isVertical) {
        painter.save();
        painter.translate(boxWidth, 0.0);
        // After moving to the top right corner and turning clockwise, the layout's x runs down the
        // page and its y runs left, so stacked rows become columns from right to left.
        painter.rotate(90.0);
        drawVerticalLines(painter, mAttributes.wraps ? mLineWidth : mWidestLine);
        painter.restore();
    } else {
        drawHorizontalLines(painter, mAttributes.wraps ? mLineWidth : mWidestLine);
    }
}

void KRTextLayout::drawHorizontalLines(QPainter& painter, double alignWidth) const
{
    for (int i = 0; i < mLayout->lineCount(); ++i) {
        const QTextLine line = mLayout->lineAt(i);
        painter.save();
        if (mAttributes.isOblique)
            slantAboutBaseline(painter, line.y() + line.ascent());
        // The line already holds its y from the constructor, so only the alignment offset is
        // added. The surrounding save and restore keep one line's slant from reaching the next.
        line.draw(&painter, QPointF(alignmentOffset(alignWidth, line.naturalTextWidth()), 0.0));
        painter.restore();
    }
}

void KRTextLayout::drawVerticalLines(QPainter& painter, double alignLength) const
{
    const QColor fill = drawnColor(mAttributes.color);
    const std::optional<QPen> outline = mAttributes.outlineColor
        ? std::optional<QPen>(QPen(mAttributes.outlineColor->toQColor(), outlineWidth(mLayout->font())))
        : std::nullopt;
    for (int i = 0; i < mLayout->lineCount(); ++i) {
        const QTextLine line = mLayout->lineAt(i);
        const double along = alignmentOffset(alignLength, line.naturalTextWidth());
        const double middle = line.y() + (line.ascent() + line.descent()) / 2.0;
        QPainterPath column;
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, mText);
        clusters.setPosition(line.textStart());
        const qsizetype end = line.textStart() + line.textLength();
        for (qsizetype start = line.textStart(); start < end;) {
            const qsizetype next = std::min<qsizetype>(clusters.toNextBoundary(), end);
            // The finder returns -1 when no boundary is left; stopping here keeps the loop from
            // standing still or going backwards.
            if (next <= start)
                break;
            const double left = line.cursorToX(int(start));
            const double right = line.cursorToX(int(next));
            // The first code point decides for the whole cluster, so combining marks turn together
            // with their base. Converting to UCS-4 joins surrogate pairs first.
            const bool upright = KRVerticalText::isUpright(mText.mid(start, next - start).toUcs4().value(0));
            QTransform turn;
            if (upright) {
                const QPointF centre((left + right) / 2.0, middle);
                // Turning back by 90 degrees about the cluster's centre cancels the painter's
                // quarter turn, so the character stands upright in its column. The others keep the
                // turn and lie on their side.
                turn.translate(centre.x(), centre.y()).rotate(-90.0).translate(-centre.x(), -centre.y());
            }
            for (const QGlyphRun& run : line.glyphRuns(int(start), int(next - start))) {
                const QRawFont rawFont = run.rawFont();
                const QList<quint32> glyphs = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                for (qsizetype g = 0; g < glyphs.size(); ++g) {
                    QTransform place = QTransform::fromTranslate(positions[g].x(), positions[g].y());
                    if (mAttributes.isOblique)
                        place = QTransform(1, 0, -1, 1, 0, 0) * place;  // slant about the glyph's baseline
                    // The left factor acts first: slant about the glyph's origin, move to its
                    // place in the line, then turn upright. Another order would slant or turn
                    // about the wrong point.
                    column.addPath((place * turn).map(rawFont.pathForGlyph(glyphs[g])));
                }
            }
            start = next;
        }
        column.translate(along, 0.0);
        painter.fillPath(column, fill);
        if (outline)
            painter.strokePath(column, *outline);
    }
}

void KRTextLayout::drawShadow(QPainter& painter, const QRectF& box) const
{
    const KRTextShadowStyle& shadow = *mAttributes.shadow;
    const QTransform world = painter.worldTransform();
    // The area scale's square root gives one length scale even under rotation: a painter scaled by
    // 2 has determinant 4, hence 2. A collapsed transform gives 0 and nothing is drawn.
    const double deviceScale = std::sqrt(std::abs(world.determinant()));
    if (!(deviceScale > 0.0))
        return;
    // The attributes do not change after construction, so only scale and box can make the kept
    // image stale. The shadow's offset is applied at the final drawing and is not part of the
    // image.
    if (mShadow.image.isNull() || mShadow.deviceScale != deviceScale || mShadow.box != box) {
        // Room for the blur, the outline and the slant.
        const double sigma = shadow.blurRadius / 2.0;
        const double fontSize = mLayout->font().pixelSize();
        // A blur radius of 8 at font size 20 gives 12 + 2 + 2 = 16 on each side, or 12 + 30 + 2 =
        // 44 when oblique. Too small a margin would cut the shadow off at the image's edge.
        const double margin = 3.0 * sigma + fontSize * (mAttributes.isOblique ? 1.5 : 0.1) + 2.0;
        const QRectF inkRect = box.adjusted(-margin, -margin, margin, margin);
        const QSize pixels(int(std::ceil(inkRect.width() * deviceScale)), int(std::ceil(inkRect.height() * deviceScale)));
        if (pixels.isEmpty())
            return;
        QImage coverage(pixels, QImage::Format_ARGB32_Premultiplied);
        coverage.fill(Qt::transparent);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // blur reads it.
            QPainter imagePainter(&coverage);
            imagePainter.setRenderHint(QPainter::Antialiasing);
            imagePainter.scale(deviceScale, deviceScale);
            imagePainter.translate(box.topLeft() - inkRect.topLeft());
            drawGlyphs(imagePainter, box.width());
        }
        QImage tinted = KRGaussianBlur::blurredImage(coverage, sigma * deviceScale);
        {
            QPainter tint(&tinted);
            // SourceIn keeps the blurred alpha and replaces the colour, so the shadow takes its
            // own colour whatever the text and outline are painted in.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(tinted.rect(), shadow.color.toQColor());
        }
        mShadow = ShadowImage{deviceScale, box, inkRect, tinted};
    }
    painter.drawImage(mShadow.inkRect.translated(shadow.offset), mShadow.image);
}
