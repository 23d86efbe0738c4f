#include "AddressTemplateBoxes.h"
#include "KRAddressItemView.h"
#include "KRAddressNameSetItemView.h"
#include "KRAddressObject.h"
#include "KRAddressStoreServicesStandIn.h"
#include "KRAddressTextCell.h"
#include "KRAddressTextObject.h"
#include "KRFittedContentView.h"
#include "KRImageView.h"
#include "KRLocalization.h"
#include "KRObjectContextStandIn.h"
#include "KRPostcodeView.h"
#include "KRSenderAdjustItem.h"
#include "KRSenderObject.h"
#include "KRStringUtils.h"
#include "KRTemplateAddress.h"
#include "KRTemplateAddressGroup.h"
#include "KRTemplateAddressItemObject.h"
#include "KRTemplateFontInfo.h"
#include "KRTemplateMessage.h"
#include "KRTemplatePostcodeGroup.h"
#include "KRTemplateSender.h"
#include "PinnedFont.h"
#include "ViewRenderer.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace {

// Print units are 1/360 inch, so this is a card of about 100 by 148 mm: 1417 / 360 × 25.4 is
// 99.98.
const QSizeF postcardPaper(1417.0, 2098.0);

// The address tests run with a session, a page of postcard paper and an address book stand-in.
class AddressEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        auto context = std::make_shared<KRObjectContextStandIn>();
        context->converter = KRCoordinateConverter(postcardPaper);
        KRObjectContext::install(context);
        store = std::make_shared<KRAddressStoreServicesStandIn>();
        store->addressFont.setFontName(pinnedFontFamily());
        store->senderFont.setFontName(pinnedFontFamily());
        KRAddressStoreServices::install(store);
    }
    void TearDown() override
    {
        KRObjectContext::install(nullptr);
        KRAddressStoreServices::install(nullptr);
    }
    // Static, so that tests can read the same font records that the blocks are given through the
    // installed services.
    static inline std::shared_ptr<KRAddressStoreServicesStandIn> store;
};
// Initialised before main runs, which registers the environment in time. GoogleTest takes
// ownership of the object, so nothing here deletes it.
const testing::Environment* const addressEnvironment = testing::AddGlobalTestEnvironment(new AddressEnvironment);

// Boxes stand 100 units apart and are 90 wide. Nine of them make a group of 900 by 250, a row,
// while a single one makes 100 by 250, which is taller than wide and so counts as the other
// postcode layout.
std::shared_ptr<KRTemplatePostcodeGroup> postcodeGroup(const QPointF& origin, int boxes)
{
    auto group = std::make_shared<KRTemplatePostcodeGroup>();
    group->setRelativeCoordinates(origin);
    group->setSize(QSizeF(100.0 * boxes, 250));
    KRRecordList<KRTemplateAddressItemObject> list;
    for (int i = 0; i < boxes; ++i)
        list.append(addressBox(QRectF(100.0 * i, 0, 90, 250), KRTextDirection::horizontal, 14, 8));
    group->setPostcodes(list);
    return group;
}

std::shared_ptr<KRTemplateAddressGroup> addressGroup(KRTextDirection layout)
{
    auto group = std::make_shared<KRTemplateAddressGroup>();
    // The boxes run from right to left as vertical writing needs: address 1 starts at x = 1000,
    // the others follow to its left and the names end at 0. Phone and e-mail lie below them and
    // stay horizontal whatever the layout.
    group->setRelativeCoordinates(QPointF(100, 400));
    group->setAdress1(addressBox(QRectF(1000, 0, 300, 2500), layout));
    group->setAdress2(addressBox(QRectF(700, 0, 300, 2500), layout));
    group->setCompany(addressBox(QRectF(500, 0, 200, 2500), layout));
    group->setDepartment(addressBox(QRectF(400, 0, 100, 2500), layout));
    group->setTitle(addressBox(QRectF(300, 0, 100, 2500), layout));
    group->setPhone(addressBox(QRectF(0, 2500, 600, 100), KRTextDirection::horizontal));
    group->setEmail(addressBox(QRectF(0, 2600, 600, 100), KRTextDirection::horizontal));
    group->setNameSet(addressBox(QRectF(0, 0, 600, 2400), layout, 20, 10));
    return group;
}

std::shared_ptr<KRTemplateAddress> addressArea(KRTextDirection layout = KRTextDirection::vertical)
{
    auto area = std::make_shared<KRTemplateAddress>();
    // Offsets add up: the postcode group starts at 1000 + 700 = 1700 and 200 + 100 = 300, and a
    // box of the address group at 1000 + 100 plus its own x.
    area->setAbsoluteCoordinates(QPointF(1000, 200));
    area->setSize(QSizeF(1600, 3200));
    area->setPostcodeGroup(postcodeGroup(QPointF(700, 100), 7));
    area->setAddressGroup(addressGroup(layout));
    return area;
}

