// Printable area and photo-frame geometry of a layout.

#include "KRTemplatePaperSizeObject.h"

#include "KRUtil.h"

#include <algorithm>
#include <cmath>

namespace {

// Margins taken off a portrait sheet, side to side and top to bottom. Landscape swaps them, so 112
// comes off the width and 72 off the height.
constexpr double marginLossWidth = 72;
constexpr double marginLossHeight = 112;
// Printable area of paper id "5A" in portrait, transposed for landscape. It is used as it stands,
// without mSize or the margin losses.
constexpr QSizeF a5MarginSheet(2098, 2976);
// Overlaps and edge differences up to this size are ignored when rows and columns are found.
// vergeFrameWithImageFrame() also takes it off each side length.
constexpr double overlapTolerance = 3;
// The widest gap at which a frame still counts as the left or upper neighbour of another; exactly
// 45 is included.
constexpr double neighbourGap = 45;
constexpr double shortEdgeAllowance = 36;
constexpr double longEdgeAllowance = 42;

// An absent id equals none of the three, so a layout without a paper id gets the normal margins.
bool isWholeSheetPaper(const std::optional<QString>& paperSizeId)
{
    return paperSizeId == QStringLiteral("DL") || paperSizeId == QStringLiteral("JK") || paperSizeId == QStringLiteral("IC");
}

// The number of entries of a row or column list; an absent or empty list counts as the frame alone.
qint64 entryCount(const std::optional<QJsonArray>& list)
{
    // The result is at least 1, which lets vergeFrameWithImageFrame() divide by it.
    return list && !list->isEmpty() ? list->size() : 1;
}

// The position of the frame's own index in its list, from 0; 0 when it is not listed.
qint64 positionInList(const std::optional<QJsonArray>& list, qint64 index)
{
    if (!list)
        return 0;
    for (qsizetype i = 0; i < list->size(); ++i) {
        if (list->at(i).toInteger() == index)
            return i;
    }
    return 0;
}

// One row or column: the first frame's index, then each frame whose edge lies more than the
// tolerance beyond the edge of the frame before it.
QJsonArray distinctIndexes(KRRecordList<KRTemplateImageFrame> line, double (*edge)(const KRTemplateImageFrame&))
{
    // The list came by value, so sorting leaves the caller's order alone. Frames with equal edges
    // keep the caller's order, which decides whose index stands for them. Null entries must be
    // left out beforehand, as both callbacks dereference.
    std::stable_sort(line.begin(), line.end(), [edge](const auto& a, const auto& b) { return edge(*a) < edge(*b); });
    QJsonArray indexes;
    for (qsizetype i = 0; i < line.size(); ++i) {
        // Each edge is compared with the one just before it, not with the last one kept: edges 0,
        // 2, 4 and 10 give the frames at 0 and 10, since 4 is only 2 beyond its predecessor.
        if (i == 0 || std::abs(edge(*line.at(i)) - edge(*line.at(i - 1))) > overlapTolerance)
            indexes.append(line.at(i)->index());
    }
    return indexes;
}

double leftEdge(const KRTemplateImageFrame& frame)
{
    return frame.topleft().x();
}

double topEdge(const KRTemplateImageFrame& frame)
{
    return frame.topleft().y();
}

// True when one span lies wholly inside the other, shared ends included. 0 to 100 and 20 to 60
// nest; 0 to 100 and 50 to 120 only overlap and do not.
bool spansNest(double aStart, double aLength, double bStart, double bLength)
{
    return (bStart >= aStart && bStart + bLength <= aStart + aLength)
        || (aStart >= bStart && aStart + aLength <= bStart + bLength);
}

}  // namespace

// A 1000 x 1500 portrait sheet gives 928 x 1388, and the same sheet turned to 1500 x 1000 gives
// 1388 x 928. mSize must already match mOrientation, which is why changeOrientation() changes
// both.
QSizeF KRTemplatePaperSizeObject::applicationPaperSize() const
{
    if (isWholeSheetPaper(mPaperSizeId))
        return mSize;
    if (mPaperSizeId == QStringLiteral("5A"))
        return mOrientation == KROrientation::landscape ? a5MarginSheet.transposed() : a5MarginSheet;
    if (mOrientation == KROrientation::landscape)
        return {mSize.width() - marginLossHeight, mSize.height() - marginLossWidth};
    return {mSize.width() - marginLossWidth, mSize.height() - marginLossHeight};
}

