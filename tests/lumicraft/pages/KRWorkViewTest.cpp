// The work area: layer order, hit tests and selection, lists, and its print copy with and without
// bleed.

#include "CardPageTestSupport.h"

#include "KRBackgroundPatternView.h"
#include "KRImageView.h"
#include "KRPageHitTest.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplateBackgroundData.h"
#include "KRWorkView.h"

namespace {

std::shared_ptr<KRTemplateBackgroundData> colourBackground()
{
    auto pattern = std::make_shared<KRTemplateBackgroundPattern>();
    pattern->setType(KRBackgroundType::color);
    pattern->setPatternColor(KRColor{1, 0, 0, 1});
    auto data = std::make_shared<KRTemplateBackgroundData>();
    data->setBackgroundPattern(pattern);
    return data;
}

QImage solidImage()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    return image;
}

qsizetype indexOf(const ViewNode& parent, const std::shared_ptr<ViewNode>& child)
{
    return parent.indexOfSubview(child.get());
}

// The page's hit test over the work area alone: points in its superview's (the page's)
// coordinates, rectangles in its own.
std::shared_ptr<KRObject> topObjectAtPoint(const KRWorkView& area, const QPointF& point)
{
    return KRPageHitTest::topObjectAtPoint(area.workSpaceLayers(), point);
}

QList<std::shared_ptr<KRObject>> objectsAtRect(const KRWorkView& area, const QRectF& rect)
{
    return KRPageHitTest::objectsAtRect(area.workSpaceLayers(), rect.translated(area.frameOrigin()));
}

}  // namespace

TEST_F(CardPageTest, workAreaKeepsItsFieldsAndEmptyAnswers)
{
    const auto area = KRWorkView::initWithFrame(QRectF(100, 200, 765, 1219));
    EXPECT_EQ(area->workViewNumber(), 0u);
    EXPECT_EQ(area->workSpace()->frame(), QRectF(0, 0, 765, 1219));
    EXPECT_EQ(area->outlineSpace()->frame(), QRectF(0, 0, 765, 1219));
    EXPECT_EQ(area->backgroundViewFrame(), QRectF(-42, -42, 849, 1303));
    area->setCornerRadius(-5);
    EXPECT_EQ(area->cornerRadius(), 0.0);
    EXPECT_EQ(KRPageHitTest::topZIndex(area->workSpaceLayers()), -1);
    EXPECT_EQ(area->backgroundClipRect(nullptr), QRectF());
    EXPECT_EQ(topObjectAtPoint(*area, QPointF(300, 300)), nullptr);

    area->setWorkViewNumber(2);
    const auto text = object(QRectF(10, 10, 100, 50), KRObjectClass::Text);
    const auto plain = object(QRectF(10, 100, 100, 50));
    text->setZIndex(4);
    plain->setZIndex(1);
    area->addObject(text);
    area->addObject(plain);
    EXPECT_EQ(text->workSpaceNumber(), 2);
    EXPECT_EQ(KRPageHitTest::topZIndex(area->workSpaceLayers()), 4);
    EXPECT_EQ(KRPageHitTest::objectsForClass(area->workSpaceLayers(), KRObjectClass::Object),
              QList<std::shared_ptr<KRObject>>{plain});
    area->workSpaceObjectSort();
    EXPECT_EQ(KRPageHitTest::allObjects(area->workSpaceLayers()), (QList<std::shared_ptr<KRObject>>{plain, text}));
}