KRAddressDataInfo record()
{
    // Has no company, phone or e-mail, so the default texts come from address 1 and the three
    // parts of the name.
    KRAddressDataInfo info;
    info.setAddressId(QStringLiteral("a1"));
    info.setPostCode(QStringLiteral("1234567"));
    info.setAddress1(QStringLiteral("東京都千代田区1-2-3"));
    info.nameSet().setGivenName(KRNameItemSet(0, QStringLiteral("山田"), QStringLiteral("太郎"), QStringLiteral("様")));
    return info;
}

std::shared_ptr<KRTemplateSender> templateSender(int postcodeBoxes)
{
    auto sender = std::make_shared<KRTemplateSender>();
    sender->setCenter(QPointF(-100, 300));
    sender->setScale(1.0);
    sender->setSize(QSizeF(1000, 1500));
    sender->setPostcodeGroup(postcodeGroup(QPointF(50, 1300), postcodeBoxes));
    auto group = std::make_shared<KRTemplateAddressGroup>();
    group->setRelativeCoordinates(QPointF(20, 30));
    // This template has boxes for address 1, phone and names and none for the other fields. The
    // tests that need a second address line or an e-mail add the box themselves.
    group->setAdress1(addressBox(QRectF(800, 0, 150, 1200), KRTextDirection::vertical, 10, 6));
    group->setPhone(addressBox(QRectF(0, 1200, 600, 60), KRTextDirection::horizontal, 8, 6));
    auto names = addressBox(QRectF(300, 0, 400, 1200), KRTextDirection::vertical, 14, 8);
    // Marks the names as those of a sender. The default items then have no cell for the title,
    // although the record carries one.
    names->setType(KRTemplateAddressItemObject::NameType::sender);
    group->setNameSet(names);
    sender->setAddressGroup(group);
    return sender;
}

KRSenderDataInfo senderRecord()
{
    KRSenderDataInfo info;
    info.setPostCode(QStringLiteral("1234567"));
    info.setAddress1(QStringLiteral("大阪市北区"));
    info.setContact1(QStringLiteral("06-1234-5678"));
    info.nameSet().setGivenName(KRNameItemSet(0, QStringLiteral("佐藤"), QStringLiteral("花子"), QStringLiteral("様")));
    return info;
}

QStringList identifiers(const QList<std::shared_ptr<KRAddressTextObject>>& texts)
{
    QStringList list;
    for (const auto& text : texts)
        list.append(text->addressIdentifier());
    return list;
}

QStringList identifiers(const QList<std::shared_ptr<KRSenderAdjustItem>>& items)
{
    QStringList list;
    for (const auto& item : items)
        list.append(item->senderIdentifier());
    return list;
}

// A page of postcard paper at preview scale 1.0 holding the object.
std::shared_ptr<ViewNode> pageHolding(const std::shared_ptr<KRObject>& object)
{
    auto page = std::make_shared<KRFlipView>(QRectF(QPointF(0, 0), postcardPaper * 3.0));
    page->addSubview(object);
    return page;
}

}  // namespace

// ------------------------------------------------------------------------------------ Address texts

TEST(KRAddressTextObject, fitsToWholePointsAndKeepsTheAddressFontAsNamed)
{
    const QString text = QStringLiteral("東京都千代田区");
    // Measures the text at 52 units. A box one unit larger than that is then sure to hold it at
    // this size.
    const KRTextAttributes at52 = KRStringUtils::attributesWithFont(KRStringUtils::fontWithFontName(pinnedFontFamily(), 52),
                                                                    Qt::AlignLeft, std::nullopt, false);
    const QSizeF need = KRStringUtils::horizontalViewSizeWithString(text, at52);
    auto info = addressBox(QRectF(0, 0, 10, 10), KRTextDirection::horizontal);
    auto object = KRAddressTextObject::initWithObjectInfo(info, text, pinnedFontRecord(), 0.25,
                                                          QRectF(QPointF(300, 400), need + QSizeF(1, 1)), record(),
                                                          QStringLiteral("Address1"));
    // The size is kept in whole points and rounded down.
    EXPECT_EQ(object->size(), 10);  // 52 × 72 / 360 = 10.4
    EXPECT_EQ(object->fontName(), pinnedFontFamily());
    // The frame is the printing rect times the preview scale: 300 × 0.25 = 75 and 400 × 0.25 =
    // 100.
    EXPECT_EQ(object->frame(), QRectF(75, 100, (need.width() + 1) * 0.25, (need.height() + 1) * 0.25));
    EXPECT_FALSE(object->canCopy());
    EXPECT_FALSE(object->canErase());
    EXPECT_FALSE(object->canRotate());
    EXPECT_EQ(object->objectClass(), KRObjectClass::AddressText);

    // Left as the address book set it: nothing changed; another colour is noted.
    QJsonObject adjust = object->adjustData(pinnedFontRecord());
    // Both flags come from comparing the object with the address book's font record, so an
    // untouched text reports no change.
    EXPECT_FALSE(adjust.value("isFontNameChanged").toBool());
    EXPECT_FALSE(adjust.value("isColorChanged").toBool());
    object->setTextColor(KRColor{1, 0, 0, 1});
    adjust = object->adjustData(pinnedFontRecord());
    EXPECT_TRUE(adjust.value("isColorChanged").toBool());
    // The content is saved along with the flags, which is what lets the text be rebuilt later.
    EXPECT_EQ(adjust.value("jsonData").toObject().value("content").toString(), text);
}