// The margins stay in portrait order even for a landscape layout, so height() is the loss along
// the long side, as changeOrientation() expects.
QSizeF KRTemplatePaperSizeObject::paperBaseMarginSize() const
{
    return isWholeSheetPaper(mPaperSizeId) ? QSizeF(0, 0) : QSizeF(marginLossWidth, marginLossHeight);
}

// Each workspace, numbered from 1, is handled alone so that frames of different workspaces never
// land in one row or column.
void KRTemplatePaperSizeObject::setImageFramesMatrix()
{
    if (!mImageFrames)
        return;
    if (!haveMultiWorkspaces()) {
        setImageFramesMatrixWithImageFrames(*mImageFrames);
        return;
    }
    for (qint64 workSpace = 1; workSpace <= qint64(workSpaceCount()); ++workSpace)
        setImageFramesMatrixWithImageFrames(imageFramesWithWorkspaceNumber(workSpace));
}

// Compares each frame with every other one and stores the indexes of its row and column in it.
// Frames are told apart by index, so indexes must be unique before this runs;
// reassignImageFrameIndex() sees to that.
void KRTemplatePaperSizeObject::setImageFramesMatrixWithImageFrames(const KRRecordList<KRTemplateImageFrame>& frames)
{
    for (const auto& a : frames) {
        if (!a)
            continue;
        const QRectF ar = a->rect();
        KRRecordList<KRTemplateImageFrame> row{a};
        KRRecordList<KRTemplateImageFrame> column{a};
        for (const auto& b : frames) {
            if (!b || b->index() == a->index())
                continue;
            const QRectF br = b->rect();
            // Same row: the vertical spans overlap by more than 3. Beside a frame from 0 to 100,
            // one starting at 96 joins the row and one at 97 does not. Frames with the same left
            // edge are stacked, so they are kept out.
            if (br.y() < ar.y() + ar.height() - overlapTolerance && br.y() + br.height() - overlapTolerance > ar.y()
                && br.x() != ar.x())
                row.append(b);
            if (br.y() != ar.y() && br.x() + br.width() - overlapTolerance > ar.x()
                && ar.x() + ar.width() - overlapTolerance > br.x())
                column.append(b);
        }
        a->setImagePositionXIndexList(distinctIndexes(row, leftEdge));
        a->setImagePositionYIndexList(distinctIndexes(column, topEdge));
    }
}

int KRTemplatePaperSizeObject::compareFloat(double a, double b)
{
    if (a == b)
        return 0;
    return a > b ? 1 : -1;
}

// Reading order, top to bottom and then left to right. Heights are compared exactly, so a frame at
// (500, 10) comes before one at (0, 11).
bool KRTemplatePaperSizeObject::KRImageFrameSort(const KRTemplateImageFrame& a, const KRTemplateImageFrame& b)
{
    if (a.topleft().y() != b.topleft().y())
        return a.topleft().y() < b.topleft().y();
    return a.topleft().x() < b.topleft().x();
}

// Numbers the frames from 1 in reading order, running on across workspaces: with four frames in
// each, the second workspace starts at 5. The row and column lists hold the old indexes until
// setImageFramesMatrix() runs again.
void KRTemplatePaperSizeObject::reassignImageFrameIndex()
{
    if (!mImageFrames)
        return;
    auto sorted = [](KRRecordList<KRTemplateImageFrame> frames) {
        // Nulls must go before the sort, whose comparison dereferences both frames.
        frames.removeAll(nullptr);
        std::stable_sort(frames.begin(), frames.end(), [](const auto& a, const auto& b) { return KRImageFrameSort(*a, *b); });
        return frames;
    };
    KRRecordList<KRTemplateImageFrame> frames;
    if (haveMultiWorkspaces()) {
        for (qint64 workSpace = 1; workSpace <= qint64(workSpaceCount()); ++workSpace)
            frames.append(sorted(imageFramesWithWorkspaceNumber(workSpace)));
    } else {
        frames = sorted(*mImageFrames);
    }
    for (qsizetype position = 0; position < frames.size(); ++position)
        frames.at(position)->setIndex(position + 1);
    // The list is replaced by what was gathered, so with several workspaces only frames returned
    // for numbers 1 to workSpaceCount() stay.
    mImageFrames = frames;
}

