// Fitting the page into the edit area, placing it, the margin outline and the print and thumbnail
// trees.

#include "PageTestSupport.h"

#include "KRBackgroundPatternView.h"
#include "KRImageView.h"
#include "KRPrintView.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// Changes the record it is given and returns that same record, so a test can wrap design() inside
// the builtPage() call.
std::shared_ptr<KRTemplateInfo> coloured(const std::shared_ptr<KRTemplateInfo>& record, const KRColor& colour)
{
    auto pattern = std::make_shared<KRTemplateBackgroundPattern>();
    pattern->setType(KRBackgroundType::color);
    pattern->setPatternColor(colour);
    auto background = std::make_shared<KRTemplateBackgroundData>();
    background->setBackgroundPattern(pattern);
    record->editedPaperSize()->setBackgroundData(background);
    return record;
}

// A page that counts the viewDidUpdate notices it receives.
class NoticedPage : public KRPage
{
public:
    // Shared so that a test can hold its own reference and still read the count once the page has
    // been destroyed.
    std::shared_ptr<int> notices = std::make_shared<int>(0);
    void viewDidUpdate() override { ++*notices; }
};

// Dividing by an empty paper side would leave infinity or NaN in a frame; one such value among the
// four fails the check.
bool isFinite(const QRectF& rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width()) && std::isfinite(rect.height());
}

}  // namespace

// The expected scales keep 32 points of the area free in each direction, so 632 x 832 offers 600 x
// 800. The smaller ratio wins: for 2098 x 2976 that is 800 / 2976 = 0.269, against 600 / 2098 =
// 0.286. The display scale multiplies the result, and a display scale of 0 or an empty paper gives
// 1.
TEST_F(PageTest, fittingTakesTheTighterSide)
{
    struct Case
    {
        QSizeF paper;
        QSizeF area;
        double displayScale;
        double expected;
    };
    const QList<Case> cases{
        {{2098, 2976}, {632, 832}, 1.0, 800.0 / 2976},  // floorf(2098 s) = 563 <= 600
        {{2976, 2098}, {432, 832}, 1.0, 400.0 / 2976},  // landscape: floorf(2098 s) = 281 <= 800
        {{2000, 2000}, {432, 832}, 1.0, 400.0 / 2000},  // 800 / 2000 would make the width 800 > 400
        {{2098, 2976}, {632, 832}, 2.0, 1600.0 / 2976},
        {{2098, 2976}, {632, 832}, 0.0, 1.0},
        {{0, 0}, {632, 832}, 1.0, 1.0},  // no paper: no infinite scale
    };
    for (const Case& c : cases) {
        setPaper(c.paper);
        auto host = std::make_shared<ViewNode>(QRectF(QPointF(), c.area));
        auto page = builtPage(coloured(design(c.paper), KRColor{1, 0, 0, 1}), host);
        // Only the empty paper may refuse the object; in the other cases it must be there for the
        // finite checks below to mean something.
        ASSERT_TRUE(page->addObject(object(QRectF(100, 100, 200, 100))) || c.paper.isEmpty());
        // Set after the object is added, so the rescale has to carry the object along with the
        // page's own layers.
        page->setDisplayScale(c.displayScale);
        EXPECT_DOUBLE_EQ(page->previewScale(), c.expected) << c.paper.width() << " in " << c.area.width();
        for (const auto& view : page->subviews()) {
            EXPECT_TRUE(isFinite(view->frame()));
            if (auto layer = std::dynamic_pointer_cast<KREditView>(view)) {
                EXPECT_TRUE(isFinite(layer->printingFrame()));
            }
        }
        for (const auto& object : page->allPageObjects())
            EXPECT_TRUE(isFinite(object->frame()) && isFinite(object->printingFrame()));
    }
}

