#pragma once

#include <QList>
#include <QRectF>
#include <QRegion>

#include <optional>

class ViewNode;

// What a tree is being painted for. A node that must look different on screen (placeholders,
// knobs, guides) asks the context, never the paint device.
class PaintContext
{
public:
    enum class Target {
        Screen,     // the live tree in a host widget
        Thumbnail,  // a reduced copy rendered into an image
        Print       // a print-unit copy rendered into a PDF page or a print image
    };

    explicit constexpr PaintContext(Target target = Target::Screen)
        : mTarget(target)
    {
    }

    constexpr Target target() const { return mTarget; }
    constexpr bool isScreen() const { return mTarget == Target::Screen; }
    constexpr bool isThumbnail() const { return mTarget == Target::Thumbnail; }
    constexpr bool isPrint() const { return mTarget == Target::Print; }

    // The part of the window being repainted (window coordinates): nodes whose painted area
    // misses it are skipped. None repaints everything.
    void setDirtyRect(const QRectF& rect) { mDirtyRects = QList<QRectF>{rect}; }
    // The same as the rectangles of a region (a widget's paint event), each tested by itself.
    void setDirtyRegion(const QRegion& region)
    {
        QList<QRectF> rects;
        for (const QRect& rect : region)
            rects << QRectF(rect);
        mDirtyRects = rects;
    }
    // None: everything is repainted.
    void clearDirtyArea() { mDirtyRects.reset(); }
    // Whether only part of the window is repainted.
    bool hasDirtyArea() const { return mDirtyRects.has_value(); }
    // Whether an area (window coordinates) meets the part being repainted; always without one.
    bool meetsDirtyArea(const QRectF& area) const
    {
        if (!mDirtyRects)
            return true;
        for (const QRectF& rect : *mDirtyRects) {
            if (area.intersects(rect))
                return true;
        }
        return false;
    }
    // Which part of the tree is painted, split at one node of it in paint order. A host that keeps a
    // picture of what lies under a moving node paints the picture with UnderSplit, then the rest
    // over it with FromSplit.
    enum class Layers {
        All,         // the whole tree
        UnderSplit,  // what paints before the split node: the nodes before it and its ancestors' own content
        FromSplit    // the split node and what paints after it, inside its ancestors' places and clips
    };
    // split is a node of the painted tree (not owned; it must outlive the painting).
    void setLayers(Layers layers, const ViewNode* split)
    {
        mLayers = split ? layers : Layers::All;
        mSplit = split;
    }
    Layers layers() const { return mLayers; }
    const ViewNode* split() const { return mSplit; }
    // Counts the nodes that draw their content, for measurements (none: not counted).
    void setDrawnNodeCounter(qint64* counter) { mDrawnNodes = counter; }
    void noteNodeDrawn() const
    {
        if (mDrawnNodes)
            ++*mDrawnNodes;
    }

private:
    Target mTarget;
    std::optional<QList<QRectF>> mDirtyRects;
    Layers mLayers = Layers::All;
    const ViewNode* mSplit = nullptr;
    qint64* mDrawnNodes = nullptr;
};
