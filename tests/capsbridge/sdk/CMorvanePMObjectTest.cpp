/*
 * Checks the wrapper classes around the print objects: who owns a reference when a wrapper is
 * built, detached or destroyed, and how values and errors of the underlying objects come through.
 * The first test counts references by hand on a raw settings object, while the second creates its
 * objects through the wrappers.
 */
#include "CMorvanePMPageFormat.h"
#include "CMorvanePMPrintSession.h"
#include "CMorvanePMPrintSettings.h"

#include <gtest/gtest.h>

// The flag given to the constructor decides ownership: true adds a reference, false takes over one
// the caller already holds. The count goes from 2 to 3 inside the block and back to 1 after it.
TEST(CMorvanePMObject, attachTakesOverOrSharesAReferenceAndDetachHandsItOn)
{
    QorPrintSettings* settings = QorPrintSettingsCreate();
    ASSERT_EQ(QorPrintObjectRetain(settings), QOR_PS_OK);  // the test's own reference
    {
        CMorvanePMPrintSettings shared(settings, true);    // retains: two references besides ours
        CMorvanePMPrintSettings adopted(settings, false);  // takes over the creation reference
    }
    // Both wrappers released theirs; the test's reference keeps the object alive.
    EXPECT_EQ(QorPrintObjectGetKind(settings), uint32_t(QOR_PS_KIND_SETTINGS));

    void* handedOn = nullptr;
    {
        // Hands the one remaining reference to the wrapper without adding another.
        CMorvanePMPrintSettings wrapper(settings, false);
        // Detaching empties the wrapper, so its destructor has nothing to release and the caller
        // must do it.
        handedOn = wrapper.detach();
        EXPECT_FALSE(wrapper.isValid());
    }
    EXPECT_EQ(handedOn, settings);  // detached: not released by the wrapper
    EXPECT_EQ(QorPrintObjectRelease(handedOn), QOR_PS_OK);
}

TEST(CMorvanePMPrintSettings, pageRangeIsTheFirstPageAndTheCountAfterIt)
{
    CMorvanePMPrintSession session;
    ASSERT_EQ(session.createPMPrintSession(), QOR_PS_OK);
    CMorvanePMPrintSettings settings;
    ASSERT_EQ(settings.createPMPrintSettings(), QOR_PS_OK);
    ASSERT_EQ(settings.defaultPrintSettings(session), QOR_PS_OK);
    ASSERT_EQ(QorPrintSettingsSetPageRange(settings.pmPrintSettings(), 3, 7), QOR_PS_OK);
    CMorvanePageRange range;
    ASSERT_EQ(settings.pageRange(range), QOR_PS_OK);
    // Pages 3 to 7 give location 3 and length 7 - 3 = 4: the length leaves out the first page.
    EXPECT_EQ(range.location, 3u);
    EXPECT_EQ(range.length, 4u);
    std::string choice;
    // A key that was never set is an error, not an empty choice.
    EXPECT_EQ(settings.choiceForKey("MediaType", choice), QOR_PS_ERR_PARAMETER);

    CMorvanePMPageFormat format;
    ASSERT_EQ(format.createPMPageFormat(), QOR_PS_OK);
    ASSERT_EQ(format.setOrientation(2, true), QOR_PS_OK);
    int orientation = 0;
    format.orientation(orientation);
    EXPECT_EQ(orientation, 2);
    std::string queue;
    // No printer has been chosen for this session, so asking for its name fails.
    EXPECT_EQ(session.currentPrinter(queue), QOR_PS_ERR_PARAMETER);
}