// The host is 600 wide. A page that fits is centred: 400 leaves 100 on the left. A wider one keeps
// its old centre, 500 to 700 giving 250 - 350 = -100, but leaves at most 48 free at either side:
// 900 to 700 would give 100 and is held at 48, and 100 to 700 would give -300 and is held at 600 -
// 48 - 700 = -148.
TEST_F(PageTest, rescaledPageIsCentredOrKeptWithin48Points)
{
    struct Case
    {
        double currentWidth;
        double newWidth;
        double expectedX;
    };
    for (const Case& c : QList<Case>{{500, 700, -100}, {900, 700, 48}, {500, 400, 100}, {100, 700, -148}}) {
        auto host = std::make_shared<ViewNode>(QRectF(0, 0, 600, 600));
        auto page = KRPage::create(QRectF(0, 0, c.currentWidth, 100));
        host->addSubview(page);
        page->setPrintingFrame(QRectF(0, 0, c.newWidth, 100));
        page->resizeWithPreviewScale(1.0);
        EXPECT_EQ(page->frame(), QRectF(c.expectedX, 250, c.newWidth, 100)) << c.currentWidth << " to " << c.newWidth;
    }
}

TEST_F(PageTest, outlineIsAWhiteBandAsWideAsTheMarginOfEachSide)
{
    struct Case
    {
        // The edges run left, top, right, bottom. Right and bottom are negative, being counted
        // back from the far edges: -113 is a right margin of 113, which is 56.5 at scale 0.5.
        KRPaperEdges margins;
        KRTemplateFunction function;
        QMarginsF expected;  // view points at preview scale 0.5
        KROrientation page = KROrientation::portrait;
        KROrientation printerSetTo = KROrientation::portrait;  // the margins are the paper's as the printer is set
    };
    // A landscape page on a printer still set to portrait is turned onto the sheet clockwise: the
    // sheet's top margin is its left, the sheet's right its top. A portrait page on a printer set
    // to landscape is turned back: it shows the upright sheet's margins.
    for (const Case& c :
         QList<Case>{{{40, 40, -40, -40}, KRTemplateFunction::layout, {20, 20, 20, 20}},
                     {{42, 156, -113, -71}, KRTemplateFunction::layout, {21, 78, 56.5, 35.5}},
                     {{42, 156, -113, -71}, KRTemplateFunction::layout, {78, 56.5, 35.5, 21}, KROrientation::landscape},
                     {{156, 113, -71, -42},
                      KRTemplateFunction::layout,
                      {21, 78, 56.5, 35.5},
                      KROrientation::portrait,
                      KROrientation::landscape},
                     {{42, 156, -113, -71}, KRTemplateFunction::discCase, {}},
                     {{}, KRTemplateFunction::layout, {}}}) {
        const QSizeF upright(2098, 2976);
        setPaper(c.printerSetTo == KROrientation::landscape ? upright.transposed() : upright, c.margins.left,
                 qint64(c.printerSetTo));
        // Replaces the margins setPaper made from a single number, so that the four sides can
        // differ and a wrongly turned side shows in the result.
        printer->paperGeometry.pageMarginRect = c.margins;
        auto record = design(c.page == KROrientation::landscape ? upright.transposed() : upright, qint64(c.page));
        record->setFunction(c.function);
        auto page = builtPage(record);
        page->resizeWithPreviewScale(0.5);
        page->updateView();
        const bool shown = !c.expected.isNull();
        // Follows the paper's left margin alone, so it is true for the disc case too, although the
        // bands there have neither width nor colour.
        EXPECT_EQ(page->drawsOutline(), c.margins.left > 0);
        EXPECT_EQ(page->outlineSpace()->bandWidths(), c.expected) << c.margins.top << " " << qint64(c.function);
        EXPECT_EQ(page->outlineSpace()->bandColor().has_value(), shown);
    }
}