TEST(KRAddressTextObject, cellPlacesTheTextAcrossItsLines)
{
    using D = KRTextDirection;
    using A = KRBoxAlignment;
    // With horizontal text the vertical alignment moves the top edge: 300 - 100 leaves 200 free,
    // so centre starts at 100 and end at 200. With vertical text the horizontal alignment moves
    // the right edge instead: start ends at 100, centre at 250 and end at 400. The cell value is
    // reversed there, because vertical lines begin on the right. An unknown direction uses the
    // whole bounds.
    const struct
    {
        D direction;
        A vertical;
        A horizontal;
        A cell;
        QRectF title;
    } cases[] = {
        {D::horizontal, A::start, A::end, A::start, QRectF(0, 0, 400, 300)},
        {D::horizontal, A::center, A::start, A::center, QRectF(0, 100, 400, 200)},
        {D::horizontal, A::end, A::start, A::end, QRectF(0, 200, 400, 100)},
        {D::vertical, A::end, A::start, A::end, QRectF(0, 0, 100, 300)},
        {D::vertical, A::start, A::center, A::center, QRectF(0, 0, 250, 300)},
        {D::vertical, A::center, A::end, A::start, QRectF(0, 0, 400, 300)},
        {D(2), A::center, A::center, A::start, QRectF(0, 0, 400, 300)},
    };
    for (const auto& c : cases) {
        const KRAddressTextCell cell(c.direction, c.vertical, c.horizontal);
        // The constructor takes the alignments of the box, while verticalAlignment() gives the one
        // across the lines, so the two can differ. The numbers printed on failure identify the
        // case.
        EXPECT_EQ(cell.verticalAlignment(), c.cell) << qint64(c.direction) << qint64(c.vertical) << qint64(c.horizontal);
        EXPECT_EQ(cell.titleRectForBounds(QRectF(0, 0, 400, 300), QSizeF(100, 100)), c.title);
    }
}

TEST(KRAddressTextObject, savedMessageKeepsItsTextAndRoundTrips)
{
    auto info = addressBox(QRectF(0, 0, 10, 10), KRTextDirection::vertical);
    info->setHorizontalAlignment(KRBoxAlignment::end);
    info->setVerticalAlignment(KRBoxAlignment::center);
    // The text differs from address 1 in the record on purpose, so a rebuild that took its text
    // from the record would be noticed.
    auto object = KRAddressTextObject::initWithObjectInfo(info, QStringLiteral("旧住所"), pinnedFontRecord(), 0.5,
                                                          QRectF(100, 100, 200, 1000), record(), QStringLiteral("Address2"));
    EXPECT_EQ(object->direction(), KRTextDirection::vertical);
    EXPECT_EQ(object->alignment(), KRTextAlignment::center);  // centre, from the vertical alignment of a vertical box
    const std::shared_ptr<KRTemplateMessage> message = object->createTemplateMessage();
    auto rebuilt = KRAddressTextObject::initWithTemplateMessage(message, 0.5, record());
    // The message's own text wins over the record that is passed in beside it.
    EXPECT_EQ(rebuilt->textValue(), QStringLiteral("旧住所"));
    EXPECT_EQ(rebuilt->addressIdentifier(), QStringLiteral("Address2"));
    EXPECT_EQ(rebuilt->horizontalAligiment(), KRBoxAlignment::end);
    EXPECT_EQ(rebuilt->verticalAligiment(), KRBoxAlignment::center);
    // Saving and rebuilding at the same scale must not shift the box on paper.
    EXPECT_EQ(rebuilt->printingFrame(), object->printingFrame());
    auto copy = std::dynamic_pointer_cast<KRAddressTextObject>(object->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->addressIdentifier(), QStringLiteral("Address2"));
    EXPECT_EQ(copy->textValue(), object->textValue());
    // A copy keeps its text and its identifier but is no longer tied to an address record.
    EXPECT_FALSE(copy->addressData());
}

// ------------------------------------------------------------------------------------ Recipient block

