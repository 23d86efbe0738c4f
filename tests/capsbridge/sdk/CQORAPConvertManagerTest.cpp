/*
 * Tests the table that translates between PPD options with their choices and the KRIJ item keys
 * with their values. Most tests load a small fixture table and check look-ups in both directions,
 * including those that must find nothing. The last one loads the shipped table and checks that
 * values the application relies on can be reached from the choices of a PPD. Look-ups report a
 * miss as nullopt or an empty list, so callers must test the result before using it.
 */
#include "CQORAPBundle.h"
#include "CQORAPConvertManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

std::string fixture(const std::string& name)
{
    std::string path(LUMICRAFT_FIXTURES_DIR);
    path.append("/capsbridge/").append(name);
    return path;
}

// Loads the fixture table afresh for each test. A fatal failure in SetUp keeps the test body from
// running, so the bodies can take a loaded table for granted.
struct CQORAPConvertManagerTable : ::testing::Test
{
    void SetUp() override { ASSERT_EQ(table.loadConvertTableFromPath(fixture("convert-table.plist")), 0); }
    CQORAPConvertManager table;
};

using Values = std::vector<std::string>;

}  // namespace

TEST_F(CQORAPConvertManagerTable, choiceLookUpsFindTheFirstMatchOrNothing)
{
    EXPECT_EQ(table.choiceKeyFromKRIJItemKeyAndValue("KRIJ_Size", "1"), "A4");
    EXPECT_EQ(table.choiceKeyFromKRIJItemKeyAndValue("KRIJ_Size", "72"), "4x6");  // ending stripped
    EXPECT_EQ(table.choiceKeyFromKRIJItemKeyAndValue("KRIJ_Medi", "2"), "c");
    // Nothing matches: no choice at all, never the last one examined.
    EXPECT_EQ(table.choiceKeyFromKRIJItemKeyAndValue("KRIJ_Medi", "9"), std::nullopt);
    EXPECT_EQ(table.choiceKeyFromKRIJItemKeyAndValue("KRIJ_FdSo", "1"), std::nullopt);

    // Given the choices a PPD offers, the answer is the PPD's own spelling with its ending,
    // whereas the look-up without them gives the bare 4x6.
    EXPECT_EQ(table.choiceKeyFromKRIJItemKeyValueAndPPDChoices("KRIJ_Size", "72", {"4x6.Fullbleed"}), "4x6.Fullbleed");
    EXPECT_EQ(table.choiceKeyFromKRIJItemKeyValueAndPPDChoices("KRIJ_Medi", "1", {"b", "c"}), "b");
    // The choice c stands for value 2, so with b not offered nothing is left for value 1.
    EXPECT_EQ(table.choiceKeyFromKRIJItemKeyValueAndPPDChoices("KRIJ_Medi", "1", {"c"}), std::nullopt);
}

TEST_F(CQORAPConvertManagerTable, rangesKeysAndPageSizeChoices)
{
    // Four choices give only two values: b stands for 1 and c for 2, and the other two add no
    // further value. The result holds no duplicates.
    EXPECT_EQ(table.krijItemValuesForDataRange("KRIJ_Medi", "MediaType", {"a", "x", "b", "c"}), (Values{"1", "2"}));
    // One page size choice settles two items, the paper source as well as the size, so the option
    // leads to both keys.
    EXPECT_EQ(table.krijItemKeyFromPPDOption("PageSize"), (Values{"KRIJ_PSrc", "KRIJ_Size"}));
    EXPECT_TRUE(table.krijItemKeyFromPPDOption("Nothing").empty());
    EXPECT_EQ(table.krijPageSizeKey("A4"), "KRIJ_1_2");
    EXPECT_EQ(table.krijPageSizeKey("Label"), std::nullopt);  // no source
    EXPECT_EQ(table.krijItemValueFromPPDOptionAndChoice("PageSize", "KRIJ_PSrc", "Label"), std::nullopt);

    // The arguments are source, size and offered choices. Source 3 picks the borderless variant of
    // size 1.
    EXPECT_EQ(table.pageSizeChoice("3", "1", {"A4", "A4.Borderless"}), "A4.Borderless");
    // When the borderless variant is not offered there is no fall-back to the bordered A4.
    EXPECT_EQ(table.pageSizeChoice("3", "1", {"A4"}), std::nullopt);
    // The offered 4x6 is the full-bleed one, which does not answer a request with source 2.
    EXPECT_EQ(table.pageSizeChoice("2", "72", {"4x6.Fullbleed"}), std::nullopt);
}

