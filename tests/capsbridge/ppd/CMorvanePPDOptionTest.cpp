/*
 * Checks the option, group, page size and constraint views that an opened PPD hands out. The tests
 * take a manager from the fixture file, look entries up by keyword or name, and compare the order
 * of the answers with the order of the PPD. Merging is tried on managers built by hand from the
 * options of two files.
 */
#include "CMorvanePPDGroup.h"
#include "CMorvanePPDOptionManager.h"
#include "CMorvanePPDPageSizeManager.h"
#include "CMorvanePPDUIConstraintManager.h"
#include "PPDFixture.h"

#include <gtest/gtest.h>

namespace {

// Keeps the order of the options, since the tests compare that order as well as the keywords.
std::vector<std::string> keywordsOf(const std::vector<std::shared_ptr<CMorvanePPDOption>>& options)
{
    std::vector<std::string> keywords;
    for (const auto& option : options)
        keywords.push_back(option->keyword());
    return keywords;
}

}  // namespace

TEST(CMorvanePPDOptionManager, indexesOptionsWithInstallablesAndSortsByOrder)
{
    auto file = openFixturePPD("authored.ppd");
    auto manager = file->ppdOptionManager();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->installableOptions(), (std::vector<std::string>{"DuplexUnit"}));
    EXPECT_TRUE(manager->ppdOptionForKeyword("DuplexUnit"));

    // Only the first two places and the last are compared. PageSize and PageRegion share order 10,
    // and which of them comes first is left open.
    const auto sorted = keywordsOf(manager->sortedPPDOptions());
    ASSERT_EQ(sorted.size(), 5u);
    // Order 5 (MediaType, cupsPrintQuality) before 10 (PageSize, PageRegion) before 30.
    EXPECT_EQ(std::vector<std::string>(sorted.begin(), sorted.begin() + 2),
              (std::vector<std::string>{"MediaType", "cupsPrintQuality"}));
    EXPECT_EQ(sorted.back(), "DuplexUnit");
}

TEST(CMorvanePPDOptionManager, mergingKeepsTheFirstOptionOfAKeywordAndCachedListsStay)
{
    auto authored = openFixturePPD("authored.ppd");
    auto other = openFixturePPD("bad-icc.ppd");
    CMorvanePPDOptionManager merged;
    merged.setupPPDOptionsEmpty();
    merged.addPPDOptions(authored->ppdOptionManager()->allOptions(), nullptr);
    // Asking for the list here also fixes it: options added afterwards are found by keyword but do
    // not appear in ppdOptions(). Code that merges must finish adding before it first asks.
    const size_t countBefore = merged.ppdOptions().size();

    // The second argument names keywords to leave out. No option is called Nothing, so this list
    // holds nothing back, whereas MediaType below keeps that option from being added.
    const std::vector<std::string> unsupported{"Nothing"};
    merged.addPPDOptions(other->ppdOptionManager()->allOptions(), &unsupported);
    EXPECT_EQ(merged.ppdOptionForKeyword("PageSize")->choicesCount(), 3u);  // the first one stayed
    EXPECT_EQ(merged.ppdOptions().size(), countBefore);                     // the list was taken earlier

    CMorvanePPDOptionManager filtered;
    const std::vector<std::string> noMedia{"MediaType"};
    filtered.addPPDOptions(authored->ppdOptionManager()->allOptions(), &noMedia);
    EXPECT_FALSE(filtered.ppdOptionForKeyword("MediaType"));
}

TEST(CMorvanePPDOption, choicesKeepPPDOrderTextsAndDefaults)
{
    auto file = openFixturePPD("authored.ppd");
    auto media = file->ppdOptionManager()->ppdOptionForKeyword("MediaType");
    ASSERT_TRUE(media);
    EXPECT_EQ(media->choiceKeywords(), (std::vector<std::string>{"Plain", "Glossy"}));
    // The default and the marked choice are separate answers: the PPD names Glossy as default, but
    // no choice is marked until someone marks it.
    EXPECT_EQ(media->defaultChoice(), "Glossy");
    EXPECT_EQ(media->markedChoice(), "");  // opening marks nothing
    // libcups keeps translation lines of the user's language only; without one the PPD's own
    // text of the choice is shown.
    EXPECT_EQ(media->ppdChoiceForChoice("Plain")->humanReadableText(), "Plain Paper");
    EXPECT_EQ(media->ppdChoiceForChoice("Plain")->keyword(), "MediaType");
    EXPECT_EQ(media->ppdChoiceForChoice("Missing"), nullptr);
    media->updateDefaultChoice("Plain");
    EXPECT_EQ(media->defaultChoice(), "Plain");

    // Index 1 is the group with the installable option. Index 2 is past the end and gives a
    // nonzero result, even with no place to put a group.
    std::shared_ptr<CMorvanePPDGroup> installable;
    ASSERT_EQ(file->groupDataAtIndex(1, &installable), 0);
    EXPECT_EQ(keywordsOf(installable->recursivelyOptions()), (std::vector<std::string>{"DuplexUnit"}));
    EXPECT_NE(file->groupDataAtIndex(2, nullptr), 0);
}

TEST(CMorvanePPDPageSizeManager, listsSizesInOrderAndConstraintsByFirstOption)
{
    auto file = openFixturePPD("authored.ppd");
    auto sizes = file->ppdPageSizeManager();
    ASSERT_TRUE(sizes);
    EXPECT_EQ(sizes->ppdPageSizeNames(), (std::vector<std::string>{"A4", "A4.Borderless", "4x6"}));
    EXPECT_EQ(sizes->markedPPDPageSize(), nullptr);
    EXPECT_EQ(sizes->ppdPageSizeForPageSize("Nothing"), nullptr);
    // Sizes are in points, 72 to the inch, so four inches are 288.
    EXPECT_EQ(sizes->ppdPageSizeForPageSize("4x6")->paperSize().width(), 288.0);

    auto constraints = file->ppdUIConstraintManager();
    ASSERT_TRUE(constraints);
    EXPECT_EQ(constraints->ppdUIConstraints().size(), 3u);
    // Constraints are filed under the keyword of their first option. Of the three, one starts with
    // MediaType and names Draft quality as the other side; a keyword that starts none gives null,
    // not an empty list.
    const auto* media = constraints->ppdUIConstraintsToKeyword("MediaType");
    ASSERT_TRUE(media);
    ASSERT_EQ(media->size(), 1u);
    EXPECT_EQ(media->front()->constraintKeyword(), "cupsPrintQuality");
    EXPECT_EQ(media->front()->constraintChoice(), "Draft");
    EXPECT_EQ(constraints->ppdUIConstraintsToKeyword("Nothing"), nullptr);
}