TEST(KRAddressObject, coversThePostcodeAreaWithARecordAndTheWholeAreaWithout)
{
    auto block = KRAddressObject::initWithAddress(addressArea(), record(), 0.5);
    // With a record the block spans from the postcode's left edge, 1700, to the area's right edge,
    // 1000 + 1600 = 2600, and from the area's top, 200, to the postcode's bottom, 300 + 250 = 550.
    EXPECT_EQ(block->printingFrame(), QRectF(1700, 200, 900, 350));
    EXPECT_EQ(block->frame(), QRectF(850, 100, 450, 175));
    ASSERT_TRUE(block->postcodeView());
    EXPECT_EQ(block->postcodeView()->subviews().size(), 7u);
    // The position is relative to the block, whose top is the area's top, so the group's offset of
    // 100 remains.
    EXPECT_EQ(block->postcodeView()->printingFrame().topLeft(), QPointF(0, 100));
    EXPECT_FALSE(block->imageView()->image().isNull());

    // Taking the record away changes the block in place: it grows to the whole area, loses its
    // postcode and shows a placeholder to click on.
    block->updateWithData(std::nullopt);
    EXPECT_EQ(block->printingFrame(), QRectF(1000, 200, 1600, 3200));
    EXPECT_FALSE(block->postcodeView());
    EXPECT_EQ(block->imageView()->toolTip(), KRLocalizedString("edit_address"));
    // Nothing of the record nor the placeholder is printed.
    auto print = block->printingView();
    EXPECT_EQ(print->frame(), QRectF(1000, 200, 1600, 3200));
    EXPECT_TRUE(print->subviews().empty());

    // The block is part of the design, so it stays fixed with a record and without one.
    for (bool withRecord : {true, false}) {
        block->updateWithData(withRecord ? std::optional<KRAddressDataInfo>(record()) : std::nullopt);
        EXPECT_FALSE(block->canMove());
        EXPECT_FALSE(block->canRotate());
        EXPECT_FALSE(block->canCopy());
        EXPECT_FALSE(block->canErase());
        EXPECT_FALSE(block->canMultiSelect());
    }
}

TEST(KRAddressObject, printViewDrawsThePostcodeDigitsThemselvesAndTheThumbnailToo)
{
    auto block = KRAddressObject::initWithAddress(addressArea(), record(), 0.2);
    auto print = block->printingView();
    // The print view is in print units and ignores the preview scale of 0.2.
    EXPECT_EQ(print->frame(), QRectF(1700, 200, 900, 350));
    ASSERT_EQ(print->subviews().size(), 1u);
    // The digits are drawn as views within a fitted content view. The casts fail if the block ever
    // prints its preview image instead.
    auto* content = dynamic_cast<KRFittedContentView*>(print->subviews().front().get());
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->content()->subviews().size(), 1u);
    auto* postcode = dynamic_cast<KRPostcodeView*>(content->content()->subviews().front().get());
    ASSERT_NE(postcode, nullptr);
    EXPECT_EQ(postcode->subviews().size(), 7u);

    // The thumbnail shows the digits at a tenth: ink in the first box.
    auto thumbnail = block->thumbnailView();
    EXPECT_EQ(thumbnail->frame(), QRectF(170, 20, 90, 35));
    const QImage image = ViewRenderer::renderImage(*thumbnail, PaintContext(PaintContext::Target::Thumbnail), Qt::white);
    int ink = 0;
    // The first box covers x 0 to 90 and y 100 to 350 of the block, which at a tenth is about the
    // first ten columns and rows 10 to 35. Pixels clearly darker than the white ground count as
    // ink.
    for (int y = 10; y < 35; ++y)
        for (int x = 0; x < 10; ++x)
            ink += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
    EXPECT_GT(ink, 0);
}

TEST(KRAddressObject, defaultTextsFollowTheFieldTableThenTheNameCells)
{
    auto block = KRAddressObject::initWithAddress(addressArea(), record(), 0.5);
    const auto texts = block->addressTextsWithLayout(KRTextDirection::vertical);
    // Fields that are empty in the record give no text, so company, phone and e-mail are left out
    // although the template has boxes for them.
    EXPECT_EQ(identifiers(texts), (QStringList{"Address1", "FamilyName", "Name", "NameTitle"}));
    // Address 1 at its box moved by the area and the group.
    EXPECT_EQ(texts[0]->printingFrame(), QRectF(1000 + 100 + 1000, 200 + 400, 300, 2500));

    // Name cells: the cell's rect enlarged by 1.1 from its origin, the cell's size in whole points.
    const auto group = addressArea()->addressGroup();
    // Lays out the names a second time with the same font, independently of the block, to get the
    // cells that the texts are compared with.
    auto names = KRAddressNameSetItemView::initWithObjectInfo(group->nameSet(), record().nameSet(),
                                                              AddressEnvironment::store->addressFont, false);
    const KRNameSetItemInfo& family = names->itemInfoList().first();
    // Area, group and name box offsets added up: (1100, 600).
    const QPointF origin(1000 + 100 + 0, 200 + 400 + 0);
    EXPECT_EQ(texts[1]->printingFrame().topLeft(), family.printingFrame.topLeft() + origin);
    EXPECT_DOUBLE_EQ(texts[1]->printingFrame().width(), family.printingFrame.width() * 1.1);
    EXPECT_DOUBLE_EQ(texts[1]->printingFrame().height(), family.printingFrame.height() * 1.1);
    // Font sizes of the cells are in print units; 72 / 360 turns them into points, and the
    // fraction is dropped.
    EXPECT_EQ(texts[1]->size(), qint64(std::floor(double(family.fontSize) * 72.0 / 360.0)));

    // Without a record there is nothing to write.
    block->updateWithData(std::nullopt);
    EXPECT_TRUE(block->addressTextsWithDefault().isEmpty());
}

