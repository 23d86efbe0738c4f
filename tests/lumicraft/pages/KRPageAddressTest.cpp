// The address side of pages: the recipient and sender blocks, the address texts, the page list of
// selected addresses, the cached adjustments and the print view without background image.

#include "AddressTemplateBoxes.h"
#include "KRAddressObject.h"
#include "KRAddressStoreServicesStandIn.h"
#include "KRAddressTextObject.h"
#include "KRImageView.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"
#include "KRPhotoListServicesStandIn.h"
#include "KRSenderObject.h"
#include "KRTemplateAddress.h"
#include "KRTemplateAddressGroup.h"
#include "KRTemplateAddressItemObject.h"
#include "KRTemplateFontInfo.h"
#include "KRTemplatePostcodeGroup.h"
#include "KRTemplateProject.h"
#include "KRTemplateSender.h"
#include "PageTestSupport.h"
#include "PinnedFont.h"

namespace {

// Lays the boxes in one row at a pitch of side, each nine tenths as wide, which leaves a gap of a
// tenth. With side 100 and seven boxes the group measures 700 x 140 and the third box runs from
// 200 to 290.
std::shared_ptr<KRTemplatePostcodeGroup> postcodes(const QPointF& origin, int boxes, double side)
{
    auto group = std::make_shared<KRTemplatePostcodeGroup>();
    group->setRelativeCoordinates(origin);
    group->setSize(QSizeF(side * boxes, side * 1.4));
    KRRecordList<KRTemplateAddressItemObject> list;
    for (int i = 0; i < boxes; ++i)
        list.append(addressBox(QRectF(side * i, 0, side * 0.9, side * 1.4), KRTextDirection::horizontal, 14, 8));
    group->setPostcodes(list);
    return group;
}

// A postcard address side of 1417 x 2098 with a vertical recipient area and a sender.
std::shared_ptr<KRTemplateInfo> addressDesign(KRTemplateFunction function = KRTemplateFunction::postcardAddress)
{
    // Every part gets fixed numbers instead of a design file, so the tests need no resources and
    // each position can be checked by hand.
    auto area = std::make_shared<KRTemplateAddress>();
    area->setAbsoluteCoordinates(QPointF(100, 60));
    area->setSize(QSizeF(1250, 1500));
    // Seven boxes, one for each digit of a postcode such as 1000001. The row runs from 500 to 1200
    // and so fits the area's width of 1250.
    area->setPostcodeGroup(postcodes(QPointF(500, 60), 7, 100));
    auto group = std::make_shared<KRTemplateAddressGroup>();
    group->setRelativeCoordinates(QPointF(0, 300));
    // The columns follow vertical writing, from right to left: the first address line at 1000 to
    // 1150, the second at 850 to 1000, the names at 400 to 800.
    group->setAdress1(addressBox(QRectF(1000, 0, 150, 1150), KRTextDirection::vertical));
    group->setAdress2(addressBox(QRectF(850, 0, 150, 1150), KRTextDirection::vertical));
    group->setNameSet(addressBox(QRectF(400, 0, 400, 1150), KRTextDirection::vertical, 24, 12));
    area->setAddressGroup(group);

    auto sender = std::make_shared<KRTemplateSender>();
    sender->setCenter(QPointF(-450, 650));
    sender->setScale(1.0);
    sender->setSize(QSizeF(400, 700));
    sender->setPostcodeGroup(postcodes(QPointF(20, 600), 7, 50));
    auto senderGroup = std::make_shared<KRTemplateAddressGroup>();
    // The sender gets a single address column, so its design has no box for a second line.
    senderGroup->setAdress1(addressBox(QRectF(300, 0, 80, 580), KRTextDirection::vertical, 9, 6));
    auto senderNames = addressBox(QRectF(150, 0, 120, 580), KRTextDirection::vertical, 12, 8);
    // The name box has to be marked as the sender's; the recipient's box above keeps the type it
    // was made with.
    senderNames->setType(KRTemplateAddressItemObject::NameType::sender);
    senderGroup->setNameSet(senderNames);
    sender->setAddressGroup(senderGroup);

    auto layout = std::make_shared<KRTemplatePaperSizeObject>();
    layout->setSize(QSizeF(1417, 2098));
    layout->setPaperSizeId(QStringLiteral("HG"));
    layout->setAddress(area);
    layout->setSender(sender);
    auto info = std::make_shared<KRTemplateInfo>();
    info->setTemplateId(QStringLiteral("PA01"));
    info->setFunction(function);
    info->setPaperSizeList(KRRecordList<KRTemplatePaperSizeObject>{layout});
    // The edited layout is a clone, so what a page saves into it leaves the layout in the paper
    // size list as designed.
    info->setEditedPaperSize(layout->clone());
    return info;
}

// Records differ only in identifier and family name, which are what the tests tell them apart by.
// The second address line stays unset, which is why no text for it turns up in the lists of
// identifiers.
KRAddressDataInfo addressee(const QString& id, const QString& family)
{
    KRAddressDataInfo info;
    info.setAddressId(id);
    info.setPostCode(QStringLiteral("1000001"));
    info.setAddress1(QStringLiteral("東京都千代田区千代田1-1"));
    info.nameSet().setGivenName(KRNameItemSet(0, family, QStringLiteral("太郎"), QStringLiteral("様")));
    return info;
}

// Keeps the page's own order, so comparing with a list also checks the order of the texts. The
// cast relies on every object of this class being a KRAddressTextObject.
QStringList addressIdentifiers(const KRPage& page)
{
    QStringList ids;
    for (const auto& object : page.objectsForClass(KRObjectClass::AddressText))
        ids.append(std::static_pointer_cast<KRAddressTextObject>(object)->addressIdentifier());
    return ids;
}

// The page manager and the installed services are shared by the whole process, so each test puts
// in its own and takes them out again. Tests feed addresses in through the store and read what was
// written back from it.
class AddressPageTest : public PageTest
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The paper matches the layout that addressDesign makes.
        setPaper(QSizeF(1417, 2098));
        // Both fonts are named explicitly, so the texts do not depend on whatever default font the
        // machine has.
        store->addressFont.setFontName(pinnedFontFamily());
        store->senderFont.setFontName(pinnedFontFamily());
        store->sender.setAddress1(QStringLiteral("大阪市北区"));
        store->sender.setPostCode(QStringLiteral("5300001"));
        store->sender.nameSet().setGivenName(KRNameItemSet(0, QStringLiteral("佐藤"), QStringLiteral("花子"), QString()));
        KRAddressStoreServices::install(store);
        KRPhotoListServices::install(std::make_shared<KRPhotoListServicesStandIn>());
        // The manager is emptied once the services are in place, so that no entry from an earlier
        // test is left in the list.
        KRPageDataManager::sharedManager().reset();
    }
    void TearDown() override
    {
        // The entries go first, while the address and photo services are still there; only then
        // are the services taken out, and the base class comes last.
        KRPageDataManager::sharedManager().reset();
        KRAddressStoreServices::install(nullptr);
        KRPhotoListServices::install(nullptr);
        PageTest::TearDown();
    }

    // The fixture shares ownership with the installed service, so a test can change the selected
    // addresses and read the edited ones at any time.
    std::shared_ptr<KRAddressStoreServicesStandIn> store = std::make_shared<KRAddressStoreServicesStandIn>();
};

}  // namespace