TEST_F(CQORAPConvertManagerTable, marginsQualityAndStringIDs)
{
    // The relation works both ways: source 3 gives margins 2, and margins 1 give source 2.
    EXPECT_EQ(table.convertMarginsRelationValue("KRIJ_PSrc", "3"), "2");
    EXPECT_EQ(table.convertMarginsRelationValue("Margins", "1"), "2");
    EXPECT_EQ(table.convertMarginsRelationValue("Margins", "7"), std::nullopt);

    struct Case
    {
        int value;
        unsigned count;
        long towardsInterface;
        long fromInterface;
    };
    // The conversion shifts by one only for a count of 3: value 0 becomes 1 towards the interface,
    // and 1 becomes 0 on the way back. With counts of 4, 2 and 0 the value comes back unchanged.
    for (const Case& testCase : {Case{0, 3, 1, -1}, Case{1, 3, 2, 0}, Case{1, 4, 1, 1}, Case{2, 2, 2, 2}, Case{0, 0, 0, 0}}) {
        EXPECT_EQ(CQORAPConvertManager::convertQualityIDToQorDefinedID(testCase.value, testCase.count),
                  testCase.towardsInterface);
        EXPECT_EQ(CQORAPConvertManager::convertQualityIDToPPDDefinedID(testCase.value, testCase.count), testCase.fromInterface);
    }
    EXPECT_EQ(CQORAPConvertManager::convertQorGetStringIDToKRIJDataID(7), "KRIJ_FdSo");
    EXPECT_EQ(CQORAPConvertManager::convertQorGetStringIDToKRIJDataID(5), std::nullopt);
    EXPECT_EQ(CQORAPConvertManager::convertQorGetStringIDToKRIJDataID(6), std::nullopt);
}

TEST(CQORAPConvertManager, withoutATableEveryLookUpFindsNothing)
{
    CQORAPConvertManager arrayRoot;
    // A well-formed file whose root is not a dictionary still loads with 0 but leaves no table, so
    // a successful load alone does not prove there is one. The missing file reports an error, and
    // both objects must then answer every look-up below with nothing.
    ASSERT_EQ(arrayRoot.loadConvertTableFromPath(fixture("array-root.plist")), 0);
    EXPECT_EQ(arrayRoot.convertTable(), nullptr);
    CQORAPConvertManager missing;
    EXPECT_NE(missing.loadConvertTableFromPath(fixture("no-such.plist")), 0);
    for (const CQORAPConvertManager* table : {&arrayRoot, &missing}) {
        EXPECT_EQ(table->ppdOptionKeyFromKRIJItemKey("KRIJ_Size"), std::nullopt);
        EXPECT_EQ(table->choiceKeyFromKRIJItemKeyAndValue("KRIJ_Size", "1"), std::nullopt);
        EXPECT_TRUE(table->krijItemKeysAndValues("PageSize", "A4").empty());
        EXPECT_TRUE(table->krijItemValuesForDataRange("KRIJ_Medi", "MediaType", {"a"}).empty());
    }
}

