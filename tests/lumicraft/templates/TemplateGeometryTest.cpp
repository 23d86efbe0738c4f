// Printable areas, frame rows and columns, white-border photo areas, fitting, clamping and turning.

#include "KRTemplatePaperSizeObject.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <cmath>

namespace {

// Checks the arithmetic that places frames and photos on a sheet. Small builders make frames,
// layouts, borders and photos, and the tests compare the results with worked numbers. Frames are
// measured from the corner of the printable area, whereas photo centres are measured from the
// middle of the sheet. Rows and columns are computed in a separate step and influence how wide a
// white border comes out. Photos are tied to frames by index, which counts from 1.
std::shared_ptr<KRTemplateImageFrame> frame(double x, double y, double w, double h, qint64 index)
{
    auto f = std::make_shared<KRTemplateImageFrame>();
    f->setTopleft({x, y});
    f->setSize({w, h});
    f->setIndex(index);
    return f;
}

// The orientation is just recorded here and turns nothing, so a landscape layout has to be given a
// size that is already landscape.
std::shared_ptr<KRTemplatePaperSizeObject> layout(const QString& id, QSizeF size, qint64 orientation = 0)
{
    auto l = std::make_shared<KRTemplatePaperSizeObject>();
    l->setPaperSizeId(id);
    l->setSize(size);
    l->setOrientation(KROrientation(orientation));
    return l;
}

// The width is the border in sheet units; the frame's row and column decide how much of it each
// photo area gives up.
std::shared_ptr<KRTemplateVergeData> whiteBorder(qint64 width)
{
    auto verge = std::make_shared<KRTemplateVergeData>();
    verge->setType(KRVergeType::WB);
    verge->setWidth(width);
    return verge;
}

// The frame index must equal the index of a frame in the layout for the photo to be fitted to that
// frame.
std::shared_ptr<KRTemplatePhoto> framedPhoto(qint64 frameIndex, QSizeF original)
{
    auto photo = std::make_shared<KRTemplatePhoto>();
    photo->setFrameIndex(frameIndex);
    photo->setOriginalSize(original);
    return photo;
}

}  // namespace

// A4 loses 72 across and 112 down: 2976 - 72 = 2904 and 4209 - 112 = 4097. In landscape the two
// losses change sides.
TEST(TemplateGeometry, printableArea)
{
    EXPECT_EQ(layout("A4", {2976, 4209})->applicationPaperSize(), QSizeF(2904, 4097));
    EXPECT_EQ(layout("A4", {4209, 2976}, 1)->applicationPaperSize(), QSizeF(4097, 2904));
    EXPECT_EQ(layout("DL", {1701, 1701})->applicationPaperSize(), QSizeF(1701, 1701));
    // For "5A" the result does not depend on the given size: 1000 by 1000 still yields 2098 by
    // 2976, swapped in landscape.
    EXPECT_EQ(layout("5A", {1000, 1000})->applicationPaperSize(), QSizeF(2098, 2976));
    EXPECT_EQ(layout("5A", {1000, 1000}, 1)->applicationPaperSize(), QSizeF(2976, 2098));
    EXPECT_EQ(layout("IC", {765, 1219})->paperBaseMarginSize(), QSizeF(0, 0));
    // The margin keeps its portrait order even for a landscape layout, so callers have to swap it
    // themselves where needed.
    EXPECT_EQ(layout("LT", {3060, 3960}, 1)->paperBaseMarginSize(), QSizeF(72, 112));
}

TEST(TemplateGeometry, rowsAndColumns)
{
    // Vertical spans overlapping by 3 units are apart; by 4 they share a row.
    for (auto [overlap, expectedRow] : {std::pair{3.0, 1}, std::pair{4.0, 2}}) {
        // With an overlap of 4 the second frame starts at 96 and the first ends at 100, so they
        // form one row with two entries; at 97 each is alone.
        const auto a = frame(0, 0, 100, 100, 1);
        const auto b = frame(200, 100 - overlap, 100, 100, 2);
        KRTemplatePaperSizeObject::setImageFramesMatrixWithImageFrames({a, b});
        EXPECT_EQ(a->imagePositionXIndexList()->size(), expectedRow) << overlap;
    }
    // The second frame lies within 3 units of the first: two entries.
    const auto f1 = frame(0, 0, 100, 100, 1);
    const auto f2 = frame(2, 0, 100, 100, 2);
    const auto f3 = frame(500, 0, 100, 100, 3);
    KRTemplatePaperSizeObject::setImageFramesMatrixWithImageFrames({f1, f2, f3});
    // The left edges are 0, 2 and 500. The edge at 2 is merged with the one at 0, so the list
    // names frames 1 and 3 and skips 2.
    EXPECT_EQ(*f3->imagePositionXIndexList(), (QJsonArray{1, 3}));
    EXPECT_EQ(*f1->imagePositionYIndexList(), (QJsonArray{1}));
}