TEST_F(AddressPageTest, oneEntryPerSelectedAddressOrOneWithout)
{
    auto project = std::make_shared<KRTemplateProject>();
    project->addTemplateInfo(addressDesign());
    KREditDataManager::sharedManager().setLoadedProject(project);
    KREditDataManager::sharedManager().setEditMode(KREditMode::postcardAddress);

    // Three records in an order that is not sorted by name, so the list is seen to follow the
    // selection.
    store->selected = {addressee("a", "山田"), addressee("b", "佐藤"), addressee("c", "鈴木")};
    const auto list = KRPageDataManager::sharedManager().addressPageList();
    ASSERT_EQ(list.size(), 3);
    QStringList ids;
    for (const auto& entry : list) {
        ids.append(entry->pageAddressData()->addressId());
        // Each entry must work on a copy of the template. Sharing the project's record would let
        // one recipient's corrections show up on every card.
        EXPECT_NE(entry->templateInfo(), project->templateInfoWithIndex(0));
    }
    EXPECT_EQ(ids, (QStringList{"a", "b", "c"}));
    EXPECT_NE(list[0]->templateInfo(), list[1]->templateInfo());

    store->selected.clear();
    const auto single = KRPageDataManager::sharedManager().addressPageList();
    // Without a selection there is still one page to edit, and it carries no address record.
    ASSERT_EQ(single.size(), 1);
    EXPECT_FALSE(single.first()->pageAddressData());
}