TEST_F(CardPageTest, workAreaLayersStandInTheirOrder)
{
    // Two frames before the background: reverse order, in front of the pattern, behind the image.
    const auto area = KRWorkView::initWithFrame(QRectF(0, 0, 765, 1219));
    const auto first = std::make_shared<KRPhotoFrame>();
    const auto second = std::make_shared<KRPhotoFrame>();
    area->addPhotoFrame(first);
    area->addPhotoFrame(second);
    area->createBackgroundWithData(colourBackground(), solidImage());
    ASSERT_TRUE(area->patternView() && area->background());
    EXPECT_EQ(indexOf(*area, area->patternView()), 0);
    EXPECT_EQ(indexOf(*area, second), 1);
    EXPECT_EQ(indexOf(*area, first), 2);
    EXPECT_EQ(indexOf(*area, area->background()), 3);
    EXPECT_EQ(indexOf(*area, area->workSpace()), 4);
    EXPECT_EQ(indexOf(*area, area->outlineSpace()), 5);
    EXPECT_EQ(area->background()->printingFrame(), area->backgroundViewFrame());

    // Without an image, a frame added later goes behind the pattern.
    const auto plain = KRWorkView::initWithFrame(QRectF(0, 0, 765, 1219));
    plain->createBackgroundWithData(colourBackground(), QImage());
    EXPECT_EQ(plain->background(), nullptr);
    const auto late = std::make_shared<KRPhotoFrame>();
    plain->addPhotoFrame(late);
    EXPECT_EQ(indexOf(*plain, late), 0);
    EXPECT_EQ(indexOf(*plain, plain->patternView()), 1);
}

TEST_F(CardPageTest, workAreaHitTestsInPageAndOwnCoordinates)
{
    const auto area = KRWorkView::initWithFrame(QRectF(100, 200, 765, 1219));
    const auto square = object(QRectF(50, 50, 100, 100));
    area->addObject(square);
    struct Case
    {
        QPointF pagePoint;
        bool hits;
    };
    const QList<Case> cases{
        {{150, 250}, true},                           // the object's left and top edges, in page coordinates
        {{249.9, 349.9}, true}, {{250, 300}, false},  // its right edge
        {{200, 350}, false},                          // its bottom edge
        {{50, 50}, false},                            // the object's own coordinates are not the page's
    };
    for (const Case& c : cases)
        EXPECT_EQ(topObjectAtPoint(*area, c.pagePoint) == square, c.hits) << c.pagePoint.x() << ", " << c.pagePoint.y();

    // A 45-degree turn makes corners stick out of a rectangle that holds the unturned frame.
    const auto turned = object(QRectF(300, 300, 100, 100));
    turned->setFrameRotation(45);
    area->addObject(turned);
    EXPECT_EQ(objectsAtRect(*area, QRectF(290, 290, 120, 120)), QList<std::shared_ptr<KRObject>>{});
    EXPECT_EQ(objectsAtRect(*area, QRectF(200, 290, 220, 160)), QList<std::shared_ptr<KRObject>>{turned});
    EXPECT_EQ(objectsAtRect(*area, QRectF(0, 0, 765, 1219)), (QList<std::shared_ptr<KRObject>>{turned, square}));
}

TEST_F(CardPageTest, workAreaFindsThePhotoOfASlotWhenNoObjectIsHit)
{
    const auto area = KRWorkView::initWithFrame(QRectF(100, 200, 765, 1219));
    auto record = std::make_shared<KRTemplateImageFrame>();
    record->setTopleft(QPointF(100, 100));
    record->setSize(QSizeF(400, 300));
    const auto slot = KRPhotoFrame::initWithImageFtame(record, nullptr, 1.0, 1);
    ASSERT_TRUE(slot && slot->photoFrameObject());
    area->addPhotoFrame(slot);
    const std::shared_ptr<KRObject> photo = slot->photoFrameObject();
    EXPECT_EQ(topObjectAtPoint(*area, QPointF(100 + 150, 200 + 150)), photo);    // page coordinates
    EXPECT_EQ(topObjectAtPoint(*area, QPointF(100 + 500, 200 + 150)), nullptr);  // the slot's right edge
    EXPECT_EQ(KRPageHitTest::allObjects(area->workSpaceLayers()), QList<std::shared_ptr<KRObject>>{photo});
    // An object over the slot is found first.
    const auto over = object(QRectF(120, 120, 50, 50));
    area->addObject(over);
    EXPECT_EQ(topObjectAtPoint(*area, QPointF(100 + 130, 200 + 130)), over);
    EXPECT_EQ(topObjectAtPoint(*area, QPointF(100 + 300, 200 + 300)), photo);
}