TEST(KRAddressObject, companyDataUsesTheCompanyNameBoxOnlyWhenTheTemplateHasOne)
{
    KRAddressDataInfo info = record();
    // Without address 1 the company becomes the first text, and index 1 is the family name in both
    // lists below.
    info.setAddress1(QString());
    info.setCompany(QStringLiteral("株式会社"));
    auto area = addressArea();
    auto block = KRAddressObject::initWithAddress(area, info, 0.5);
    auto plain = block->addressTextsWithDefault();
    ASSERT_EQ(identifiers(plain).first(), QStringLiteral("Company"));
    const double plainFamilyX = plain[1]->printingFrame().x();

    // The box for company names starts 200 units left of the ordinary name box and has the same
    // size, so the family name must move by exactly that amount.
    area->addressGroup()->setNameSetCompany(addressBox(QRectF(-200, 0, 600, 2400), KRTextDirection::vertical, 20, 10));
    auto withCompanyBox = KRAddressObject::initWithAddress(area, info, 0.5)->addressTextsWithDefault();
    EXPECT_DOUBLE_EQ(withCompanyBox[1]->printingFrame().x(), plainFamilyX - 200);
}

TEST(KRAddressObject, savedAdjustmentsRebuildTheTextsAndFollowTheAddressFont)
{
    KRAddressDataInfo info = record();
    auto block = KRAddressObject::initWithAddress(addressArea(), info, 0.5);
    QJsonObject saved;
    // Saves the texts the way a user's edit would be kept, by identifier. The added "!" tells a
    // rebuilt text from a default one.
    for (const auto& text : block->addressTextsWithLayout(KRTextDirection::vertical)) {
        text->setTextValue(text->textValue() + QStringLiteral("!"));
        saved.insert(text->addressIdentifier(), text->adjustData(AddressEnvironment::store->addressFont));
    }
    // One entry is marked as having a font of its own, so the set mixes changed and unchanged
    // fonts. The texts must be rebuilt in both cases.
    saved[QStringLiteral("Name")] = QJsonObject{
        {"jsonData", saved.value("Name").toObject().value("jsonData")}, {"isFontNameChanged", true}, {"isColorChanged", false}};
    // The 1 selects the set for vertical layout. The horizontal set stays empty, which the check
    // further down relies on.
    info.setAdjustData(1, saved);
    // The adjustments were added to the local record after the block was built, so the block is
    // updated with it before its texts are asked for.
    block->updateWithData(info);
    const auto texts = block->addressTextsWithLayout(KRTextDirection::vertical);
    EXPECT_EQ(identifiers(texts), (QStringList{"Address1", "FamilyName", "Name", "NameTitle"}));
    for (const auto& text : texts)
        EXPECT_TRUE(text->textValue().endsWith(QStringLiteral("!"))) << text->addressIdentifier().toStdString();
    // The horizontal set is empty: the defaults.
    EXPECT_FALSE(block->addressTextsWithLayout(KRTextDirection::horizontal).first()->textValue().endsWith(QStringLiteral("!")));

    // Entries without "jsonData" give nothing, so the defaults are used.
    info.setAdjustData(1, QJsonObject{{"Address1", QJsonObject{{"isColorChanged", true}}}});
    block->updateWithData(info);
    EXPECT_EQ(identifiers(block->addressTextsWithLayout(KRTextDirection::vertical)),
              (QStringList{"Address1", "FamilyName", "Name", "NameTitle"}));
    EXPECT_FALSE(block->addressTextsWithLayout(KRTextDirection::vertical).first()->textValue().endsWith(QStringLiteral("!")));
}

// ------------------------------------------------------------------------------------ Sender block

TEST(KRSenderObject, postcodeTextForTheBoxes)
{
    // Nine boxes have room for the postal mark and the hyphen, 1 + 3 + 1 + 4 characters, while
    // seven take the bare digits. A hyphen already stored is not doubled, two digits get no
    // hyphen, and a number that is too long is passed on whole.
    const struct
    {
        const char* stored;
        int boxes;
        const char* shown;
    } cases[] = {
        {"1234567", 9, "〒123-4567"},
        {"1234567", 7, "1234567"},
        {"123-4567", 9, "〒123-4567"},
        {"12", 9, "〒12"},
        {"", 9, ""},
        {"1234567890", 7, "1234567890"},
    };
    for (const auto& c : cases) {
        KRSenderDataInfo info = senderRecord();
        info.setPostCode(QString::fromUtf8(c.stored));
        auto block = KRSenderObject::initWithSender(templateSender(c.boxes), info, pinnedFontRecord(), "T1",
                                                    KRTemplateFunction::postcardAddress, 0.5);
        EXPECT_EQ(block->postcodeString(), QString::fromUtf8(c.shown)) << c.stored;
        ASSERT_TRUE(block->postcodeView());
        // The number of digit views is the smaller of boxes and characters: "12" in nine boxes
        // gives three with the mark, and ten digits in seven boxes give seven. An empty postcode
        // still has its view, with nothing in it.
        EXPECT_EQ(block->postcodeView()->subviews().size(),
                  size_t(std::min<qsizetype>(c.boxes, block->postcodeString().size())));
    }
}