TEST_F(AddressPageTest, addressSideBuildsBothBlocksAndTheRecordsTexts)
{
    auto page = KRPage::create(QRectF());
    // The record is set before the build, because the build writes the address texts from it.
    page->addressSide().setPageAddressData(addressee("a", "山田"));
    page->makeWithTemplate(addressDesign());
    ASSERT_TRUE(page->addressSide().addressObject());
    EXPECT_EQ(page->addressSide().addressObject()->superview(), page->workSpace().get());
    // The name is split into three texts that can be edited apart, and each is found by its
    // identifier. The design has a box for a second address line, but the record has no such line,
    // so no text is made for it.
    EXPECT_EQ(addressIdentifiers(*page), (QStringList{"Address1", "FamilyName", "Name", "NameTitle"}));
    ASSERT_TRUE(page->addressSide().senderObject());
    // On the address side the sender block is fixed in place.
    EXPECT_FALSE(page->addressSide().senderObject()->canOperation());
    // Address texts and blocks count in no kind's list.
    EXPECT_TRUE(page->textObjects().isEmpty());

    // Elsewhere the sender block may be moved and there is no recipient block.
    auto card = KRPage::create(QRectF());
    card->makeWithTemplate(addressDesign(KRTemplateFunction::card));
    // The design still contains the recipient area; only the function differs, and that alone
    // decides whether the block is built.
    EXPECT_FALSE(card->addressSide().addressObject());
    ASSERT_TRUE(card->addressSide().senderObject());
    EXPECT_TRUE(card->addressSide().senderObject()->canOperation());
}

TEST_F(AddressPageTest, printViewHoldsTheBlocksButNoBackgroundImage)
{
    auto page = KRPage::create(QRectF());
    page->addressSide().setPageAddressData(addressee("a", "山田"));
    page->makeWithTemplate(addressDesign());
    const auto print = page->printView();
    int images = 0;
    int blocks = 0;
    // The views are counted by type. A cast that does not fit gives null and adds nothing, so
    // other views in the print are left out of both counts.
    for (const auto& view : print->subviews()) {
        images += dynamic_cast<KRImageView*>(view.get()) ? 1 : 0;
        blocks += dynamic_cast<KRAddressObject*>(view.get()) || dynamic_cast<KRSenderObject*>(view.get()) ? 1 : 0;
    }
    EXPECT_EQ(images, 0);
    EXPECT_EQ(blocks, 2);

    // The same design as a card serves as the control: its print view does hold an image view, so
    // the zero above is due to the address side and not to the design having no background.
    auto card = KRPage::create(QRectF());
    card->makeWithTemplate(addressDesign(KRTemplateFunction::card));
    int cardImages = 0;
    // Kept in a variable because the loop walks its subviews; as a temporary in the loop's head it
    // could be gone before the first step.
    const auto cardPrint = card->printView();
    for (const auto& view : cardPrint->subviews())
        cardImages += dynamic_cast<KRImageView*>(view.get()) ? 1 : 0;
    EXPECT_EQ(cardImages, 1);
}

TEST_F(AddressPageTest, savedAddressTextsAndSenderComeBackWithThePage)
{
    auto page = KRPage::create(QRectF());
    page->addressSide().setPageAddressData(addressee("a", "山田"));
    const auto record = addressDesign();
    page->makeWithTemplate(record);
    auto texts = page->objectsForClass(KRObjectClass::AddressText);
    // A correction by hand that differs from the record's address, so the rebuild shows which of
    // the two wins.
    std::static_pointer_cast<KRAddressTextObject>(texts.first())->setTextValue(QStringLiteral("手で直した住所"));
    // Saving writes into the record the page was built from, so the result is read there and the
    // return value is not needed.
    page->templateDataForSaving();
    const auto& layout = *record->editedPaperSize();
    ASSERT_EQ(layout.addressMessages().size(), 4);
    ASSERT_TRUE(layout.sender());
    EXPECT_EQ(layout.sender()->center(), page->addressSide().senderObject()->saveCenter());

    auto rebuilt = KRPage::create(QRectF());
    rebuilt->addressSide().setPageAddressData(addressee("a", "山田"));
    rebuilt->makeWithTemplate(record);
    EXPECT_EQ(addressIdentifiers(*rebuilt), (QStringList{"Address1", "FamilyName", "Name", "NameTitle"}));
    // The rebuilt page was given the same address record, yet the first text is the corrected one:
    // saved texts take precedence over the record.
    EXPECT_EQ(std::static_pointer_cast<KRAddressTextObject>(rebuilt->objectsForClass(KRObjectClass::AddressText).first())
                  ->textValue(),
              QStringLiteral("手で直した住所"));
}