// Every value the application's tables name can be reached through the shipped table.
TEST(CQORAPConvertManager, shippedTableReachesEveryValueTheApplicationNames)
{
    CQORAPConvertManager table;
    // Takes no path: the manager finds the shipped table itself, and the next check prints the
    // resource directory if it did not.
    ASSERT_EQ(table.setupConvertManager(), 0);
    ASSERT_NE(table.convertTable(), nullptr) << CQORAPBundle().resourceDirectory();

    // Puts the option before the item key, the reverse of the order the manager's method takes.
    auto valuesOf = [&](const std::string& option, const std::string& itemKey, const std::vector<std::string>& choices) {
        return table.krijItemValuesForDataRange(itemKey, option, choices);
    };
    auto contains = [](const Values& values, const std::string& value) {
        return std::find(values.begin(), values.end(), value) != values.end();
    };
    // The disc tray: size 1000 with the bordered source, and feed 21.
    const auto disc = table.pageSizeChoice("2", "1000", {"120x120mm"});
    EXPECT_EQ(disc, "120x120mm");
    EXPECT_EQ(table.choiceKeyFromKRIJItemKeyAndValue("KRIJ_FdSo", "21"), "Disc");

    std::vector<std::string> media{"Auto",      "Stationery",    "PhotographicGlossy", "PhotographicTwoSided",
                                   "Cardstock", "PlasticGlossy", "PlasticMatte",       "Disc"};
    const Values mediaValues = valuesOf("MediaType", "KRIJ_Medi", media);
    for (const char* value : {"200", "0", "65", "196", "125", "198", "199"})
        EXPECT_TRUE(contains(mediaValues, value)) << value;
    const std::set<std::string> discMedia{"26", "76", "127", "128", "131", "132", "133"};
    // One disc media value is enough here; the check does not say which.
    EXPECT_TRUE(std::any_of(mediaValues.begin(), mediaValues.end(),
                            [&](const std::string& value) { return discMedia.count(value) > 0; }));
    // The two media keys must stay in step in the table: the same choices have to give the same
    // values in the same order.
    EXPECT_EQ(valuesOf("MediaType", "KRIJ_Medi_CUPS", media), mediaValues);

    const Values qualities = valuesOf("cupsPrintQuality", "KRIJ_APri", {"Draft", "Normal", "High"});
    // Fatal, because the loop below indexes three entries.
    ASSERT_EQ(qualities.size(), 3u);
    // Draft, Normal and High must come out as 1, 2 and 3, so the table has to hold 0, 1 and 2 in
    // that order.
    for (size_t index = 0; index < 3; ++index)
        EXPECT_EQ(CQORAPConvertManager::convertQualityIDToQorDefinedID(std::stoi(qualities[index]), 3), long(index + 1));
    EXPECT_EQ(valuesOf("Duplex", "KRIJ_DSPr", {"None", "DuplexNoTumble", "DuplexTumble"}), (Values{"1", "2", "3"}));

    // Every bordered size has its borderless partner, and both give the same caption keyword.
    for (const char* name : {"A4", "Letter", "4x6", "5x7", "3.5x5", "Postcard"}) {
        const auto size = table.krijItemValueFromPPDOptionAndChoice("PageSize", "KRIJ_Size", name);
        // Must be fatal, as the optional is dereferenced below.
        ASSERT_TRUE(size) << name;
        const std::string borderless = std::string(name) + ".Borderless";
        // The same size value leads to either variant, and the source alone decides: 3 gives the
        // borderless name, 2 the plain one. The reverse look-up by size gives the plain name.
        EXPECT_EQ(table.pageSizeChoice("3", *size, {name, borderless}), borderless);
        EXPECT_EQ(table.pageSizeChoice("2", *size, {name, borderless}), name);
        EXPECT_EQ(table.choiceKeyFromKRIJItemKeyAndValue("KRIJ_Size", *size), name);
    }
    EXPECT_EQ(table.convertMarginsRelationValue("KRIJ_PSrc", "3"), "2");
    EXPECT_EQ(table.convertMarginsRelationValue("Margins", "2"), "3");
    EXPECT_EQ(table.convertMarginsRelationValue("Margins", "1"), "2");
}