TEST_F(PageTest, printViewPlacesCopiesOnTheSheetByTheMargins)
{
    struct Case
    {
        const char* name;
        bool margins;
        QSizeF sheet;
        QPointF offset;
    };
    const QList<Case> cases{
        {"with outline", true, {1978, 2816}, {-50, -30}},
        {"borderless", false, {2138, 3016}, {20, 20}},
    };
    for (const Case& c : cases) {
        KRPrinterPaperGeometry& geometry = printer->paperGeometry;
        geometry.applicationPaperRect = KRPaperEdges{0, 0, 2098, 2976};
        // The printable area is what the margins leave of the paper: 50 + 1978 + 70 = 2098 and 30
        // + 2816 + 130 = 2976.
        geometry.applicationPageRect = KRPaperEdges{0, 0, 1978, 2816};
        // Borderless printing reaches past the paper: -20 to 2118 makes the sheet 2138 wide, and
        // -20 to 2996 makes it 3016 high.
        geometry.drawImagePaperRect = KRPaperEdges{-20, -20, 2118, 2996};
        // The fractions of -20.4 and -19.6 must not reach the copies, whose borderless offset is
        // exactly 20 on both axes.
        geometry.pageMarginRect = c.margins ? KRPaperEdges{50, 30, -70, -130} : KRPaperEdges{-20.4, -19.6, 20, 20};
        geometry.isMarginExists = c.margins;
        auto page = builtPage(coloured(design(QSizeF(2098, 2976)), KRColor{1, 0, 0, 1}));
        auto placed = object(QRectF(100, 200, 300, 400));
        ASSERT_TRUE(page->addObject(placed));

        auto sheet = std::dynamic_pointer_cast<KRPrintView>(page->printView());
        ASSERT_TRUE(sheet) << c.name;
        EXPECT_EQ(sheet->frame(), QRectF(QPointF(), c.sheet)) << c.name;
        // These are the pattern, the background image and the one object; the margin outline gets
        // no copy here, even when there are margins.
        ASSERT_EQ(sheet->subviews().size(), 3u) << c.name;
        auto pattern = std::dynamic_pointer_cast<KRBackgroundPatternView>(sheet->subviews().at(0));
        ASSERT_TRUE(pattern) << c.name;
        EXPECT_TRUE(pattern->isPrinting());
        EXPECT_EQ(pattern->frame(), QRectF(c.offset, QSizeF(2098, 2976))) << c.name;
        EXPECT_TRUE(std::dynamic_pointer_cast<KRImageView>(sheet->subviews().at(1))) << c.name;
        EXPECT_EQ(sheet->subviews().at(2)->frame(), QRectF(QPointF(100, 200) + c.offset, QSizeF(300, 400))) << c.name;
        // The page itself is not changed by building the copies.
        EXPECT_EQ(placed->superview(), page->workSpace().get());
    }
}

TEST_F(PageTest, thumbnailIsATenthWithTheOutlineOnTop)
{
    setPaper(QSizeF(2098, 2976), 50);
    auto page = builtPage(coloured(design(QSizeF(2098, 2976)), KRColor{1, 0, 0, 1}));
    ASSERT_TRUE(page->addObject(object(QRectF(100, 200, 300, 400))));
    const std::shared_ptr<KREditView> thumbnail = page->thumbnailView();
    EXPECT_EQ(thumbnail->frame().size(), QSizeF(209.8, 297.6));
    // From the bottom these are the pattern, the background, the object and, unlike on the printed
    // sheet, the outline. The margin of 50 becomes a band of 5.
    ASSERT_EQ(thumbnail->subviews().size(), 4u);
    EXPECT_EQ(thumbnail->subviews().at(0)->frame(), QRectF(0, 0, 209.8, 297.6));
    EXPECT_EQ(thumbnail->subviews().at(1)->frame(), QRectF(0, 0, 209.8, 297.6));
    auto outline = std::dynamic_pointer_cast<KRMarginBandView>(thumbnail->subviews().at(3));
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->bandWidths(), QMarginsF(5.0, 5.0, 5.0, 5.0));
    EXPECT_EQ(outline->frame(), thumbnail->bounds());
}

TEST_F(PageTest, viewDidUpdateFollowsARescaleOnlyForALivePage)
{
    for (const bool dropped : {false, true}) {
        auto page = KRPage::create<NoticedPage>(QRectF());
        page->makeWithTemplate(design(QSizeF(2098, 2976)));
        // Delivers whatever building the page has queued before the count is set to 0, so that
        // only the rescale is counted afterwards.
        QCoreApplication::processEvents();
        const std::shared_ptr<int> notices = page->notices;
        *notices = 0;
        page->resizeWithPreviewScale(0.5);
        EXPECT_EQ(*notices, 0);  // queued, not called inside the rescale
        // The page goes away while its notice is still queued; running the queue must then drop
        // the notice and not call into the destroyed page.
        if (dropped)
            page.reset();
        QCoreApplication::processEvents();
        EXPECT_EQ(*notices, dropped ? 0 : 1);
    }
}
