#include "ViewHostWidget.h"

#include "TestViews.h"

#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Writes a word with the font and pen the painter starts with.
class WordNode : public ViewNode
{
public:
    using ViewNode::ViewNode;

protected:
    void drawRect(QPainter& painter, const QRectF&, const PaintContext&) override
    {
        painter.drawText(bounds(), Qt::AlignCenter, QStringLiteral("Drag me"));
    }
};

// Spans the whole tree but draws one translucent mark, and says so.
class MarkOverlay : public ViewNode
{
public:
    explicit MarkOverlay(const QRectF& frame)
        : ViewNode(frame)
    {
    }
    static constexpr QRectF kMark{150, 20, 12, 12};

protected:
    void drawRect(QPainter& painter, const QRectF&, const PaintContext&) override
    {
        painter.fillRect(kMark, QColor(0, 0, 255, 128));
    }
    QList<QRectF> drawnArea() const override { return {kMark}; }
};

// One canvas: an opaque root; a bordered page holding a turned background, a word, the moving node
// (translucent, bordered and turned) and a translucent node above it; an overlay over everything.
struct Canvas
{
    Canvas()
    {
        host.setAttribute(Qt::WA_OpaquePaintEvent);
        host.resize(240, 160);
        root->addSubview(page);
        page->addSubview(background);
        page->addSubview(std::make_shared<WordNode>(QRectF(20, 95, 110, 30)));
        page->addSubview(moving);
        page->addSubview(above);
        root->addSubview(std::make_shared<MarkOverlay>(root->bounds()));
        background->setFrameRotation(3);
        moving->setFrameRotation(20);
        host.setRootView(root);
        host.setDrawnNodeCounter(&drawn);
        host.show();
        QApplication::processEvents();
    }

    // What the window shows: its backing store, as the repaints left it.
    QImage shown() const { return host.screen()->grabWindow(host.winId()).toImage(); }

    ViewHostWidget host;
    qint64 drawn = 0;
    std::shared_ptr<FilledNode> root = std::make_shared<FilledNode>(QRectF(0, 0, 240, 160), Qt::white);
    std::shared_ptr<FilledNode> page
        = std::make_shared<FilledNode>(QRectF(20, 10, 200, 140), QColor(250, 240, 220), Qt::gray, 1.5);
    std::shared_ptr<FilledNode> background = std::make_shared<FilledNode>(QRectF(10, 10, 180, 120), QColor(200, 230, 255));
    std::shared_ptr<FilledNode> moving
        = std::make_shared<FilledNode>(QRectF(30, 30, 50, 40), QColor(255, 0, 0, 140), Qt::black, 2.0);
    std::shared_ptr<FilledNode> above = std::make_shared<FilledNode>(QRectF(90, 40, 40, 60), QColor(0, 160, 0, 120));
};

const QColor kChangedBackground(120, 200, 120);

}  // namespace

// The same drag on two canvases, one repainting from the picture of what lies under the moving
// node, the other painting every node: each frame is the same to the pixel, also after changes
// under the moving node, above it and to its place in the paint order, while the picture spares
// most of the drawing.
TEST(ViewStillLayer, aDragShowsTheSameFramesWithAndWithoutThePictureOfTheStillNodes)
{
    Canvas pictured;
    Canvas plain;
    pictured.host.setMovingNodes({pictured.moving});
    const auto move = [](Canvas& canvas) { canvas.moving->setFrameOrigin(canvas.moving->frameOrigin() + QPointF(7, 3)); };
    const struct
    {
        const char* step;
        std::function<void(Canvas&)> apply;
    } steps[] = {
        {"first move", move},
        {"second move, under the node above", move},
        {"third move", move},
        {"the background under the moving node changes",
         [](Canvas& canvas) { canvas.background->setFill(kChangedBackground); }},
        {"a move after the change", move},
        {"the node above changes", [](Canvas& canvas) { canvas.above->setFill(QColor(160, 0, 160, 100)); }},
        {"the moving node goes under the background",
         [](Canvas& canvas) { canvas.page->insertSubview(canvas.moving, 0); }},
        {"a move under the background", move},
        {"the page turns", [](Canvas& canvas) { canvas.page->setFrameRotation(-2); }},
        {"a last move", move},
    };
    pictured.drawn = plain.drawn = 0;
    qint64 picturedMoves = 0, plainMoves = 0;  // nodes drawn by the second and third moves, once the picture is made
    for (const auto& step : steps) {
        if (&step == steps + 1)
            pictured.drawn = plain.drawn = 0;
        if (&step == steps + 3) {
            picturedMoves = pictured.drawn;
            plainMoves = plain.drawn;
        }
        step.apply(pictured);
        step.apply(plain);
        QApplication::processEvents();
        const QImage shown = pictured.shown();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown, plain.shown()) << step.step;
    }
    EXPECT_EQ(pictured.shown().pixelColor(60, 100), kChangedBackground) << "the changed background shows";
    EXPECT_LT(picturedMoves * 2, plainMoves) << "pictured " << picturedMoves << ", plain " << plainMoves;

    // Once the motion ends, repaints draw the tree again.
    pictured.host.setMovingNodes({});
    pictured.drawn = plain.drawn = 0;
    for (Canvas* canvas : {&pictured, &plain}) {
        move(*canvas);
        QApplication::processEvents();
    }
    EXPECT_EQ(pictured.shown(), plain.shown());
    EXPECT_EQ(pictured.drawn, plain.drawn);
}