TEST_F(CardPageTest, workAreaPrintCopyBleedsOrCutsTheDesignAtTheBand)
{
    const auto area = KRWorkView::initWithFrame(QRectF(100, 200, 765, 1219));
    area->setBorderlessMargins(QPointF(14, 28));
    area->setCornerRadius(14.17);
    area->createBackgroundWithData(colourBackground(), QImage());
    area->addObject(object(QRectF(50, 60, 100, 100)));

    // Borderless: larger by the margins, the contents shifted by them.
    const std::shared_ptr<KRWorkView> bleed = area->printingView(false);
    EXPECT_EQ(bleed->frame(), QRectF(86, 172, 793, 1275));
    EXPECT_EQ(bleed->cornerRadius(), 14.17);
    ASSERT_EQ(bleed->subviews().size(), 4u);  // its own two spaces, the pattern copy, the object copy
    const auto& pattern = bleed->subviews().at(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<KRBackgroundPatternView>(pattern));
    EXPECT_EQ(pattern->frame(), QRectF(-28, -14, 849, 1303));
    EXPECT_EQ(bleed->subviews().at(3)->frame(), QRectF(64, 88, 100, 100));
    // The pattern copy is clipped to the card's rounded shape inside the bigger copy.
    EXPECT_EQ(std::static_pointer_cast<KRBackgroundPatternView>(pattern)->clipRect(), QRectF(28, 14, 793, 1275));
    EXPECT_EQ(std::static_pointer_cast<KRBackgroundPatternView>(pattern)->clipCornerRadius(), 14.17);

    // No bleed asked for: the printing frame, nothing shifted.
    const std::shared_ptr<KRWorkView> test = area->printingView(true);
    EXPECT_EQ(test->frame(), QRectF(100, 200, 765, 1219));
    EXPECT_EQ(test->subviews().at(3)->frame(), QRectF(50, 60, 100, 100));

    // Bordered media: no bleed, the white outline 42 units wide on screen; in print the layers are
    // cut where the outline begins and nothing is painted over them.
    area->setDrawsOutline(true);
    EXPECT_EQ(area->outlineSpace()->bandWidths(), QMarginsF(42, 42, 42, 42));
    const std::shared_ptr<KRWorkView> bordered = area->printingView(false);
    EXPECT_EQ(bordered->frame(), QRectF(100, 200, 765, 1219));
    ASSERT_EQ(bordered->subviews().size(), 3u);  // its own two spaces, the cut design
    const std::shared_ptr<ViewNode>& design = bordered->subviews().back();
    EXPECT_EQ(design->frame(), QRectF(42, 42, 681, 1135));
    EXPECT_TRUE(design->clipsToBounds());
    ASSERT_EQ(design->subviews().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<KRBackgroundPatternView>(design->subviews().at(0)));
    EXPECT_EQ(design->subviews().at(0)->frame(), QRectF(-84, -84, 849, 1303));
    EXPECT_EQ(design->subviews().at(1)->frame(), QRectF(8, 18, 100, 100));
    EXPECT_FALSE(bordered->outlineSpace()->bandColor());
}

TEST_F(CardPageTest, workAreaRescalesItsLayersAndRoundsItsClip)
{
    const auto area = KRWorkView::initWithFrame(QRectF(100, 200, 765, 1219), 1.0);
    area->setCornerRadius(14);
    area->createBackgroundWithData(colourBackground(), solidImage());
    const auto square = object(QRectF(50, 50, 100, 100));
    area->addObject(square);
    area->resizeWithPreviewScale(0.5);
    EXPECT_EQ(area->frame(), QRectF(50, 100, 382.5, 609.5));
    EXPECT_EQ(area->workSpace()->frame(), QRectF(0, 0, 382.5, 609.5));
    EXPECT_EQ(area->patternView()->frame(), QRectF(-21, -21, 424.5, 651.5));
    EXPECT_EQ(area->background()->frame(), QRectF(-21, -21, 424.5, 651.5));
    EXPECT_EQ(square->frame(), QRectF(25, 25, 50, 50));
    EXPECT_EQ(area->workSpace()->cornerRadius(), 7.0);
    EXPECT_EQ(area->patternView()->clipRect(), QRectF(21, 21, 382.5, 609.5));
    EXPECT_EQ(area->patternView()->clipCornerRadius(), 7.0);
}
