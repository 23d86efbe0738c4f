/*
 * Keeps a cached image of the part of a view tree that paints below the first moving node. Marked
 * nodes only clear a validity flag; the image is redrawn lazily when the next paintUnder finds
 * that it no longer fits. Moving nodes and the split are held weakly, so a destroyed node
 * invalidates the picture and does not leave a dangling pointer.
 */
#include "ViewStillLayer.h"

#include "PaintContext.h"
#include "ViewNode.h"

#include <QPainter>

namespace {

// Whether first paints before second starts (before it, or as one of its ancestors).
bool paintsUnder(const ViewNode& first, const ViewNode& second)
{
    const ViewNode::PaintPlace place = first.paintPlaceAgainst(second);
    return place == ViewNode::PaintPlace::Before || place == ViewNode::PaintPlace::Encloses;
}

}  // namespace

void ViewStillLayer::setMovingNodes(const std::vector<std::shared_ptr<ViewNode>>& nodes)
{
    mMovingNodes.assign(nodes.begin(), nodes.end());
    // A changed but non-empty set keeps the picture, which still fits if the split is the same
    // node.
    if (mMovingNodes.empty())
        drop();
}

void ViewStillLayer::drop()
{
    mPicture = QImage();
    mPictureSplit.reset();
    mIsValid = false;
}

const ViewNode* ViewStillLayer::split(const ViewNode& root) const
{
    const ViewNode* first = nullptr;
    for (const auto& weak : mMovingNodes) {
        const std::shared_ptr<ViewNode> node = weak.lock();
        // Keeps the earliest node seen so far. With paint order A, B, C and moving nodes C and A,
        // C is taken first and then replaced by A. An ancestor wins over its own descendant.
        if (node && node->rootView() == &root && (!first || paintsUnder(*node, *first)))
            first = node.get();
    }
    return first;
}

void ViewStillLayer::nodeMarked(const ViewNode& node)
{
    if (!mIsValid)
        return;
    const std::shared_ptr<const ViewNode> pictureSplit = mPictureSplit.lock();
    // Marks from the split itself or from nodes after it leave the picture valid, which is what
    // spares the redraw during a drag.
    if (!pictureSplit || pictureSplit.get() != split(*node.rootView()) || paintsUnder(node, *pictureSplit))
        mIsValid = false;  // painted again at the next repaint, into the same image when it fits
}

bool ViewStillLayer::fits(const Surface& surface, const ViewNode& split) const
{
    return mIsValid && mPictureSplit.lock().get() == &split && mPictureSurface.pixelSize == surface.pixelSize
           && mPictureSurface.devicePixelRatio == surface.devicePixelRatio && mPictureSurface.format == surface.format
           && mPictureSurface.font == surface.font && mPictureSurface.pen == surface.pen;
}

void ViewStillLayer::paintUnder(QPainter& painter, ViewNode& root, const ViewNode& split, const Surface& surface,
                                const PaintContext& context)
{
    if (!fits(surface, split)) {
        if (mPicture.size() != surface.pixelSize || mPicture.format() != surface.format)
            mPicture = QImage(surface.pixelSize, surface.format);
        mPicture.setDevicePixelRatio(surface.devicePixelRatio);
        // A reused image still holds the old picture and a new one starts uninitialised.
        mPicture.fill(Qt::transparent);
        mPictureSurface = surface;
        mPictureSplit = split.weak_from_this();
        // Valid from here: a node that asks to be redrawn while the picture is painted drops it.
        mIsValid = true;
        QPainter picturePainter(&mPicture);
        picturePainter.setRenderHints(painter.renderHints());
        picturePainter.setFont(surface.font);
        picturePainter.setPen(surface.pen);
        PaintContext under = context;
        // Later repaints may touch other regions, so the picture has to cover the whole tree, not
        // just this event's dirty area.
        under.clearDirtyArea();
        under.setLayers(PaintContext::Layers::UnderSplit, &split);
        root.paint(picturePainter, under);
    }
    painter.save();
    // Source mode also copies transparent pixels, so nothing of the previous frame shows through.
    // The restore puts normal blending back for the nodes painted on top.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), mPicture);
    painter.restore();
}