TEST(KRSenderObject, scalesWithinHalfAndTwiceTheTemplateSize)
{
    auto block = KRSenderObject::initWithSender(templateSender(7), senderRecord(), pinnedFontRecord(), "T1",
                                                KRTemplateFunction::card, 1.0);
    // Scaling and moving depend on this switch, which is turned off again at the end to check the
    // refusals.
    block->setCanOperation(true);
    auto page = pageHolding(block);
    // The limits come from the template size of 1000 by 1500: twice and half of it.
    EXPECT_EQ(block->maxPrintSize(), QSizeF(2000, 3000));
    EXPECT_EQ(block->minPrintSize(), QSizeF(500, 750));
    const QPointF centre = block->centerPoint();
    // Three times the size would pass the limit, so the block stops at twice the template. Its
    // centre must not move, although the scaling was cut short.
    block->resizeWithScale(3.0);
    EXPECT_EQ(block->frameSize(), QSizeF(2000, 3000));
    EXPECT_EQ(block->centerPoint(), centre);
    EXPECT_FALSE(block->canExpand());
    EXPECT_TRUE(block->canShrink());
    // A quarter of 2000 is 500, exactly the lower limit.
    block->resizeWithScale(0.25);
    EXPECT_EQ(block->frameSize(), QSizeF(500, 750));
    // The preview image has to follow the new size and fill the block.
    EXPECT_EQ(block->imageView()->frame(), block->bounds());

    block->resizeWithScale(3.0);  // from half: 1.5 times the template
    const std::shared_ptr<KRTemplateSender> saved = block->templateSender();
    // The scale is saved relative to the template and not to the size before the last step: 500 ×
    // 3 = 1500 against 1000.
    EXPECT_DOUBLE_EQ(saved->scale(), 1.5);
    EXPECT_EQ(saved->center(), block->saveCenter());

    block->setCanOperation(false);
    EXPECT_FALSE(block->canMove());
    EXPECT_FALSE(block->supportScaling());
    EXPECT_FALSE(block->canMultiSelect());
    EXPECT_FALSE(block->canAlignment());
    EXPECT_FALSE(block->canExpand());
    EXPECT_FALSE(block->canShrink());
}

TEST(KRSenderObject, savedArrangementIsFoundUnderTheDesignsSaveIdentifier)
{
    // A complete saved entry: the text, the size in points and the box. The tests after this one
    // leave out one of these parts at a time.
    const QJsonObject entry{
        {"Content", "保存"},
        {"FontSize", 9},
        {"ObjectInfo", addressBox(QRectF(10, 20, 300, 900), KRTextDirection::vertical)->dictionaryRepresentation()}};
    const struct
    {
        KRTemplateFunction function;
        int boxes;  // 9 boxes in a row; a 1-box group is taller than wide
        const char* saveID;
    } cases[] = {{KRTemplateFunction::postcardAddress, 9, "T1"},
                 {KRTemplateFunction::card, 9, "OtherSender"},
                 {KRTemplateFunction::card, 1, "OtherSender_V2"}};
    for (const auto& c : cases) {
        KRSenderDataInfo info = senderRecord();
        auto sender = templateSender(c.boxes);
        // An arrangement is filed under the text layout, the template function, the design and the
        // postcode layout. All four have to match when it is read back.
        info.setAdjustData(int(sender->textLayout()), int(c.function), "T1", QJsonObject{{"Address1", entry}},
                           int(sender->postCodeLayout()));
        ASSERT_TRUE(info.getAdjustData(1, int(c.function), "T1", int(sender->postCodeLayout())));
        auto block = KRSenderObject::initWithSender(sender, info, pinnedFontRecord(), "T1", c.function, 0.5);
        const auto items = block->senderAdjustItems();
        // The saved set replaces the defaults as a whole. The record also has a phone and a name,
        // but they are not added to the one saved field.
        ASSERT_EQ(identifiers(items), QStringList{"Address1"}) << c.saveID;
        // The saved size is in points and the print size in print units: 9 × 360 / 72 = 45.
        EXPECT_EQ(items.first()->itemView()->printFontSize(), 45.0);
        EXPECT_EQ(items.first()->printingFrame(), QRectF(10, 20, 300, 900));
        // A postcard design files the arrangement under its own identifier. The card designs here
        // share one, with a separate one for a postcode that is taller than wide.
        EXPECT_EQ(KRSenderDataInfo::adjustSaveID(int(c.function), "T1", int(sender->postCodeLayout())),
                  QString::fromLatin1(c.saveID));
    }
}