TEST_F(AddressPageTest, aNewRecordReachesLoadedAndUnloadedEntries)
{
    // Unloaded: the kept texts are dropped, so the next build writes the new record.
    auto entry = KRPageData::initWithTemplateInfo(addressDesign());
    entry->setPageAddressData(addressee("a", "山田"));
    entry->loadPageView();
    // Closing the page keeps its texts in the template, as the next check confirms. Without them
    // the rest of this part would prove nothing.
    entry->clearPageView();
    ASSERT_FALSE(entry->templateInfo()->editedPaperSize()->addressMessages().isEmpty());
    entry->setPageAddressData(addressee("b", "佐藤"));
    EXPECT_TRUE(entry->templateInfo()->editedPaperSize()->addressMessages().isEmpty());
    entry->loadPageView();
    // Asks the entry for its page at each call, so it stays right after the page has been rebuilt.
    // A missing family name gives an empty string, which fails the comparison instead of crashing.
    auto family = [&] {
        for (const auto& object : entry->pageView()->objectsForClass(KRObjectClass::AddressText)) {
            auto text = std::static_pointer_cast<KRAddressTextObject>(object);
            if (text->addressIdentifier() == QStringLiteral("FamilyName"))
                return text->textValue();
        }
        return QString();
    };
    EXPECT_EQ(family(), QStringLiteral("佐藤"));

    // Loaded: the page shows it at once.
    entry->setPageAddressData(addressee("c", "鈴木"));
    // No load in between: setting the record on an open page rewrites the texts in place.
    EXPECT_EQ(family(), QStringLiteral("鈴木"));
    EXPECT_EQ(entry->pageView()->addressSide().addressObject()->data()->addressId(), QStringLiteral("c"));
}

TEST_F(AddressPageTest, adjustmentsAreCachedPerDirectionAndWrittenBack)
{
    auto project = std::make_shared<KRTemplateProject>();
    project->addTemplateInfo(addressDesign());
    KREditDataManager::sharedManager().setLoadedProject(project);
    store->selected = {addressee("a", "山田")};
    KRPageDataManager& manager = KRPageDataManager::sharedManager();
    // The list has to be handed to the manager, because saving goes through the manager's own
    // entries and not through a list the test holds.
    manager.setPageDataList(manager.addressPageList());
    const auto entry = manager.pageDataList().first();
    entry->loadPageView();
    // Only the address line gets a new colour; the others stay as built, so the written data can
    // be checked for both cases.
    for (const auto& object : entry->pageView()->objectsForClass(KRObjectClass::AddressText)) {
        auto text = std::static_pointer_cast<KRAddressTextObject>(object);
        if (text->addressIdentifier() == QStringLiteral("Address1"))
            text->setTextColor(KRColor{0.8, 0.1, 0.1, 1.0});
    }
    manager.saveAddressEditData();
    // One entry was open, so one record is written back.
    ASSERT_EQ(store->edited.size(), 1);
    const KRAddressDataInfo& written = store->edited.first();
    EXPECT_EQ(written.addressId(), QStringLiteral("a"));
    // The texts of this design are vertical and their adjustments lie under 1. Those under 0 must
    // not gain the address line, or a change made for one direction would show in the other.
    const auto vertical = written.getAdjustData(1);
    ASSERT_TRUE(vertical);
    // All four texts are written, changed or not; the flag inside each entry tells which one the
    // user touched.
    EXPECT_EQ(vertical->keys(), (QStringList{"Address1", "FamilyName", "Name", "NameTitle"}));
    EXPECT_TRUE(vertical->value("Address1").toObject().value("isColorChanged").toBool());
    EXPECT_FALSE(vertical->value("Name").toObject().value("isColorChanged").toBool());
    // The answer is optional, so a direction without data is read as an empty object.
    EXPECT_FALSE(written.getAdjustData(0).value_or(QJsonObject()).contains("Address1"));

    // Resetting forgets them and rebuilds the defaults.
    entry->pageView()->addressSide().resetAddressAdjustData();
    // The page's own record is checked here, since the stored adjustments would otherwise come
    // back with the next build. The texts themselves must still be there.
    EXPECT_FALSE(entry->pageView()->addressSide().pageAddressData()->getAdjustData(1).value_or(QJsonObject()).contains("Address1"));
    EXPECT_EQ(addressIdentifiers(*entry->pageView()), (QStringList{"Address1", "FamilyName", "Name", "NameTitle"}));
}
