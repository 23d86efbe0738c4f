// The disc-label page (ring, placement, the three prints), the jacket print, the quarter-turn image
// and the page entry's choice of page class.

#include "CardPageTestSupport.h"

#include "KRConfig.h"
#include "KRConfigPrinterRecords.h"
#include "KRDiscGuide.h"
#include "KRDiscMask.h"
#include "KRDiscSettings.h"
#include "KRDiskPage.h"
#include "KRIDCardPage.h"
#include "KRJacketPage.h"
#include "KRObjectServicesStandIn.h"
#include "KRPageData.h"
#include "KRPrintView.h"
#include "KRSettings.h"
#include "ViewEvent.h"
#include "ViewRenderer.h"

#include <QGuiApplication>
#include <QPalette>

#include <cmath>

namespace {

void setDiscPosition(const QPointF& millimetres)
{
    auto settings = KRConfigPrinterRecords::discSettings();
    settings->setPosition(millimetres);
    KRConfigPrinterRecords::setDiscSettings(settings);
}

void setCutLine(bool on)
{
    auto settings = KRConfig::settings();
    // A fatal failure in a helper ends only the helper; the calling test goes on with the old
    // setting.
    ASSERT_TRUE(settings);
    settings->setIsCutOffLineForJacket(on);
    KRConfig::setSettings(settings);
}

}  // namespace

class DiscPageTest : public CardPageTest
{
protected:
    void SetUp() override
    {
        CardPageTest::SetUp();
        KRObjectServices::install(selection);
    }
    void TearDown() override
    {
        KRObjectServices::install(nullptr);
        CardPageTest::TearDown();
    }

    // A disc page built and shown at scale 1.0.
    static std::shared_ptr<KRDiskPage> discPage()
    {
        // The page starts with an empty frame and takes its size from the design, so the template
        // comes before the scale. At scale 1.0 a view point equals a print unit, and the tests can
        // use 1701 directly.
        auto page = KRPage::create<KRDiskPage>(QRectF());
        page->makeWithTemplate(functionDesign(KRTemplateFunction::discLabel, QSizeF(1701, 1701)));
        page->setDisplayScale(1.0);
        return page;
    }

    std::shared_ptr<KRObjectServicesStandIn> selection = std::make_shared<KRObjectServicesStandIn>();
};

TEST_F(DiscPageTest, maskCoversThePageAndLimitsHitsToTheRing)
{
    const auto page = discPage();
    EXPECT_EQ(page->applicationPaperSize(), QSizeF(1701, 1701));
    EXPECT_FALSE(page->drawsOutline());
    ASSERT_TRUE(page->discMask());
    // The last subview is drawn on top, so the mask has to stay at the end to cover the objects of
    // the page.
    EXPECT_EQ(page->subviews().back(), page->discMask());
    EXPECT_TRUE(page->discMask()->isPreview());
    EXPECT_EQ(page->discMask()->frame(), page->bounds());
    // Every later rescale of the layers keeps it over the page.
    page->setPreviewScale(0.5);
    // The mask must follow the rescaled layers: 1701 x 0.5 = 850.5. A mask left at its old size
    // would no longer match the page below it.
    page->changeObjectsScale();
    EXPECT_EQ(page->discMask()->frame(), QRectF(0, 0, 850.5, 850.5));
    page->setDisplayScale(1.0);
    EXPECT_EQ(page->discMask()->frame(), page->bounds());

    // An object covering the whole disc is found in the ring only.
    const auto cover = object(QRectF(0, 0, 1701, 1701));
    ASSERT_TRUE(page->addObject(cover));
    const double centre = 1701 / 2.0;
    // The ring runs between diameters of 43 and 116 mm, so the radii are about 304.72 and 822.05
    // units. The cases step 0.01 to either side of each limit; 10 lies in the hole, and 840 is
    // still on the page, whose half width is 850.5, but beyond the ring.
    const double inner = 43 * 360 / 25.4 / 2.0;
    const double outer = 116 * 360 / 25.4 / 2.0;
    struct Case
    {
        double distance;
        bool found;
    };
    const QList<Case> cases{{inner - 0.01, false}, {inner + 0.01, true}, {outer - 0.01, true},
                            {outer + 0.01, false}, {10, false},          {840, false}};
    for (const Case& c : cases)
        EXPECT_EQ(page->topObjectAtPoint(QPointF(centre + c.distance, centre)) == cover, c.found) << c.distance;
}

