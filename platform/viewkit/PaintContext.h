#pragma once

#include <QRectF>

#include <optional>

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
    const std::optional<QRectF>& dirtyRect() const { return mDirtyRect; }
    void setDirtyRect(const QRectF& rect) { mDirtyRect = rect; }
    // Counts the nodes that draw their content, for measurements (none: not counted).
    void setDrawnNodeCounter(qint64* counter) { mDrawnNodes = counter; }
    void noteNodeDrawn() const
    {
        if (mDrawnNodes)
            ++*mDrawnNodes;
    }

private:
    Target mTarget;
    std::optional<QRectF> mDirtyRect;
    qint64* mDrawnNodes = nullptr;
};