void KRTemplatePaperSizeObject::reconfigImageFrameInfo()
{
    reassignImageFrameIndex();
    setImageFramesMatrix();
}

// Gives the area left for the photo once a WB border is taken off; with other settings it is the
// frame's own rectangle. The row and column lists must be current, as they tell how many frames
// share the borders.
QRectF KRTemplatePaperSizeObject::vergeFrameWithImageFrame(const KRTemplateImageFrame& frame) const
{
    const QRectF f = frame.rect();
    if (!mVergeData || mVergeData->type() != KRVergeType::WB)
        return f;
    const double border = double(mVergeData->width());
    const QSizeF printable = applicationPaperSize();
    const qint64 ownColumns = entryCount(frame.imagePositionXIndexList());
    const qint64 ownRows = entryCount(frame.imagePositionYIndexList());
    qint64 nx = ownColumns;
    qint64 ny = ownRows;
    bool hasLeftNeighbour = false;
    bool hasUpperNeighbour = false;
    if (mImageFrames) {
        for (const auto& other : *mImageFrames) {
            // The frame itself is recognised by its rectangle, so another frame with an identical
            // rectangle is passed over too.
            if (!other || other->rect() == f)
                continue;
            const QRectF g = other->rect();
            if (g.x() < f.x() && f.x() - (g.x() + g.width()) <= neighbourGap)
                hasLeftNeighbour = true;
            if (g.y() < f.y() && f.y() - (g.y() + g.height()) <= neighbourGap)
                hasUpperNeighbour = true;
            const qint64 otherColumns = entryCount(other->imagePositionXIndexList());
            const qint64 otherRows = entryCount(other->imagePositionYIndexList());
            // A frame lined up with a more finely divided row takes over that row's higher count.
            // A frame alone in its row keeps 1.
            if (ownColumns > 1 && otherColumns > nx && spansNest(f.y(), f.height(), g.y(), g.height()))
                nx = otherColumns;
            if (ownRows > 1 && otherRows > ny && spansNest(f.x(), f.width(), g.x(), g.width()))
                ny = otherRows;
        }
    }
    const bool isLandscape = mOrientation == KROrientation::landscape;
    const double allowanceX = isLandscape ? longEdgeAllowance : shortEdgeAllowance;
    const double allowanceY = isLandscape ? shortEdgeAllowance : longEdgeAllowance;
    // Frame positions count from the corner of the printable area, so a negative start or an end
    // past its size reaches into the margin. That side is pulled in by the allowance.
    const double left = f.x() < 0 ? allowanceX : 0;
    const double top = f.y() < 0 ? allowanceY : 0;
    const double right = f.x() + f.width() > printable.width() ? allowanceX : 0;
    const double bottom = f.y() + f.height() > printable.height() ? allowanceY : 0;

    // n frames in a row have n + 1 borders, shared equally: with border 12 and two columns each
    // frame gives up 3 * 12 / 2 = 18.
    const double shareX = (nx + 1) * border / nx;
    const double shareY = (ny + 1) * border / ny;
    // Later frames start closer to their edge because the frame before them already left part of
    // the border. With border 12 and two columns the first inset is 12 and the second 12 - 1 * (18
    // - 12) = 6.
    const double leftInset = hasLeftNeighbour
        ? border - positionInList(frame.imagePositionXIndexList(), frame.index()) * (shareX - border)
        : border;
    const double topInset = hasUpperNeighbour
        ? border - positionInList(frame.imagePositionYIndexList(), frame.index()) * (shareY - border)
        : border;
    double widthLoss = left + overlapTolerance + right + shareX;
    double heightLoss = overlapTolerance + top + bottom + shareY;
    // Corrects the loss when a finer row's count was taken over. With border 12, own count 2 and
    // nx 3, shareX is 16 and the own share 18, so 2 * (18 - 16) = 4 is added and the border costs
    // 20.
    if (nx > ownColumns)
        widthLoss += (nx - ownColumns + 1) * ((ownColumns + 1) * border / ownColumns - shareX);
    if (ny > ownRows)
        heightLoss += (ny - ownRows + 1) * ((ownRows + 1) * border / ownRows - shareY);
    return {f.x() + left + leftInset, f.y() + top + topInset, f.width() - widthLoss, f.height() - heightLoss};
}

