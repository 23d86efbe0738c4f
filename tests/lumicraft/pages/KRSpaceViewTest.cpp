// The layers of a page that hold its objects and its outline: a repaint of part of the window
// draws them only where their background or border lies, and shows what a whole repaint shows.

#include "KRSpaceView.h"

#include "PaintContext.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <type_traits>

namespace {

// The canvas under the page: opaque, so a repainted rectangle starts from the same ground.
class GroundNode : public ViewNode
{
public:
    using ViewNode::ViewNode;

protected:
    // The ground fills whatever rectangle it is handed and so counts as one drawn node in each
    // pass.
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext&) override { painter.fillRect(rect, Qt::white); }
};

// Paints root over a copy of start, so the caller's image stays as it was. Without dirty, neither
// a clip nor a dirty rectangle is set and the whole window is drawn. The count goes into the
// caller's drawn, which is not reset here.
QImage painted(ViewNode& root, const QImage& start, const std::optional<QRect>& dirty, qint64& drawn)
{
    QImage image = start;
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing);
    PaintContext context;
    context.setDrawnNodeCounter(&drawn);
    if (dirty) {
        // The clip protects the pixels outside the rectangle; the context gets the same rectangle
        // so that nodes can be left out.
        painter.setClipRect(*dirty);
        context.setDirtyRect(*dirty);
    }
    root.paint(painter, context);
    return image;
}

}  // namespace

TEST(KRSpaceView, aRepaintOfPartOfTheWindowDrawsItOnlyWhereItsBackgroundOrBorderLies)
{
    const struct
    {
        const char* space;
        std::optional<KRColor> background;
        std::optional<KRColor> border;
        double borderWidth;
        double dottedLineLength;
    } spaces[] = {
        {"bare", std::nullopt, std::nullopt, 0.0, 0.0},
        {"hairline border", std::nullopt, KRColor{0.2, 0.4, 0.6, 1.0}, 0.0, 0.0},
        {"wide dotted border", std::nullopt, KRColor{0.8, 0.1, 0.1, 1.0}, 6.4, 3.0},
        {"translucent background", KRColor{0.1, 0.6, 0.2, 0.5}, std::nullopt, 0.0, 0.0},
    };
    // The space covers (10, 10) to (210, 160) of the window.
    const struct
    {
        const char* where;
        // In window coordinates. The 6.4 wide border reaches from x = 10 to 16.4, so the rectangle
        // starting at x = 16 still meets it by 0.4, while the hairline is far away.
        QRect dirty;
        // The columns follow the order of spaces, and the array takes its length from there. A row
        // for a new space must be extended by hand, or its last entry becomes false.
        bool drawn[std::extent_v<decltype(spaces)>];  // by each space above
    } repaints[] = {
        {"inside", QRect(60, 60, 40, 30), {false, false, false, true}},
        {"across the wide border's inner edge", QRect(16, 40, 6, 6), {false, false, true, true}},
        {"in the hairline's band", QRect(11, 80, 2, 2), {false, true, true, true}},
        {"across the bottom edge", QRect(100, 150, 20, 20), {false, true, true, true}},
        {"outside", QRect(215, 5, 10, 10), {false, false, false, false}},
    };
    for (size_t index = 0; index < std::size(spaces); ++index) {
        const auto& settings = spaces[index];
        auto root = std::make_shared<GroundNode>(QRectF(0, 0, 240, 180));
        auto space = std::make_shared<KRSpaceView>(QRectF(10, 10, 200, 150));
        space->setBackgroundColor(settings.background);
        space->setBorderColor(settings.border);
        space->setBorderWidth(settings.borderWidth);
        space->setDottedLineLength(settings.dottedLineLength);
        root->addSubview(space);
        QImage blank(240, 180, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so it is filled before anything is compared.
        blank.fill(Qt::black);
        qint64 drawn = 0;
        // The reference picture; the count of this pass is not looked at.
        const QImage whole = painted(*root, blank, std::nullopt, drawn);

        for (const auto& repaint : repaints) {
            QImage start = whole;
            // Magenta marks the area to repaint: a pixel the partial pass misses stays magenta and
            // breaks the comparison with whole. The temporary painter ends with this statement,
            // which frees start for the next one.
            QPainter(&start).fillRect(repaint.dirty, Qt::magenta);
            // Reset for each repaint, since the expected numbers are those of a single pass.
            drawn = 0;
            EXPECT_EQ(painted(*root, start, repaint.dirty, drawn), whole) << settings.space << ", " << repaint.where;
            // One is the ground alone, two the ground and the space.
            EXPECT_EQ(drawn, repaint.drawn[index] ? 2 : 1) << settings.space << ", " << repaint.where;
        }
    }
}
