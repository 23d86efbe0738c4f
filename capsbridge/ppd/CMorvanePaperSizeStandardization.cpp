/*
 * Brings a sheet and its imageable rectangle to a common origin so that two paper sizes can be
 * compared edge by edge, whatever coordinates they came in. Both non-default constructors and the
 * PPD setter end in setPaperRect, which shifts the two rectangles by the same amount. The two
 * public comparisons differ only in the tolerance they pass to isEqualWithin.
 */
#include "CMorvanePaperSizeStandardization.h"

#include <cmath>

CMorvanePaperSizeStandardization::CMorvanePaperSizeStandardization(const CMorvaneRect& paperRect, const CMorvaneRect& pageRect)
{
    setPaperRect(paperRect, pageRect);
}

CMorvanePaperSizeStandardization::CMorvanePaperSizeStandardization(const ppd_size_t& size)
{
    setPPDSizeType(size);
}

void CMorvanePaperSizeStandardization::setPaperRect(const CMorvaneRect& paperRect, const CMorvaneRect& pageRect)
{
    const double top = pageRect.top;
    const double left = pageRect.left;
    mPaperRect = {paperRect.top - top, paperRect.left - left, paperRect.bottom - top, paperRect.right - left};
    mPageRect = {pageRect.top - top, pageRect.left - left, pageRect.bottom - top, pageRect.right - left};
}

void CMorvanePaperSizeStandardization::setPPDSizeType(const ppd_size_t& size)
{
    // Negating the y values turns PPD's upward axis downward. With length 842, top 824 and bottom
    // 18, the sheet runs from -842 to 0 and the page from -824 to -18; setPaperRect then gives a
    // paper top of -842 + 824 = -18.
    const CMorvaneRect paper{-double(size.length), 0.0, 0.0, double(size.width)};
    const CMorvaneRect page{-double(size.top), double(size.left), -double(size.bottom), double(size.right)};
    setPaperRect(paper, page);
}

bool CMorvanePaperSizeStandardization::isEqualToPaperSize(const CMorvanePaperSizeStandardization* other) const
{
    return isEqualWithin(other, 72.0 / 254.0);
}

bool CMorvanePaperSizeStandardization::isEqualInErrorRangeCustomPaperToPaperSize(
    const CMorvanePaperSizeStandardization* other) const
{
    return isEqualWithin(other, 1.0);
}

bool CMorvanePaperSizeStandardization::isEqualWithin(const CMorvanePaperSizeStandardization* other, double tolerance) const
{
    const CMorvaneRect zero;
    const CMorvaneRect& otherPage = other ? other->mPageRect : zero;
    const CMorvaneRect& otherPaper = other ? other->mPaperRect : zero;
    const double pairs[8][2] = {
        {mPageRect.top, otherPage.top},         {mPageRect.left, otherPage.left},     {mPageRect.bottom, otherPage.bottom},
        {mPageRect.right, otherPage.right},     {mPaperRect.top, otherPaper.top},     {mPaperRect.left, otherPaper.left},
        {mPaperRect.bottom, otherPaper.bottom}, {mPaperRect.right, otherPaper.right},
    };
    for (const auto& pair : pairs) {
        // The negated "less than" makes a NaN edge count as different; a gap of exactly the
        // tolerance does too.
        if (!(std::fabs(pair[0] - pair[1]) < tolerance))
            return false;
    }
    return true;
}