// Sets angle, centre and size of each framed photo, in that order, since the angle decides which
// photo side is measured against the frame. Frames without a photo are skipped.
void KRTemplatePaperSizeObject::fitFramePhotosToFrameWithType(KRFitType type)
{
    if (!mImageFrames)
        return;
    // The page reads a photo's centre against the centre of the sheet it draws the frames on, so the
    // fitted centre is taken against the sheet too (against the printable area it would sit half the
    // margins right of and below its frame).
    const QSizeF sheet = mSize;
    for (const auto& frame : *mImageFrames) {
        if (!frame)
            continue;
        const auto photo = framePhotoWithImageFrame(*frame);
        if (!photo)
            continue;
        double angle = 0;
        if (type == KRFitType::frameAngle)
            angle = frame->angle();
        else if (type == KRFitType::frameDirection)
            angle = KRUtil::directionWithSize(photo->originalSize()) == KRUtil::directionWithSize(frame->size()) ? 0 : 90;
        photo->setAngle(angle);
        // Only exact quarter turns swap the sides; at other angles the photo is measured as if
        // upright.
        const bool turned = angle == 90 || angle == 270;
        const QRectF area = vergeFrameWithImageFrame(*frame);
        photo->setCenter(
            {area.x() + area.width() / 2 - sheet.width() / 2, area.y() + area.height() / 2 - sheet.height() / 2});
        const QSizeF original = photo->originalSize();
        const QSizeF placed = turned ? original.transposed() : original;
        if (placed.width() == 0 || placed.height() == 0)
            continue;  // nothing to scale: the photo's size is unknown
        const double widthFactor = area.width() / placed.width();
        const double heightFactor = area.height() / placed.height();
        // The smaller factor shows the whole photo, the larger one fills the frame. For a 400 x
        // 400 photo in a 200 x 100 area the factors are 0.5 and 0.25, giving 100 x 100 or 200 x
        // 200.
        const double factor = frame->fitting() == KRPhotoFitting::fit ? std::min(widthFactor, heightFactor)
                                                                      : std::max(widthFactor, heightFactor);
        if (!std::isfinite(factor))
            continue;
        // The size now carries the whole factor, so the scale returns to 1 or it would count
        // twice. The unturned size is scaled, as the angle is kept separately.
        photo->setOriginalSize(original * factor);
        photo->setScale(1);
    }
}

// Shrinks frames larger than the printable area, then shifts them inside it. The row and column
// lists are not rebuilt here.
void KRTemplatePaperSizeObject::adjustImageFrameToLimit()
{
    if (!mImageFrames)
        return;
    const QSizeF printable = applicationPaperSize();
    for (const auto& frame : *mImageFrames) {
        if (!frame)
            continue;
        const QRectF r = frame->rect();
        const double width = std::min(printable.width(), r.width());
        const double height = std::min(printable.height(), r.height());
        double x = std::max(0.0, r.x());
        // Uses the width already limited above, so the shift cannot push the frame past the left
        // edge: at printable width 928, a frame at 900 and 100 wide moves back by 72 to 828.
        if (r.x() + width > printable.width())
            x -= r.x() + width - printable.width();
        double y = std::max(0.0, r.y());
        if (r.y() + height > printable.height())
            y -= r.y() + height - printable.height();
        frame->setTopleft({x, y});
        frame->setSize({width, height});
    }
}
