/*
 * Drives the print objects through their plain functions: page formats, papers, settings and
 * sessions made by a Create call, shared by retain and release, and answering with status codes.
 * Each test holds its objects in owning pointers whose deleter gives back one reference, so a
 * failed ASSERT leaks nothing held that way. The tests fix the page geometry, the ordered option
 * list with its limits, what a copy carries over, and which bad arguments are refused.
 */
#include "QorPrintObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Deleter that gives back one reference instead of destroying the object, so an object retained
// elsewhere outlives its Owned pointer.
struct PrintObjectRelease
{
    // Taking void* lets one deleter serve every object type. unique_ptr does not call it for a
    // null pointer.
    void operator()(void* object) const { QorPrintObjectRelease(object); }
};
template<typename T>
using Owned = std::unique_ptr<T, PrintObjectRelease>;

// The four margins all differ, so a mix-up of two sides changes the expected rectangles: 18 at the
// top, 12 left, 36 at the bottom, 14 right.
Owned<QorPaper> a4WithMargins()
{
    QorPaperMargins margins{18.0, 12.0, 36.0, 14.0};
    return Owned<QorPaper>(QorPaperCreate("A4", 595.0, 842.0, &margins));
}

}  // namespace

TEST(QorPageFormat, paperGivesRectanglesWithOriginAtTheImageableArea)
{
    Owned<QorPageFormat> format(QorPageFormatCreate());
    auto paper = a4WithMargins();
    ASSERT_EQ(QorPageFormatSetPaper(format.get(), paper.get()), QOR_PS_OK);

    EXPECT_STREQ(QorPageFormatGetPPDPageName(format.get()), "A4");
    QOR_RECT paperRect{};
    QOR_RECT pageRect{};
    ASSERT_EQ(QorPageFormatGetUnadjustedPaperRect(format.get(), &paperRect), QOR_PS_OK);
    ASSERT_EQ(QorPageFormatGetUnadjustedPageRect(format.get(), &pageRect), QOR_PS_OK);
    // The origin is the corner of the imageable area, so the paper starts at minus the top and
    // left margins and ends at 842 - 18 = 824 and 595 - 12 = 583.
    EXPECT_EQ(paperRect.top, -18.0);
    EXPECT_EQ(paperRect.left, -12.0);
    EXPECT_EQ(paperRect.bottom, 824.0);
    EXPECT_EQ(paperRect.right, 583.0);
    // The page rectangle is the paper less both margins of a direction: 842 - 18 - 36 = 788 high
    // and 595 - 12 - 14 = 569 wide.
    EXPECT_EQ(pageRect.bottom, 788.0);
    EXPECT_EQ(pageRect.right, 569.0);

    // Landscape swaps the two extents in the adjusted rectangle: 788 by 569 becomes 569 by 788.
    ASSERT_EQ(QorPageFormatSetOrientation(format.get(), QOR_PS_ORIENTATION_LANDSCAPE, 0), QOR_PS_OK);
    QOR_RECT adjusted{};
    ASSERT_EQ(QorPageFormatGetAdjustedPageRect(format.get(), &adjusted), QOR_PS_OK);
    EXPECT_EQ(adjusted.bottom, 569.0);
    EXPECT_EQ(adjusted.right, 788.0);
    EXPECT_EQ(QorPageFormatSetOrientation(format.get(), 3, 0), QOR_PS_ERR_PARAMETER);
}

TEST(QorPrintSettings, optionChoicesAreSetReplacedAndRemovedInOrder)
{
    Owned<QorPrintSettings> settings(QorPrintSettingsCreate());
    ASSERT_EQ(QorPrintSettingsSetValue(settings.get(), "PageSize", "A4", 1), QOR_PS_OK);
    ASSERT_EQ(QorPrintSettingsSetValue(settings.get(), "MediaType", "Stationery", 0), QOR_PS_OK);
    // Setting a key again replaces its value in place: the count stays at 2 and PageSize keeps
    // index 0, which is why index 1 below is still MediaType.
    ASSERT_EQ(QorPrintSettingsSetValue(settings.get(), "PageSize", "A4.Borderless", 1), QOR_PS_OK);
    EXPECT_EQ(QorPrintSettingsGetValueCount(settings.get()), 2);
    EXPECT_STREQ(QorPrintSettingsGetValue(settings.get(), "PageSize"), "A4.Borderless");

    const char* key = nullptr;
    const char* value = nullptr;
    ASSERT_EQ(QorPrintSettingsGetValueAt(settings.get(), 1, &key, &value), QOR_PS_OK);
    EXPECT_STREQ(key, "MediaType");
    // Indexes run from 0 to count - 1, so 2 is the first one refused.
    EXPECT_EQ(QorPrintSettingsGetValueAt(settings.get(), 2, &key, &value), QOR_PS_ERR_PARAMETER);

    // A null value removes the entry; a later read gives null and the count drops.
    ASSERT_EQ(QorPrintSettingsSetValue(settings.get(), "PageSize", nullptr, 0), QOR_PS_OK);
    EXPECT_EQ(QorPrintSettingsGetValue(settings.get(), "PageSize"), nullptr);
    EXPECT_EQ(QorPrintSettingsGetValueCount(settings.get()), 1);
}