TEST(KRSenderObject, incompleteOrNonFiniteEntriesFallBackToTheDefaults)
{
    const QJsonObject objectInfo = addressBox(QRectF(10, 20, 300, 900), KRTextDirection::vertical)->dictionaryRepresentation();
    // Three ways for an entry to be unusable: no box, a font size that is not a finite number, and
    // no text.
    const QJsonObject saved{
        {"Address1", QJsonObject{{"Content", "x"}, {"FontSize", 9}}},
        {"Address2", QJsonObject{{"Content", "x"}, {"FontSize", "inf"}, {"ObjectInfo", objectInfo}}},
        {"Company", QJsonObject{{"FontSize", 9}, {"ObjectInfo", objectInfo}}},
    };
    KRSenderDataInfo info = senderRecord();
    auto sender = templateSender(7);
    info.setAdjustData(1, 5, "T1", saved, int(sender->postCodeLayout()));
    auto block
        = KRSenderObject::initWithSender(sender, info, pinnedFontRecord(), "T1", KRTemplateFunction::postcardAddress, 0.5);
    // The entries are dropped one by one and the list ends up empty, which is what makes the block
    // fall back to its defaults.
    EXPECT_TRUE(block->senderAdjustItemListWithSaveData(saved).isEmpty());
    // The defaults: the fields in table order, then the name cells without titles.
    EXPECT_EQ(identifiers(block->senderAdjustItems()), (QStringList{"Address1", "PhoneNumber", "FamilyName", "Name"}));
}

TEST(KRSenderObject, hiddenOrEmptySenderShowsThePlaceholderAndPrintsNothing)
{
    KRSenderDataInfo hidden = senderRecord();
    hidden.setShow(false);
    // A record that is filled but hidden and one that was never filled must look the same on the
    // page and on paper.
    for (const KRSenderDataInfo& info : {hidden, KRSenderDataInfo()}) {
        auto block = KRSenderObject::initWithSender(templateSender(7), info, pinnedFontRecord(), "T1",
                                                    KRTemplateFunction::postcardAddress, 0.5);
        EXPECT_EQ(block->imageView()->toolTip(), KRLocalizedString("edit_sender"));
        EXPECT_TRUE(block->printingView()->subviews().empty());
    }
    auto shown = KRSenderObject::initWithSender(templateSender(7), senderRecord(), pinnedFontRecord(), "T1",
                                                KRTemplateFunction::postcardAddress, 0.5);
    EXPECT_TRUE(shown->imageView()->toolTip().isEmpty());
    auto print = shown->printingView();
    // The print view covers the same area as the block's printing frame, so it can be placed
    // without further conversion.
    EXPECT_EQ(print->frame(), shown->printingFrame());
    ASSERT_EQ(print->subviews().size(), 1u);
    auto* content = dynamic_cast<KRFittedContentView*>(print->subviews().front().get());
    ASSERT_NE(content, nullptr);
    // The postcode and the field boxes as print-unit views, no image.
    for (const auto& view : content->content()->subviews())
        EXPECT_EQ(dynamic_cast<KRImageView*>(view.get()), nullptr);
    // One postcode view plus the four field boxes: address 1, phone, family name and given name.
    EXPECT_EQ(content->content()->subviews().size(), 1u + 4u);
    auto thumbnail = shown->thumbnailView();
    // The thumbnail is a tenth of the print size, not of the preview, and its content fills it
    // completely.
    EXPECT_EQ(thumbnail->frameSize(), shown->printingFrame().size() * 0.1);
    ASSERT_EQ(thumbnail->subviews().size(), 1u);
    EXPECT_EQ(thumbnail->subviews().front()->frame(), thumbnail->bounds());
}

// ------------------------------------------------------------------------------------ Adjust items

TEST(KRSenderAdjustItem, savedFrameIsTheGivenFrameAtEveryAngle)
{
    for (double angle : {0.0, -30.0, 90.0, 135.0, 200.0}) {
        auto info = addressBox(QRectF(0, 0, 300, 100), KRTextDirection::horizontal);
        info->setAngle(angle);
        const QRectF given(40, 60, 300, 100);
        auto item
            = KRSenderAdjustItem::initWithObjectInfo(info, given, 50.0, QStringLiteral("12"), pinnedFontRecord(), "Address1");
        EXPECT_EQ(item->frameRotation(), angle);
        // A turned item is moved sideways by a shift that depends on its angle and size, so its
        // frame on the page is not the frame that was given.
        EXPECT_NEAR(item->printingFrame().x() - given.x(), KRAddressItemView::angleShift(angle, given.size()), 1e-9);
        // Saving takes the shift off again. Without that, an item would wander sideways each time
        // it was saved and opened.
        const QRectF saved = item->saveAdjustFrame();
        EXPECT_NEAR(saved.x(), given.x(), 1e-9) << angle;
        EXPECT_EQ(saved.y(), given.y());
        EXPECT_EQ(saved.size(), given.size());
        const QJsonObject adjust = item->adjustData();
        EXPECT_EQ(adjust.value("Content").toString(), QStringLiteral("12"));
        // 50 print units are 50 × 72 / 360 = 10 points.
        EXPECT_EQ(adjust.value("FontSize").toDouble(), 10.0);
        // Reads the box back from its saved form, to show that the position without the shift is
        // the one that was written.
        auto reread = KRBaseContentsInfo::initWithDictionary<KRTemplateAddressItemObject>(adjust.value("ObjectInfo"));
        ASSERT_TRUE(reread);
        EXPECT_NEAR(reread->relativeCoordinates().x(), given.x(), 1e-3) << angle;
    }
}

