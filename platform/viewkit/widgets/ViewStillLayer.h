#pragma once

#include <QFont>
#include <QImage>
#include <QPen>

#include <memory>
#include <vector>

class PaintContext;
class QPainter;
class ViewNode;

// The still part of a view tree while some of its nodes move (a drag), for the widget that shows
// the tree: a picture of everything that paints before the first moving node in paint order (the
// split), made once and copied into each repaint, over which the widget paints the split node and
// what comes after it. The picture is painted again at the next repaint after a node that paints
// under the split asked to be redrawn, and when the widget's pixel size, pixel ratio, image format,
// font or pen changed. Main thread only.
//
// Usage (the widget):
//   layer.setMovingNodes({dragged});                // when the drag starts; {} when it ends
//   root->setDisplayRectHandler([&](const ViewNode& node, const QRectF&) { layer.nodeMarked(node); ... });
//   // in the paint event, painting into the widget's raster image:
//   if (const ViewNode* split = layer.split(*root)) {
//       layer.paintUnder(painter, *root, *split, surface, context);
//       context.setLayers(PaintContext::Layers::FromSplit, split);
//   }
//   root->paint(painter, context);
class ViewStillLayer
{
public:
    // What the widget paints into: the picture is made to match it pixel for pixel.
    struct Surface
    {
        QSize pixelSize;  // device pixels
        qreal devicePixelRatio = 1.0;
        QImage::Format format = QImage::Format_Invalid;
        QFont font;  // the painter's first font and pen, as the widget gives them
        QPen pen;
    };

    // The nodes that move, which the picture leaves out; none ends the picture.
    void setMovingNodes(const std::vector<std::shared_ptr<ViewNode>>& nodes);
    bool hasMovingNodes() const { return !mMovingNodes.empty(); }
    // A node of the tree asked to be redrawn: the picture is painted again at the next repaint when
    // the node paints under the split (before it, or as one of its ancestors).
    void nodeMarked(const ViewNode& node);
    // The first moving node of root's tree in paint order, or null when none is in it.
    const ViewNode* split(const ViewNode& root) const;
    // Copies the picture of what paints under split into painter (the widget's, whose clip is
    // the repainted region), painting the picture first when there is none or it does not match
    // the surface. Nodes drawn into the picture are counted in context's counter.
    void paintUnder(QPainter& painter, ViewNode& root, const ViewNode& split, const Surface& surface,
                    const PaintContext& context);
    // Forgets the picture and frees its image (a new tree, the motion ended).
    void drop();

private:
    bool fits(const Surface& surface, const ViewNode& split) const;

    std::vector<std::weak_ptr<ViewNode>> mMovingNodes;
    QImage mPicture;
    Surface mPictureSurface;
    std::weak_ptr<const ViewNode> mPictureSplit;
    bool mIsValid = false;
};
