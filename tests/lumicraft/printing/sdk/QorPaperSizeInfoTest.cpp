#include "sdk/QorPaperSizeInfo.h"

#include <QSize>

#include <gtest/gtest.h>

namespace {

QOR_PRINTINGINF printingInfo(int64_t orientation, int64_t height, int64_t width)
{
    QOR_PRINTINGINF info{};
    info.orientation = orientation;
    info.paperHeight = height;
    info.paperWidth = width;
    info.printableHeight = height - 100;
    info.printableWidth = width - 80;
    info.resolutionVertical = 360;
    info.resolutionHorizontal = 360;
    info.printerPaperHeight = height;
    info.printerPaperWidth = width;
    info.trimMode = -1;
    return info;
}

}  // namespace

// The shipped table gives A4 (paper 1) the margins {-36, -36, 36, 72}.
TEST(QorPaperSizeInfo, driverlessBorderlessTakesMarginsFromTheTable)
{
    struct Case
    {
        int64_t orientation;
        QorEdgeRect margin;
        QorEdgeRect drawImage;
    };
    const Case cases[] = {
        {1, {-36, -36, 36, 72}, {-36, -36, 3012, 4281}},
        {2, {-36, -36, 72, 36}, {-36, -36, 3048, 4245}},
    };
    for (const Case& c : cases) {
        const QorPaperSizeInfo info(PAPER_SIZE_INF{}, printingInfo(c.orientation, 4209, 2976), 1, true);
        EXPECT_EQ(info.pageMarginRect(), c.margin) << c.orientation;
        EXPECT_EQ(info.drawImagePaperRect(), c.drawImage) << c.orientation;
        EXPECT_EQ(info.applicationPaperRect(), (QorEdgeRect{0, 0, 2976, 4209}));
        EXPECT_EQ(info.applicationPageRect(), (QorEdgeRect{0, 0, 2896, 4109}));
        EXPECT_EQ(info.resolution(), (QorSize{360, 360}));
        EXPECT_EQ(info.trimMode(), -1);
    }
}

// The printing information gives the upright sheet's left and top margins (42 and 34) and the
// paper and printable sizes as the page is oriented; the right and bottom margins are what the
// printable area leaves (38 and 66 on this sheet). A landscape page lies on the same sheet turned
// clockwise: its left margin is the sheet's top one, its top the sheet's right, its right the
// sheet's bottom and its bottom the sheet's left.
TEST(QorPaperSizeInfo, driverlessWithMarginsGivesEachSideOfThePageItsOwnMargin)
{
    struct Case
    {
        int64_t orientation;
        QSize paper;      // as the page is oriented
        QSize printable;  // the same
        QorEdgeRect margin;
    };
    const Case cases[] = {
        {1, {2976, 4209}, {2896, 4109}, {42, 34, -38, -66}},
        {2, {4209, 2976}, {4109, 2896}, {34, 38, -66, -42}},
    };
    for (const Case& c : cases) {
        QOR_PRINTINGINF info = printingInfo(c.orientation, c.paper.height(), c.paper.width());
        info.printableWidth = c.printable.width();
        info.printableHeight = c.printable.height();
        info.leftMargin = 42;
        info.topMargin = 34;
        const QorPaperSizeInfo geometry(PAPER_SIZE_INF{}, info, 1, false);
        EXPECT_EQ(geometry.pageMarginRect(), c.margin) << c.orientation;
        EXPECT_EQ(geometry.drawImagePaperRect(), QorEdgeRect{});
        EXPECT_EQ(geometry.printerPageRect(), QorEdgeRect{});
    }
}

TEST(QorPaperSizeInfo, tableLookupsAnswerZeroForUnknownPapersAndTheDiscCentreForTheDiscSize)
{
    EXPECT_EQ(QorPaperSizeInfo::pageMarginRectWithPaperID(9999, 1), QorEdgeRect{});
    EXPECT_EQ(QorPaperSizeInfo::centerOffsetForCDRWithPaperID(9999), QorSize{});
    EXPECT_EQ(QorPaperSizeInfo::centerOffsetForCDRWithPaperID(1000), (QorSize{850, 850}));
    const QorPaperSizeInfo disc(PAPER_SIZE_INF{}, printingInfo(1, 1701, 1701), 1000, false);
    EXPECT_EQ(disc.xyCenterForCDR(), (QorSize{850, 850}));
}

TEST(QorPaperSizeInfo, nativeGeometryTurnsPMRectsIntoEdgesAndReadsTheDiscCentre)
{
    PAPER_SIZE_INF paper{};
    paper.trimMode = 3;
    paper.resolution[0] = 720;
    paper.resolution[1] = 360;
    paper.pageMargin = {10, 20, 30, 40};
    paper.printerPage = {1, 2, 3, 4};
    QOR_PRINTINGINF info{};
    info.discCenterX = 1062;
    info.discCenterY = 956;
    const QorPaperSizeInfo geometry(paper, info);
    EXPECT_EQ(geometry.pageMarginRect(), (QorEdgeRect{20, 10, 40, 30}));
    EXPECT_EQ(geometry.printerPageRect(), (QorEdgeRect{2, 1, 4, 3}));
    EXPECT_EQ(geometry.resolution(), (QorSize{720, 360}));
    EXPECT_EQ(geometry.trimMode(), 3);
    EXPECT_EQ(geometry.xyCenterForCDR(), (QorSize{956, 1062}));
}