TEST(QorPrintSettings, refusesWhatDoesNotFitAndKeepsTheOldValue)
{
    Owned<QorPrintSettings> settings(QorPrintSettingsCreate());
    ASSERT_EQ(QorPrintSettingsSetValue(settings.get(), "MediaType", "Stationery", 0), QOR_PS_OK);
    // With its terminating null this string needs one byte more than QOR_PS_OPTION_VALUE_SIZE. It
    // is refused, not cut short, and the earlier choice stays.
    std::string longChoice(QOR_PS_OPTION_VALUE_SIZE, 'x');
    EXPECT_EQ(QorPrintSettingsSetValue(settings.get(), "MediaType", longChoice.c_str(), 0), QOR_PS_ERR_PARAMETER);
    EXPECT_STREQ(QorPrintSettingsGetValue(settings.get(), "MediaType"), "Stationery");

    // Starts at 1 because MediaType already takes one entry; the loop fills the list exactly to
    // its capacity, and the next new key must fail.
    for (int index = 1; index < QOR_PS_OPTION_CAPACITY; ++index)
        ASSERT_EQ(QorPrintSettingsSetValue(settings.get(), ("Key" + std::to_string(index)).c_str(), "v", 0), QOR_PS_OK);
    EXPECT_EQ(QorPrintSettingsSetValue(settings.get(), "OneTooMany", "v", 0), QOR_PS_ERR_PARAMETER);

    EXPECT_EQ(QorPrintSettingsSetCopies(settings.get(), 0, 0), QOR_PS_ERR_PARAMETER);
    EXPECT_EQ(QorPrintSettingsSetCopies(settings.get(), 10000, 0), QOR_PS_ERR_PARAMETER);
    EXPECT_EQ(QorPrintSettingsSetDuplex(settings.get(), 4), QOR_PS_ERR_PARAMETER);
}

TEST(QorPrintObjects, copiesCarryEveryFieldButNotTheReferenceCount)
{
    Owned<QorPrintSettings> source(QorPrintSettingsCreate());
    Owned<QorPrintSettings> copy(QorPrintSettingsCreate());
    QorPrintSettingsSetCopies(source.get(), 3, 0);
    QorPrintSettingsSetDuplex(source.get(), QOR_PS_DUPLEX_LONG_EDGE);
    QorPrintSettingsSetValue(source.get(), "cupsPrintQuality", "High", 0);
    // Gives the source a second reference before the copy. Had the count been copied too, the copy
    // would hold two references with a single owner to release them.
    ASSERT_EQ(QorPrintObjectRetain(source.get()), QOR_PS_OK);

    ASSERT_EQ(QorPrintSettingsCopy(source.get(), copy.get()), QOR_PS_OK);
    uint32_t copies = 0;
    uint32_t duplex = 0;
    QorPrintSettingsGetCopies(copy.get(), &copies);
    QorPrintSettingsGetDuplex(copy.get(), &duplex);
    EXPECT_EQ(copies, 3u);
    EXPECT_EQ(duplex, uint32_t(QOR_PS_DUPLEX_LONG_EDGE));
    EXPECT_STREQ(QorPrintSettingsGetValue(copy.get(), "cupsPrintQuality"), "High");

    // The copy has one reference of its own; the source keeps its second one.
    EXPECT_EQ(QorPrintObjectRelease(source.get()), QOR_PS_OK);
    EXPECT_EQ(QorPrintObjectGetKind(source.get()), uint32_t(QOR_PS_KIND_SETTINGS));
}

TEST(QorPrintObjects, foreignAndNullObjectsAreRefused)
{
    Owned<QorPageFormat> format(QorPageFormatCreate());
    Owned<QorPrintSettings> settings(QorPrintSettingsCreate());
    // The cast passes a page format where settings are expected; the call has to tell the kinds
    // apart by the object itself, since the pointer type no longer helps.
    EXPECT_EQ(QorPrintSettingsCopy(reinterpret_cast<QorPrintSettings*>(format.get()), settings.get()), QOR_PS_ERR_PARAMETER);
    // Null is accepted by release but is an error for retain, and a getter answers it with null.
    EXPECT_EQ(QorPrintObjectRelease(nullptr), QOR_PS_OK);
    EXPECT_EQ(QorPrintObjectRetain(nullptr), QOR_PS_ERR_PARAMETER);
    EXPECT_EQ(QorPageFormatGetPPDPageName(nullptr), nullptr);

    Owned<QorPrintSession> session(QorPrintSessionCreate());
    std::string longQueue(QOR_QUEUE_NAME_SIZE, 'q');
    EXPECT_EQ(QorPrintSessionSetCurrentPrinter(session.get(), longQueue.c_str()), QOR_PS_ERR_PARAMETER);
    ASSERT_EQ(QorPrintSessionSetCurrentPrinter(session.get(), "Varnel_KM30"), QOR_PS_OK);
    EXPECT_STREQ(QorPrintSessionGetCurrentPrinter(session.get()), "Varnel_KM30");
}
