#pragma once

#include <cups/ppd.h>

// A rectangle of edges in points (1/72 inch), y growing downwards.
struct CMorvaneRect
{
    double top = 0.0;
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
};

// The geometry of one paper size, held in one normal form: the imageable area's top-left corner
// is the origin, so the page rectangle is (0, 0, imageable height, imageable width) and the paper
// rectangle is (-top margin, -left margin, length - top margin, width - left margin).
class CMorvanePaperSizeStandardization
{
public:
    CMorvanePaperSizeStandardization() = default;
    CMorvanePaperSizeStandardization(const CMorvaneRect& paperRect, const CMorvaneRect& pageRect);
    explicit CMorvanePaperSizeStandardization(const ppd_size_t& size);

    // Takes a sheet and an imageable rectangle in any common origin.
    void setPaperRect(const CMorvaneRect& paperRect, const CMorvaneRect& pageRect);
    // Takes a PPD page size (points, origin at the bottom-left corner, y growing upwards).
    void setPPDSizeType(const ppd_size_t& size);

    const CMorvaneRect& standardizedPageRect() const { return mPageRect; }
    const CMorvaneRect& standardizedPaperRect() const { return mPaperRect; }
    double width() const { return mPaperRect.right - mPaperRect.left; }
    double length() const { return mPaperRect.bottom - mPaperRect.top; }
    double leftMargin() const { return mPageRect.left - mPaperRect.left; }
    double rightMargin() const { return mPaperRect.right - mPageRect.right; }
    double topMargin() const { return mPageRect.top - mPaperRect.top; }
    double bottomMargin() const { return mPaperRect.bottom - mPageRect.bottom; }

    // Equal within 0.1 mm (72/254 point) on every edge; a null other counts as all zeros.
    bool isEqualToPaperSize(const CMorvanePaperSizeStandardization* other) const;
    // Equal within 1 point on every edge.
    bool isEqualInErrorRangeCustomPaperToPaperSize(const CMorvanePaperSizeStandardization* other) const;

private:
    bool isEqualWithin(const CMorvanePaperSizeStandardization* other, double tolerance) const;

    CMorvaneRect mPageRect;
    CMorvaneRect mPaperRect;
};
