// The edit page's printing as the print launch sees it, given the process's managers: the address of
// a printed postcard address page is logged in a real address book and leaves the print selection.

#include "AddressSideFixture.h"
#include "KREditDataManager.h"
#include "KREditPageManagers.h"
#include "KREditPagePrinting.h"
#include "KRPageDataManager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// Each test works on a real address book kept in a temporary folder and installed behind the
// shared address store services, so the code under test reaches it through shared(). A selected
// address is put on a page of the shared page list and marked printed by page index; the result is
// then read from the page, the selection and the stored book. TearDown clears the shared managers
// and uninstalls the services before it destroys the book they were built on.
class KREditPagePrintingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body but still runs TearDown, which copes with a
        // book that was never created.
        ASSERT_TRUE(QDir().mkpath(folder.filePath("store")));
        book = std::make_unique<KRAddressDataManager>(QUrl::fromLocalFile(folder.filePath("store")));
        KRAddressStoreServices::install(std::make_shared<KRAddressBookStoreServices>(*book));
    }
    void TearDown() override
    {
        KRPageDataManager::sharedManager().reset();
        KREditDataManager::sharedManager().reset();
        KRAddressStoreServices::install(nullptr);
        book.reset();
    }

    QTemporaryDir folder;
    std::unique_ptr<KRAddressDataManager> book;
};

}  // namespace

TEST_F(KREditPagePrintingTest, aPrintedAddressIsLoggedOnItsPageAndInTheBookAndLeavesTheSelection)
{
    using namespace AddressSideFixture;
    fillAddressBook(*book, true);
    const QList<KRAddressDataInfo> selected = KRAddressStoreServices::shared().selectedAddressList();
    ASSERT_EQ(selected.size(), 1);
    ASSERT_EQ(selected.first().printLog(), KRPrintLog::notPrinted);
    auto entry = KRPageData::initWithTemplateInfo(addressSideDesign("PAV", true, folder.path(), false));
    entry->setPageAddressData(selected.first());
    KRPageDataManager::sharedManager().setPageDataList({entry});
    KREditPagePrinting printing(KREditPageManagers::shared());

    // No such page: nothing changes.
    printing.markAddressPrinted(1);
    // The list holds one page, so 1 is just past its end and -1 lies before its start.
    printing.markAddressPrinted(-1);
    EXPECT_EQ(KRAddressStoreServices::shared().selectedAddressList().size(), 1);

    printing.markAddressPrinted(0);
    EXPECT_TRUE(KRAddressStoreServices::shared().selectedAddressList().isEmpty());
    ASSERT_TRUE(entry->pageAddressData());
    EXPECT_EQ(entry->pageAddressData()->printLog(), KRPrintLog::printed);
    // A second manager on the same folder sees only what has reached the disk.
    KRAddressDataManager reopened(QUrl::fromLocalFile(folder.filePath("store")));
    const QList<KRAddressDataInfo>& stored = reopened.registeredAddressList();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().addressId(), selected.first().addressId());
    EXPECT_EQ(stored.first().printLog(), KRPrintLog::printed);
}