// The frames start in reverse order and must come out row by row from the top, left to right
// within a row, numbered from 1.
TEST(TemplateGeometry, renumbering)
{
    auto l = layout("A4", {2976, 4209});
    l->setImageFrames(KRRecordList<KRTemplateImageFrame>{frame(1000, 1000, 500, 500, 1), frame(0, 1000, 500, 500, 2),
                                                         frame(1000, 0, 500, 500, 3), frame(0, 0, 500, 500, 4)});
    l->reconfigImageFrameInfo();
    QList<QPointF> corners;
    for (const auto& f : *l->imageFrames())
        corners.append(f->topleft());
    EXPECT_EQ(corners, (QList<QPointF>{{0, 0}, {1000, 0}, {0, 1000}, {1000, 1000}}));
    for (qsizetype i = 0; i < 4; ++i)
        EXPECT_EQ(l->imageFrames()->at(i)->index(), i + 1);
}

TEST(TemplateGeometry, whiteBorderPhotoArea)
{
    auto l = layout("A4", {2976, 4209});
    const auto single = frame(100, 100, 1000, 800, 1);
    l->setImageFrames(KRRecordList<KRTemplateImageFrame>{single});
    EXPECT_EQ(l->vergeFrameWithImageFrame(*single), single->rect()) << "no border record";
    auto bordered = whiteBorder(20);
    // Replaces the "WB" type set by the helper but keeps the width of 20, so the type alone
    // decides that no border is added.
    bordered->setType(KRVergeType::BL);
    l->setVergeData(bordered);
    EXPECT_EQ(l->vergeFrameWithImageFrame(*single), single->rect()) << "\"BL\" adds no border";

    l->setVergeData(whiteBorder(20));
    // Frames set without their rows and columns count as alone in them.
    EXPECT_EQ(l->vergeFrameWithImageFrame(*single), QRectF(120, 120, 957, 757));
    l->setImageFramesMatrix();
    EXPECT_EQ(l->vergeFrameWithImageFrame(*single), QRectF(120, 120, 957, 757));

    const auto first = frame(0, 100, 1000, 800, 1);
    const auto second = frame(1000, 100, 1000, 800, 2);
    l->setImageFrames(KRRecordList<KRTemplateImageFrame>{first, second});
    l->setImageFramesMatrix();
    // Two frames in a row share three borders: 3 * 20 / 2 = 30 each, plus the 3, gives 1000 - 33 =
    // 967. The second starts just 10 in, because part of the border between them is taken from the
    // first, so both areas are equally wide.
    const QRectF a = l->vergeFrameWithImageFrame(*first);
    const QRectF b = l->vergeFrameWithImageFrame(*second);
    EXPECT_EQ(a.x(), 20);
    EXPECT_EQ(b.x(), 1010);
    EXPECT_EQ(a.width(), 967);
    EXPECT_EQ(b.width(), 967);

    // Three frames in a row: the share is a real division (80 / 3), not a truncated one.
    const auto third = frame(2000, 100, 800, 800, 3);
    l->setImageFrames(KRRecordList<KRTemplateImageFrame>{first, second, third});
    l->setImageFramesMatrix();
    // Three frames share four borders of 20, which is where the 80 comes from.
    EXPECT_DOUBLE_EQ(l->vergeFrameWithImageFrame(*first).width(), 1000 - 3 - 80.0 / 3);

    // A frame reaching past the printable area loses the edge allowance on that side.
    const auto bleeding = frame(-50, 100, 500, 500, 1);
    l->setImageFrames(KRRecordList<KRTemplateImageFrame>{bleeding});
    // The 36 is half of A4's 72 margin and is taken off before the border, so the left edge lands
    // at 6 and the width at 421. The height has no overhang and loses only the usual 43.
    EXPECT_EQ(l->vergeFrameWithImageFrame(*bleeding), QRectF(-50 + 36 + 20, 120, 500 - 36 - 43, 457));
}