TEST(KRSenderAdjustItem, fontSizeChangeKeepsTheTurnedCentre)
{
    auto info = addressBox(QRectF(0, 0, 150, 600), KRTextDirection::vertical);
    info->setAngle(30);
    // No font size is passed here, so the item fits the text to its box, and its font size has to
    // agree with the one its view settled on.
    auto fitted = KRSenderAdjustItem::initWithObjectInfo(info, QRectF(100, 100, 150, 600), QStringLiteral("大阪市北区"),
                                                         pinnedFontRecord(), "Address1");
    EXPECT_EQ(fitted->fontSize(), fitted->itemView()->itemFontSize());
    fitted->resizeWithPreviewScale(0.5);
    const QPointF centre = fitted->centerPoint();
    // A new font size changes the size of the text view and with it the frame. The item is resized
    // around its centre, because a turned item held by its corner would jump.
    fitted->updateWithFontSize(20);
    EXPECT_EQ(fitted->fontSize(), 20.0);
    EXPECT_NEAR(fitted->centerPoint().x(), centre.x(), 1e-6);
    EXPECT_NEAR(fitted->centerPoint().y(), centre.y(), 1e-6);
    // The item view is measured in print units, so the frame is its size times the preview scale.
    EXPECT_EQ(fitted->frameSize(), fitted->itemView()->frameSize() * 0.5);
    EXPECT_EQ(fitted->imageView()->frame(), fitted->bounds());
}

TEST(KRSenderObject, adjustedAddressGroupFoldsEmptyFieldsAway)
{
    for (KRTextDirection layout : {KRTextDirection::vertical, KRTextDirection::horizontal}) {
        auto sender = templateSender(7);
        auto group = sender->addressGroup();
        // The direction of the name box is set for each round, and the group is expected to fold
        // differently for the two directions.
        group->nameSet()->setLayout(layout);
        group->setAdress2(addressBox(QRectF(650, 0, 150, 1200), layout));
        group->setEmail(addressBox(QRectF(0, 1260, 600, 60), KRTextDirection::horizontal));
        KRSenderDataInfo info = senderRecord();  // a phone, no e-mail, no second address line
        info.nameSet().setJointName(2, KRNameItemSet(2, QStringLiteral("佐藤"), QStringLiteral("一郎"), QString()));
        auto block
            = KRSenderObject::initWithSender(sender, info, pinnedFontRecord(), "T1", KRTemplateFunction::postcardAddress, 0.5);
        // The room of a missing field goes to its neighbours, so the address block shows no gap
        // where the second address line and the e-mail would be.
        const auto folded = block->adjustedAddressGroup();
        EXPECT_FALSE(folded->email());
        EXPECT_FALSE(folded->adress2());
        ASSERT_TRUE(folded->phone());
        if (layout == KRTextDirection::vertical) {
            // The 60 units of the e-mail's height are given to the names: their box grows from 400
            // to 460 wide and starts 60 further left, at 240, and the phone moves left by the same
            // amount.
            EXPECT_EQ(folded->phone()->relativeCoordinates(), QPointF(-60, 1200));
            EXPECT_EQ(folded->nameSet()->relativeCoordinates(), QPointF(240, 0));
            EXPECT_EQ(folded->nameSet()->size(), QSizeF(460, 1200));
            // Address 1 takes over the column of the missing second line: it starts at that line's
            // x, 650, and is 150 + 150 = 300 wide.
            EXPECT_EQ(folded->adress1()->relativeCoordinates(), QPointF(650, 0));
            EXPECT_EQ(folded->adress1()->size(), QSizeF(300, 1200));
        } else {
            // In horizontal layout the same room is gained downwards: the phone moves from 1200 to
            // 1260, the names grow to 1200 + 60 in height, and address 1 adds the second line's
            // height, 1200 + 1200 = 2400.
            EXPECT_EQ(folded->phone()->relativeCoordinates(), QPointF(0, 1260));
            EXPECT_EQ(folded->nameSet()->size(), QSizeF(400, 1260));
            EXPECT_EQ(folded->adress1()->size(), QSizeF(150, 2400));
        }
        // The template's own group is untouched.
        EXPECT_TRUE(sender->addressGroup()->email());
    }
}
