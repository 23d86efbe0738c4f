/*
 * Checks the arithmetic that places an image on a sheet: the frames of a print view with and
 * without margins, the scale of a borderless image and the conversions between resolutions.
 * Geometry and image sizes go in as dots at 360 per inch, while the frames come out in points, so
 * the helpers let the tests state their numbers in points throughout. No printer or manager is
 * involved; the native paper record is filled in by hand.
 */
#include "PrintView.h"

#include "KRUnits.h"
#include "sdk/QorPaperSizeInfo.h"

#include <QorPageFormat.h>
#include <QorPaper.h>

#include <gtest/gtest.h>

namespace {

constexpr double kDotsPerPoint = KRUnits::printUnitsPerPoint;

// Native geometry at 360 dpi whose paper is width × height points and whose page rectangle has
// the given edges in points.
QorPaperSizeInfo geometry(QSizeF paper, QorEdgeRect page = {})
{
    PAPER_SIZE_INF info{};
    // Were the fraction kept, a 595-point width would come back as 2975 / 360.9 × 72 = 593.5
    // points, far outside the tolerance of expectRect().
    info.resolution[0] = info.resolution[1] = 360.9;  // taken as a whole number
    // The native rectangles are filled in the order top, left, bottom, right, so height comes
    // before width; the QorEdgeRect values in the tests run left, top, right, bottom.
    info.applicationPaper = {0, 0, paper.height() * kDotsPerPoint, paper.width() * kDotsPerPoint};
    info.applicationPage
        = {page.top * kDotsPerPoint, page.left * kDotsPerPoint, page.bottom * kDotsPerPoint, page.right * kDotsPerPoint};
    return QorPaperSizeInfo(info, QOR_PRINTINGINF{});
}

QSizeF inDots(QSizeF points)
{
    return points * kDotsPerPoint;
}

void expectRect(const QRectF& actual, const QRectF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 0.01);
    EXPECT_NEAR(actual.y(), expected.y(), 0.01);
    EXPECT_NEAR(actual.width(), expected.width(), 0.01);
    EXPECT_NEAR(actual.height(), expected.height(), 0.01);
}

}  // namespace

// The width is the right edge itself, 580, not the distance 580 - 10 = 570, and the height
// likewise 820 and not 800. The image frame has the same size but starts at 0, 0, whatever the
// size of the image.
TEST(PrintView, withMarginsTheFrameSizeIsTheRightAndBottomEdges)
{
    const QorPaperSizeInfo info = geometry({595, 842}, {10, 20, 580, 820});
    const PrintView view(&info, true, false, inDots({100, 100}));
    expectRect(view.frame(), QRectF(10, 20, 580, 820));
    expectRect(view.imageFrame(), QRectF(0, 0, 580, 820));
}

TEST(PrintView, withoutGeometryEveryFrameIsEmpty)
{
    for (const bool margins : {true, false}) {
        const PrintView view(nullptr, margins, false, {500, 500});
        EXPECT_EQ(view.frame(), QRectF()) << margins;
        EXPECT_EQ(view.imageFrame(), QRectF()) << margins;
    }
}

// The image is divided by its ratio to the page, rounded up to two decimals, and centred. At 600
// points on 595 the ratio 1.0084 becomes 1.01, so the image ends 594.06 wide and starts at 0.47.
// In the row smaller both ways, 500 / 595 gives 0.85, but 390 / 0.85 = 458.8 exceeds the height of
// 400, so the height decides: 0.975, rounded to 0.98.
TEST(PrintView, borderlessScaleRule)
{
    struct Case
    {
        const char* what;
        QSizeF page, image;
        bool airPrint;
        double scale;
        QRectF imageFrame;
    };
    const Case cases[] = {
        {"both larger, height overhangs more: ratio 2.00", {595, 842}, {1190, 1684}, false, 0.5, {0, 0, 595, 842}},
        {"driverless: half-way on the height, again on the width",
         {595, 842},
         {1190, 1684},
         true,
         0.75,
         {-148.75, -210.5, 892.5, 1263}},
        {"only wider: width governs, 1.0084 rounds up to 1.01",
         {595, 842},
         {600, 800},
         false,
         1 / 1.01,
         {(595 - 600 / 1.01) / 2, (842 - 800 / 1.01) / 2, 600 / 1.01, 800 / 1.01}},
        {"only taller: height governs, 1.0689 rounds up to 1.07",
         {595, 842},
         {500, 900},
         false,
         1 / 1.07,
         {(595 - 500 / 1.07) / 2, (842 - 900 / 1.07) / 2, 500 / 1.07, 900 / 1.07}},
        {"smaller both ways and wide: width gives 0.85, height overhangs, height gives 0.98",
         {595, 400},
         {500, 390},
         false,
         1 / 0.98,
         {(595 - 500 / 0.98) / 2, (400 - 390 / 0.98) / 2, 500 / 0.98, 390 / 0.98}},
        {"exact ratio 1.00 keeps the size", {595, 842}, {595, 842}, false, 1, {0, 0, 595, 842}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PrintView::borderlessScale(c.page, c.image, c.airPrint), c.scale, 1e-9) << c.what;
        const QorPaperSizeInfo info = geometry(c.page);
        // The view takes the image in dots, whereas borderlessScale() above gets it in points; the
        // scale is a pure ratio and the same for both.
        const PrintView view(&info, false, c.airPrint, inDots(c.image));
        expectRect(view.frame(), QRectF(QPointF(0, 0), c.page));
        expectRect(view.imageFrame(), c.imageFrame);
    }
    // An image without a size gives the scale 0 instead of a division by nothing.
    EXPECT_EQ(PrintView::borderlessScale({595, 842}, {}, false), 0);
}

TEST(PrintView, resolutionConversions)
{
    // 720 dots at 360 per inch are 2 inches, which is 144 at 72 per inch. A source resolution of 0
    // gives 0 and is not divided by.
    EXPECT_DOUBLE_EQ(PrintView::convertValueToTargetResolution(720, 360, 72), 144);
    EXPECT_DOUBLE_EQ(PrintView::convertValueToTargetResolution(720, 0, 72), 0);
    const QorEdgeRect rect{-36, 360, 1800, 3600};
    // Negative edges and fractions are kept: -36 / 360 × 72 = -7.2.
    EXPECT_EQ(PrintView::convertRectToTargetResolution(&rect, 360, 72), (QorEdgeRect{-7.2, 72, 360, 720}));
    EXPECT_EQ(PrintView::convertRectToTargetResolution(nullptr, 360, 72), QorEdgeRect{});
}

TEST(PrintView, paperOfAPageFormatFollowsItsOrientation)
{
    const QorPaperMargins margins{10, 12, 10, 12};
    QorPaper* paper = QorPaperCreate("A4", 595, 842, &margins);
    QorPageFormat* pageFormat = QorPageFormatCreate();
    QorPageFormatSetPaper(pageFormat, paper);
    EXPECT_EQ(PrintView::paperSize(pageFormat), QSizeF(595, 842));
    QorPageFormatSetOrientation(pageFormat, QOR_PS_ORIENTATION_LANDSCAPE, 0);
    // Landscape swaps the sides in the answer; the paper itself was made once, as 595 by 842.
    EXPECT_EQ(PrintView::paperSize(pageFormat), QSizeF(842, 595));
    EXPECT_EQ(PrintView::paperSize(nullptr), QSizeF());
    // Both objects came from Create calls, so the test releases each of them itself.
    QorPrintObjectRelease(pageFormat);
    QorPrintObjectRelease(paper);
}