TEST_F(DiscPageTest, aReleaseOnARingCircleClearsTheSelection)
{
    // An outer diameter of 127 mm is 1800 print units: at scale 0.5 its circle is exactly 450 from
    // the centre, so the point on it is exact.
    auto settings = KRConfigPrinterRecords::discSettings();
    // The diameter is stored before the mask is created, so the mask is built with the new value.
    settings->setOuterDiameter(127);
    KRConfigPrinterRecords::setDiscSettings(settings);
    auto host = std::make_shared<KREditView>(QRectF(0, 0, 850.5, 850.5));
    const auto mask = KRDiscMask::initWithFrame(host->bounds(), 0.5, true);
    host->addSubview(mask);
    const QPointF onCircle(425.25 + 450, 425.25);
    // The limit is strict: a point exactly on the outer circle counts as outside, and one 0.001
    // further in counts as inside.
    EXPECT_FALSE(mask->pointInCircleOfDisc(onCircle));
    EXPECT_TRUE(mask->pointInCircleOfDisc(onCircle - QPointF(0.001, 0)));

    ViewEvent release;
    release.type = ViewEvent::Type::MouseUp;
    release.locationInWindow = onCircle;
    // The mask is called directly because the point, at x = 875.25, lies beyond its 850.5 wide
    // frame and would not reach it through ordinary hit testing.
    mask->mouseUp(release);
    EXPECT_EQ(selection->calls(), QStringList{"deselectAll"});
    // Clears the first deselectAll, so the last check sees only what the second release does.
    selection->clearCalls();
    release.locationInWindow = QPointF(425.25 + 300, 425.25);  // inside the ring: goes on to the page
    mask->mouseUp(release);
    EXPECT_TRUE(selection->calls().isEmpty());
}

TEST_F(DiscPageTest, screenMaskCirclesFollowThePreviewScale)
{
    const auto mask = KRDiscMask::initWithFrame(QRectF(0, 0, 850.5, 850.5), 0.5, true);
    // 116 mm is 1644.09 units, and half of that at scale 0.5 is 822.05.
    EXPECT_NEAR(mask->circlePathWithDiameter(116).boundingRect().width(), 822.05, 0.005);
    EXPECT_EQ(mask->circlePathWithDiameter(116).boundingRect().center(), QPointF(425.25, 425.25));
    EXPECT_EQ(mask->backgroundMaskColor(), QGuiApplication::palette().color(QPalette::Window));
    // The same mask takes the window colour on screen and white in print, so clearing the preview
    // flag is what prepares it for paper.
    mask->setIsPreview(false);
    EXPECT_EQ(mask->backgroundMaskColor(), QColor(Qt::white));

    // On screen: window colour outside the disc and in the hole, white between the rings.
    const auto shown = KRDiscMask::initWithFrame(QRectF(0, 0, 1701, 1701), 1.0, true);
    // Rendered over a transparent ground, so an alpha of 0 marks the places the mask leaves
    // unpainted.
    const QImage picture = ViewRenderer::renderImage(*shown, PaintContext(), Qt::transparent);
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    EXPECT_EQ(pixel(picture, QPointF(5, 5)), window.toRgb());
    EXPECT_EQ(pixel(picture, QPointF(850, 850)), window.toRgb());
    EXPECT_EQ(pixel(picture, QPointF(850 + 830, 850)), QColor(Qt::white));  // between 116 and 120 mm
    // 200 is inside the inner radius of 304.72 but still white, while the centre has the window
    // colour: the hole is smaller than the inner circle of the ring.
    EXPECT_EQ(pixel(picture, QPointF(850 + 200, 850)), QColor(Qt::white));  // inside the inner circle
    EXPECT_EQ(picture.pixelColor(QPoint(850 + 500, 850)).alpha(), 0);       // the ring shows the design
}

TEST_F(DiscPageTest, defaultPlacementIsAQuarterWidthAboveTheCentre)
{
    const auto page = discPage();
    const auto added = object(QRectF(0, 0, 200, 100));
    ASSERT_TRUE(page->addObjectToCenter(added));
    // The centre of the page would fall in the hole. Moving up by 1701 x 0.25 = 425.25 puts the
    // object in the ring, between the radii 304.72 and 822.05.
    EXPECT_EQ(added->frame().center(), QPointF(850.5, 850.5 - 1701 * 0.25));
    EXPECT_EQ(added->printingFrame().center(), QPointF(850.5, 850.5 - 1701 * 0.25));
}

