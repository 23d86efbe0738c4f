/*
 * Checks the geometry and value ranges derived from a PPD. A paper size is built either from a
 * libcups size record or from two rectangles, then asked for its margins, its standardized
 * rectangles and its equality with another. The range and manager tests instead start from the
 * authored fixture, whose three page sizes reach them through the opened file.
 */
#include "CMorvaneDataRange.h"
#include "CMorvanePPDOptionManager.h"
#include "CMorvanePaperSizeDataManager.h"
#include "CMorvanePaperSizeStandardization.h"
#include "PPDFixture.h"

#include <gtest/gtest.h>

TEST(CMorvanePaperSizeStandardization, normalFormOfAPPDSize)
{
    // PPD coordinates run up from the bottom left corner, so the right margin is 595 - 577 = 18
    // and the top one 842 - 824 = 18. The standardized rectangles run down from the printable
    // area's top left corner: the page is 577 - 18 = 559 by 824 - 36 = 788, and the sheet starts
    // at -18 and ends at 842 - 18 = 824.
    ppd_size_t size{};
    size.width = 595;
    size.length = 842;
    size.left = 18;
    size.bottom = 36;
    size.right = 577;
    size.top = 824;
    const CMorvanePaperSizeStandardization paper(size);
    EXPECT_EQ(paper.width(), 595.0);
    EXPECT_EQ(paper.length(), 842.0);
    EXPECT_EQ(paper.leftMargin(), 18.0);
    EXPECT_EQ(paper.rightMargin(), 18.0);
    EXPECT_EQ(paper.topMargin(), 18.0);
    EXPECT_EQ(paper.bottomMargin(), 36.0);
    const CMorvaneRect& page = paper.standardizedPageRect();
    const CMorvaneRect& sheet = paper.standardizedPaperRect();
    EXPECT_EQ((std::vector<double>{page.top, page.left, page.bottom, page.right}), (std::vector<double>{0, 0, 788, 559}));
    EXPECT_EQ((std::vector<double>{sheet.top, sheet.left, sheet.bottom, sheet.right}),
              (std::vector<double>{-18, -18, 824, 577}));
}

TEST(CMorvanePaperSizeStandardization, equalityWithinTolerance)
{
    const CMorvaneRect paper{0, 0, 842, 595};
    const CMorvaneRect page{18, 18, 806, 577};
    const CMorvanePaperSizeStandardization base(paper, page);
    struct Case
    {
        double shift;
        bool withinTenthMillimetre;
        bool withinOnePoint;
    };
    // A tenth of a millimetre is about 0.283 points, so 0.2 passes the strict comparison and 0.3
    // does not. The looser limit excludes its own bound: 0.9 is equal, 1.0 is not.
    for (const Case& testCase :
         {Case{0.2, true, true}, Case{0.3, false, true}, Case{0.9, false, true}, Case{1.0, false, false}}) {
        const CMorvaneRect shifted{paper.top, paper.left, paper.bottom + testCase.shift, paper.right};
        const CMorvanePaperSizeStandardization other(shifted, page);
        EXPECT_EQ(base.isEqualToPaperSize(&other), testCase.withinTenthMillimetre) << testCase.shift;
        EXPECT_EQ(base.isEqualInErrorRangeCustomPaperToPaperSize(&other), testCase.withinOnePoint) << testCase.shift;
    }
    EXPECT_FALSE(base.isEqualToPaperSize(nullptr));
    EXPECT_TRUE(CMorvanePaperSizeStandardization().isEqualToPaperSize(nullptr));
}

TEST(CMorvaneDataRange, pageSizesMayAlsoBeCustomAndTheAllowedListIsEditable)
{
    auto file = openFixturePPD("authored.ppd");
    const auto options = file->ppdOptionManager();
    CMorvaneDataRange sizes(*options->ppdOptionForKeyword("PageSize"));
    EXPECT_EQ(sizes.deviceAllDataRange(), (std::vector<std::string>{"A4", "A4.Borderless", "4x6"}));
    EXPECT_EQ(sizes.allDataRange(), (std::vector<std::string>{"A4", "A4.Borderless", "4x6", "Custom"}));
    EXPECT_EQ(sizes.dataRange(), sizes.allDataRange());
    CMorvaneDataRange media(*options->ppdOptionForKeyword("MediaType"));
    EXPECT_FALSE(media.isAvailableDataValue("Custom"));

    // Moving a value only reorders the allowed list, and an unknown name leaves it as it is.
    // Adding A4 again makes a duplicate while Missing is ignored, so removing A4 leaves 4x6,
    // A4.Borderless and Custom.
    sizes.shiftDataRangeValueToTopIndex("4x6");
    EXPECT_EQ(sizes.dataRange().front(), "4x6");
    sizes.shiftDataRangeValueToTopIndex("Missing");
    EXPECT_EQ(sizes.dataRange().front(), "4x6");
    sizes.addDataRange("A4");
    sizes.addDataRange("Missing");
    sizes.removeDataRangeValue("A4");  // both occurrences
    EXPECT_FALSE(sizes.isCanSetDataValue("A4"));
    EXPECT_EQ(sizes.enableRangeCount(), 3u);
    sizes.removeDataRangeValue("");
    EXPECT_TRUE(sizes.isEmptyRange());
    sizes.resetDataRange();
    EXPECT_EQ(sizes.enableRangeCount(), 4u);
}

TEST(CMorvanePaperSizeDataManager, takesTheFirstSizeWhenNoneIsMarked)
{
    auto file = openFixturePPD("authored.ppd");
    CMorvanePaperSizeDataManager manager;
    ASSERT_EQ(manager.setupDataWithPPDFileType(*file), 0);
    EXPECT_EQ(manager.paperSize().bottomMargin(), 36.0);  // A4, the first size
    EXPECT_TRUE(manager.ppdPageSizeForPageSize("4x6"));
}