TEST(TemplateGeometry, fillFitAndTurn)
{
    // A photo of 400 by 300 meets a frame of 200 by 200. Fill takes the larger ratio, 2/3, and
    // overlaps the frame at the sides; fit takes the smaller, 1/2, and leaves space above and
    // below.
    for (auto [fitting, expected] :
         {std::pair{qint64(0), QSizeF(400.0 * 2 / 3, 200)}, std::pair{qint64(1), QSizeF(200, 150)}}) {
        auto l = layout("A4", {2976, 4209});
        const auto f = frame(0, 0, 200, 200, 1);
        f->setFitting(KRPhotoFitting(fitting));
        l->setImageFrames(KRRecordList<KRTemplateImageFrame>{f});
        l->setPhotos(KRRecordList<KRTemplatePhoto>{framedPhoto(1, {400, 300})});
        l->fitFramePhotosToFrameWithType(KRFitType::upright);
        const auto& photo = l->photos()->first();
        EXPECT_NEAR(photo->originalSize().width(), expected.width(), 1e-9);
        EXPECT_NEAR(photo->originalSize().height(), expected.height(), 1e-9);
        // The new size is stored in the photo's original size, so the scale returns to 1 and is
        // not applied a second time.
        EXPECT_EQ(photo->scale(), 1);
        EXPECT_EQ(photo->center(), QPointF(100 - 1488, 100 - 2104.5));  // against the sheet's centre
    }

    // A landscape photo in a portrait frame is turned for an ID card and fitted turned.
    auto l = layout("IC", {765, 1219});
    l->setImageFrames(KRRecordList<KRTemplateImageFrame>{frame(0, 0, 200, 400, 1)});
    l->setPhotos(KRRecordList<KRTemplatePhoto>{framedPhoto(1, {400, 200})});
    l->fitFramePhotosToFrameWithType(KRFitType::frameDirection);
    // Turned by 90 degrees, the photo measures 200 by 400 and fills the frame exactly, so its
    // stored size stays unchanged.
    EXPECT_EQ(l->photos()->first()->angle(), 90);
    EXPECT_EQ(l->photos()->first()->originalSize(), QSizeF(400, 200)) << "kept in the photo's own orientation";

    // A photo of unknown size is placed but not scaled, and nothing becomes infinite.
    l->setPhotos(KRRecordList<KRTemplatePhoto>{framedPhoto(1, {0, 0})});
    // Dividing the frame size by a photo side of 0 would give infinity, which would then spread
    // into size and position.
    l->fitFramePhotosToFrameWithType(KRFitType::upright);
    EXPECT_EQ(l->photos()->first()->originalSize(), QSizeF(0, 0));
    EXPECT_TRUE(std::isfinite(l->photos()->first()->center().x()));
}

// A frame wider than the printable area is cut to its 2904 units. One that fits but sticks out is
// moved and keeps its width: 2904 - 1000 = 1904.
TEST(TemplateGeometry, clampingToThePrintableArea)
{
    auto l = layout("A4", {2976, 4209});
    const auto wide = frame(-100, 0, 3000, 100, 1);
    const auto late = frame(2500, 0, 1000, 100, 2);
    l->setImageFrames(KRRecordList<KRTemplateImageFrame>{wide, late});
    l->adjustImageFrameToLimit();
    EXPECT_EQ(wide->rect(), QRectF(0, 0, 2904, 100));
    EXPECT_EQ(late->rect(), QRectF(1904, 0, 1000, 100));
}

TEST(TemplateGeometry, turningALayout)
{
    auto l = layout("A4", {2976, 4209});
    l->setTopleft({-36, -42});
    const auto f = frame(100, 200, 1000, 500, 1);
    l->setImageFrames(KRRecordList<KRTemplateImageFrame>{f});
    l->changeOrientation(KROrientation::landscape);
    // The new x is the printable height less the old bottom edge: 4097 - 200 - 500 = 3397. The old
    // x becomes y, and width and height change places.
    EXPECT_EQ(f->rect(), QRectF(3397, 100, 500, 1000));
    EXPECT_EQ(l->size(), QSizeF(4209, 2976));
    EXPECT_EQ(l->topleft(), QPointF(-42, -36));
    l->changeOrientation(KROrientation::portrait);
    // Turning back runs the reverse calculation, 4097 - 3397 - 500 = 200, so the frame returns
    // exactly.
    EXPECT_EQ(f->rect(), QRectF(100, 200, 1000, 500));
    // The layout is in portrait at this point, so starting with 1 makes each of the four calls an
    // actual turn.
    for (qint64 o : {1, 0, 1, 0})
        l->changeOrientation(KROrientation(o));
    EXPECT_EQ(f->rect(), QRectF(100, 200, 1000, 500)) << "four turns give the layout back";
    EXPECT_EQ(l->size(), QSizeF(2976, 4209));

    auto disc = layout("DL", {1701, 1701});
    const auto discFrame = frame(0, 0, 100, 200, 1);
    disc->setImageFrames(KRRecordList<KRTemplateImageFrame>{discFrame});
    disc->changeOrientation(KROrientation::landscape);
    EXPECT_EQ(discFrame->topleft(), QPointF(1701 - 200, 0)) << "no margin for the whole-sheet papers";

    KRTemplatePhoto free;
    free.setCenter({500, -300});
    KRTemplatePaperSizeObject::rotateCenterWithObject(free, true, {4097, 2904});
    // About the sheet centre, the new x is the negated old y and the new y is the old x.
    EXPECT_EQ(free.center(), QPointF(300, 500));
    KRTemplateClipArt outside;
    outside.setCenter({0, -3000});
    KRTemplatePaperSizeObject::rotateCenterWithObject(outside, true, {4097, 2904});
    // The turn would put it at x = 3000, beyond half of the 4097 width, so it goes to the centre
    // instead of lying off the sheet.
    EXPECT_EQ(outside.center(), QPointF(0, 0));
}