TEST_F(DiscPageTest, normalPrintPlacesTheDiscAtThePrintersCentre)
{
    // Margins of 40 on every side leave 2976 - 80 = 2896 by 4209 - 80 = 4129, the size of the
    // sheet. Positions on it therefore have 40 taken off.
    setPaper(QSizeF(2976, 4209), 40);
    struct Case
    {
        QPointF reported;
        QPointF positionMillimetres;
        QPointF expectedCentre;
    };
    const double x2 = 2 * 360 / 25.4;
    const double y3 = 3 * 360 / 25.4;
    // Only a centre of (0, 0) counts as not reported; (0, 500) is kept even though its x is 0. The
    // disc position moves right with x but up with y, so 3 mm is subtracted: 956 - 40 - 42.52 =
    // 873.48.
    const QList<Case> cases{
        {{0, 0}, {0, 0}, {1062 - 40, 956 - 40}},  // no centre: the default, less the margins
        {{0, 500}, {0, 0}, {0 - 40, 500 - 40}},   // a reported centre is kept
        {{0, 0}, {2, 3}, {1062 - 40 + x2, 956 - 40 - y3}},
    };
    for (const Case& c : cases) {
        printer->paperGeometry.xyCenterForCDR = c.reported;
        setDiscPosition(c.positionMillimetres);
        // A new page is built in each round, after the geometry and the position are set, so no
        // placement carries over from the case before.
        const auto sheet = discPage()->printView();
        EXPECT_EQ(sheet->frame(), QRectF(0, 0, 2896, 4129));
        ASSERT_EQ(sheet->subviews().size(), 1u);
        const auto disc = sheet->subviews().front();
        EXPECT_NEAR(disc->frame().center().x(), c.expectedCentre.x(), 1e-9);
        EXPECT_NEAR(disc->frame().center().y(), c.expectedCentre.y(), 1e-9);
        EXPECT_EQ(disc->frame().size(), QSizeF(1701, 1701));
        const auto mask = std::dynamic_pointer_cast<KRDiscMask>(disc->subviews().back());
        ASSERT_TRUE(mask);
        // The printed copy carries its own mask, no longer a preview, so the area around the ring
        // prints white and not in the window colour.
        EXPECT_FALSE(mask->isPreview());
        EXPECT_EQ(mask->frame(), QRectF(0, 0, 1701, 1701));
    }
    EXPECT_NEAR(x2, 28.35, 0.005);
    EXPECT_NEAR(y3, 42.52, 0.005);

    // Test print: the guide circles on top.
    setDiscPosition(QPointF());
    const auto test = discPage()->testPrintView();
    // In the test print the guide is the last subview, where the normal print has the mask.
    EXPECT_TRUE(std::dynamic_pointer_cast<KRDiscGuide>(test->subviews().front()->subviews().back()));
}

TEST_F(DiscPageTest, driverlessPrintIsCentredOnADiscSheet)
{
    printer->isDriverless = true;
    // A centre far from the middle of the disc, set to show that driverless printing ignores it:
    // the sheet is as large as the disc, which sits at its origin.
    printer->paperGeometry.xyCenterForCDR = QPointF(1200, 1300);
    const auto sheet = discPage()->printView();
    EXPECT_EQ(sheet->frame(), QRectF(0, 0, 1701, 1701));
    EXPECT_FALSE(std::static_pointer_cast<KREditView>(sheet)->backgroundColor().has_value());
    ASSERT_EQ(sheet->subviews().size(), 1u);
    EXPECT_EQ(sheet->subviews().front()->frame(), QRectF(0, 0, 1701, 1701));
    EXPECT_TRUE(std::dynamic_pointer_cast<KRDiscMask>(sheet->subviews().front()->subviews().back()));
}

