// A new user's road to the postcard address side: a shipped address design, its paper, and the
// address book's sheets that the address side opens on an empty book.

#include "MainWindowRoad.h"

#include "KRAddressDataManager.h"
#include "KRContentsObjectInfo.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"

#include <QTableView>

#include <gtest/gtest.h>

namespace {

class ContentRoad : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MainWindowRoad::preparePrinters(); }
    void SetUp() override
    {
        ASSERT_TRUE(CupsFixture::shared().isRunning()) << CupsFixture::shared().errorString().toStdString();
        road = std::make_unique<MainWindowRoad>();
        ASSERT_TRUE(road->start());
    }
    void TearDown() override { road.reset(); }

    // Chooses the design of that file on the purpose's design page and goes on to the paper sheet.
    QDialog* chooseDesign(const QString& purpose, const QString& fileName)
    {
        if (!road->choosePurpose(purpose))
            return nullptr;
        auto* designs = road->settledDesignPage();
        if (!designs)
            return nullptr;
        int index = 0;
        for (; MainWindowRoad::shownDesign(designs, index); ++index) {
            if (MainWindowRoad::shownDesign(designs, index)->fileName() == fileName)
                break;
        }
        KRButton* next = road->nextButton();
        if (!MainWindowRoad::clickItem(designs->collectionViewController(), index) || !next
            || !waitFor([&] { return next->isEnabled(); }))
            return nullptr;
        next->click();
        return road->paperSheet();
    }
    // Types a new address into the form the address list opens and registers it.
    bool addAddress(QDialog* list, const QString& familyName, const QString& name, const QString& address)
    {
        if (!MainWindowRoad::clickButton(list, "addButton"))
            return false;
        QDialog* form = road->shownSheet(QStringLiteral("KREditAddressWindowController"));
        if (!form)
            return false;
        const std::pair<const char*, QString> fields[] = {
            {"postcodeTextField", QStringLiteral("1000005")},
            {"address1TextField", address},
            {"familyNameTextField", familyName},
            {"nameTextField", name},
        };
        for (const auto& [field, text] : fields) {
            auto* edit = form->findChild<QLineEdit*>(QLatin1String(field));
            if (!edit)
                return false;
            edit->setText(text);
        }
        return MainWindowRoad::clickButton(form, "registerButton") && waitFor([&] { return !form->isVisible(); });
    }

    std::unique_ptr<MainWindowRoad> road;
};

}  // namespace

// The address side opens on an empty address book: the user makes a new list, types two addresses
// and marks both for printing; the address side then holds a postcard page for each.
TEST_F(ContentRoad, addressSideMakesAPostcardPageForEachAddressTypedIntoTheBook)
{
    QDialog* sheet = chooseDesign("PA_ADDRESS", "PA_ADDRESS_003.lcpx");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(MainWindowRoad::choosePaper(sheet, MainWindowRoad::listedPaper(sheet, "Postcard")))
        << MainWindowRoad::listedPapers(sheet).join(", ").toStdString();
    ASSERT_TRUE(MainWindowRoad::clickButton(sheet, "firstSelectButton"));
    ASSERT_TRUE(waitFor([&] { return road->currentPage() == KRNavigationManager::PageEdit; }, 20000));

    QDialog* confirm = road->shownSheet(QStringLiteral("KRAddressConfirmWindowController"));
    ASSERT_NE(confirm, nullptr) << "an empty address book asks how to begin";
    ASSERT_TRUE(MainWindowRoad::clickButton(confirm, "newCreateButton"));
    QDialog* list = road->shownSheet(QStringLiteral("KRAddressListWindowController"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(addAddress(list, QStringLiteral("山田"), QStringLiteral("太郎"), QStringLiteral("東京都千代田区丸の内1-1")));
    ASSERT_TRUE(addAddress(list, QStringLiteral("佐藤"), QStringLiteral("花子"), QStringLiteral("大阪府大阪市北区梅田2-2")));
    EXPECT_EQ(KRAddressDataManager::sharedManager().registeredAddressList().size(), 2);

    auto* table = list->findChild<QTableView*>(QStringLiteral("addressListTableView"));
    ASSERT_NE(table, nullptr);
    table->selectAll();
    ASSERT_TRUE(MainWindowRoad::clickButton(list, "addPrintListButton"));
    ASSERT_TRUE(MainWindowRoad::clickButton(list, "printButton"));
    ASSERT_TRUE(waitFor([&] { return !list->isVisible(); }));

    KREditPageViewController* edit = road->shownEditPage();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(waitFor([&] { return edit->pageCount() == 2; })) << edit->pageCount();
    QStringList shownFamilies;
    for (const auto& entry : KRPageDataManager::sharedManager().pageDataList())
        shownFamilies.append(entry->pageAddressData() ? entry->pageAddressData()->nameSet().givenName().familyName() : QString());
    shownFamilies.sort();
    EXPECT_EQ(shownFamilies, QStringList({QStringLiteral("佐藤"), QStringLiteral("山田")}));
    EXPECT_TRUE(road->alerts->shown.isEmpty());
}