TEST_F(DiscPageTest, jacketIsCentredInTheLeftHalfWhenItFits)
{
    struct Case
    {
        const char* name;
        QSizeF jacket;
        bool margins;
        QPointF origin;
    };
    // Paper 4000 x 3000: with margins of 50 the page is 3900 x 2900, borderless the image is 4100 x 3100.
    const QList<Case> cases{
        {"narrower than half", {1000, 1000}, true, {975 - 500, 1450 - 500}},
        {"exactly half the sheet", {1950, 1000}, true, {1950 - 975, 1450 - 500}},
        {"borderless sheet", {1000, 1000}, false, {1025 - 500, 1550 - 500}},
    };
    for (const Case& c : cases) {
        setPaper(QSizeF(4000, 3000), c.margins ? 50 : 0);
        // The image reaches 50 past each edge of the paper, so the borderless sheet is 4100 x 3100
        // and a quarter of its width is 1025.
        if (!c.margins)
            printer->paperGeometry.drawImagePaperRect = KRPaperEdges{-50, -50, 4050, 3050};
        auto page = KRPage::create<KRJacketPage>(QRectF());
        page->makeWithTemplate(functionDesign(KRTemplateFunction::discCase, c.jacket));
        EXPECT_EQ(page->applicationPaperSize(), c.jacket) << c.name;
        const auto sheet = page->printView();
        ASSERT_EQ(sheet->subviews().size(), 1u) << c.name;  // no cut line by default
        EXPECT_EQ(sheet->subviews().front()->frame(), QRectF(c.origin, c.jacket)) << c.name;
        EXPECT_EQ(page->testPrintView()->subviews().front()->frame(), QRectF(c.origin, c.jacket)) << c.name;
    }

    setPaper(QSizeF(4000, 3000), 50);
    // Turned on only after the loop, whose count of one subview depends on the cut line being off.
    setCutLine(true);
    auto page = KRPage::create<KRJacketPage>(QRectF());
    page->makeWithTemplate(functionDesign(KRTemplateFunction::discCase, QSizeF(1000, 1000)));
    const auto sheet = page->printView();
    ASSERT_EQ(sheet->subviews().size(), 2u);
    const auto cut = std::dynamic_pointer_cast<KRPrintView>(sheet->subviews().back());
    ASSERT_TRUE(cut);
    // The jacket lies at (475, 950) and is 1000 wide. The cut line's frame is larger by 3 on every
    // side, the same as its border width, which gives 472, 947 and 1006.
    EXPECT_EQ(cut->frame(), QRectF(472, 947, 1006, 1006));
    EXPECT_EQ(cut->borderWidth(), 3.0);
    EXPECT_EQ(cut->dottedLineLength(), 16.0);
    EXPECT_EQ(cut->borderColor(), std::optional<KRColor>(KRColor{0.5, 0.5, 0.5, 1.0}));
}

// The turn is clockwise: the 10 x 10 square at the bottom left of the 100 x 200 sheet comes to the
// top left of a 200 x 100 image. Turned the other way it would end at the bottom right. The empty
// opposite corner has to stay transparent.
TEST_F(DiscPageTest, quarterTurnPutsTheBottomLeftPixelAtTheTopLeft)
{
    const auto sheet = KRPrintView::initWithSize(100, 200);
    auto corner = std::make_shared<KREditView>(QRectF(0, 190, 10, 10));
    corner->setBackgroundColor(KRColor{1, 0, 0, 1});
    sheet->addSubview(corner);
    const QImage turned = sheet->createPrintRotateImage();
    EXPECT_EQ(turned.size(), QSize(200, 100));
    EXPECT_EQ(turned.pixelColor(0, 0).toRgb(), QColor(Qt::red));
    EXPECT_EQ(turned.pixelColor(199, 99).alpha(), 0);
}

TEST_F(DiscPageTest, pageEntryMakesTheClassOfTheTemplateFunction)
{
    EXPECT_TRUE(std::dynamic_pointer_cast<KRDiskPage>(
        KRPageData::initWithTemplateInfo(functionDesign(KRTemplateFunction::discLabel, {1701, 1701}))->pageView()));
    EXPECT_TRUE(std::dynamic_pointer_cast<KRJacketPage>(
        KRPageData::initWithTemplateInfo(functionDesign(KRTemplateFunction::discCase, {1000, 1000}))->pageView()));
    EXPECT_TRUE(std::dynamic_pointer_cast<KRIDCardPage>(KRPageData::initWithTemplateInfo(cardDesign(0, 2, {1}))->pageView()));
    const auto plain = KRPageData::initWithTemplateInfo(functionDesign(KRTemplateFunction::card, {2098, 2976}))->pageView();
    ASSERT_NE(plain, nullptr);
    // typeid on a reference gives the class of the object itself. A cast to KRPage would also
    // succeed for the disc, jacket and card pages, so it could not show that a plain card gets the
    // base class.
    const KRPage& plainPage = *plain;
    EXPECT_EQ(typeid(plainPage), typeid(KRPage));
}
