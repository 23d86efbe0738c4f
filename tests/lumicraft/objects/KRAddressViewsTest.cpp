/*
 * Builds address item, postcode and name set views from template boxes made in code, then checks
 * the text, font sizes and frames they end up with. A test sets up the box first, angle,
 * alignment, type and conversions included, and passes it to the view's init call, which does the
 * converting, fitting and placing that the getters then report. Where a result depends on glyph
 * widths, the expected value is measured with the pinned font family instead of being written as a
 * number. Several tests also take a printing copy and compare it with the view it came from, since
 * the copy has to keep text and geometry.
 */
#include "AddressTemplateBoxes.h"
#include "KRAddressItemView.h"
#include "KRAddressNameSetItemView.h"
#include "KRPostcodeView.h"
#include "KRStringUtils.h"
#include "KRTemplateAddressItemObject.h"
#include "KRTemplateFontInfo.h"
#include "KRTemplatePostcodeGroup.h"
#include "KRVerticalTextView.h"
#include "PinnedFont.h"

#include <gtest/gtest.h>

namespace {

// The size a text needs at a print font size, measured as the fitter measures it.
QSizeF needAt(const QString& text, double printSize, bool vertical)
{
    // The family has to be the pinned one the views get, or the expected sizes would come from
    // different glyph widths than the fitted ones.
    const KRTextAttributes attributes = KRStringUtils::attributesWithFont(
        KRStringUtils::fontWithFontName(pinnedFontFamily(), printSize), Qt::AlignLeft, std::nullopt, vertical);
    return vertical ? KRStringUtils::verticalViewSizeWithString(text, attributes)
                    : KRStringUtils::horizontalViewSizeWithString(text, attributes);
}

std::shared_ptr<KRTemplatePostcodeGroup> postcodeGroupOf(int boxes)
{
    // Boxes are 90 wide at a pitch of 100, and their coordinates are relative to the group. Seven
    // boxes give a group 700 wide at x 700, with the last box at 600 to 690 inside it.
    auto group = std::make_shared<KRTemplatePostcodeGroup>();
    group->setRelativeCoordinates(QPointF(700, 100));
    group->setSize(QSizeF(100.0 * boxes, 120));
    KRRecordList<KRTemplateAddressItemObject> list;
    for (int i = 0; i < boxes; ++i)
        list.append(addressBox(QRectF(100.0 * i, 0, 90, 120), KRTextDirection::horizontal, 14, 8));
    group->setPostcodes(list);
    return group;
}

QStringList itemTexts(const ViewNode& view)
{
    // Collects the texts in subview order and skips a subview of any other type, so a wrong type
    // shows up as a missing entry.
    QStringList texts;
    for (const auto& subview : view.subviews()) {
        if (auto* item = dynamic_cast<const KRAddressItemView*>(subview.get()))
            texts.append(item->data());
    }
    return texts;
}

KRNameItemSet person(unsigned type, const QString& family, const QString& name, const QString& title = QString())
{
    return KRNameItemSet(type, family, name, title);
}

}  // namespace

TEST(KRAddressItemView, convertsTheFieldTextOnce)
{
    // The rows pin down how the conversions combine. Numerals change full-width digits only:
    // "12-3" stays as it is with numerals alone, but with both flags it first becomes full-width
    // and then 一二－三. Dashes and angle brackets are replaced by the vertical layout with both flags
    // off, whatever dash form or bracket width comes in, while half-width digits stay.
    const struct
    {
        const char* raw;
        bool fullWidth;
        bool numerals;
        KRTextDirection layout;
        const char* expected;
    } cases[] = {
        {"ｶﾞｷﾞ", true, false, KRTextDirection::horizontal, "ガギ"},
        {"12-3", true, true, KRTextDirection::horizontal, "一二－三"},
        {"12-3", false, true, KRTextDirection::horizontal, "12-3"},
        {"１２", false, true, KRTextDirection::horizontal, "一二"},
        {"1-2", false, false, KRTextDirection::vertical, "1ー2"},
        {"a‐b—c－d", false, false, KRTextDirection::vertical, "aーbーcーd"},
        {"a-b", false, false, KRTextDirection::horizontal, "a-b"},
        {"<x＞", false, false, KRTextDirection::vertical, "〈x〉"},
        {"<x>", false, false, KRTextDirection::horizontal, "<x>"},
    };
    for (const auto& c : cases) {
        auto info = addressBox(QRectF(0, 0, 2000, 2000), c.layout);
        info->setConvertFullWidth(c.fullWidth);
        info->setConvertChineseNumeral(c.numerals);
        auto view = KRAddressItemView::initWithObjectInfo(info, QString::fromUtf8(c.raw), pinnedFontRecord());
        EXPECT_EQ(view->data(), QString::fromUtf8(c.expected)) << c.raw << " layout " << qint64(c.layout);
        // A print copy converts again, which changes nothing.
        auto copy = std::static_pointer_cast<KRAddressItemView>(view->printingView());
        // Holds only while no conversion yields a character that another pass would change again,
        // such as the ー that replaces a dash.
        EXPECT_EQ(copy->data(), view->data());
    }
}

// Print font sizes count 5 units to a point, so 60 units are 12 points. The fitted size is cut to
// whole points before it is reported.
TEST(KRAddressItemView, fitsInPrintUnitsAndRoundsDownToWholePoints)
{
    const QString text = QStringLiteral("東京都千代田区");
    // Room for the text at its standard size: 60 print units, 12 points.
    auto roomy = KRAddressItemView::initWithObjectInfo(addressBox(QRectF(0, 0, 3000, 400), KRTextDirection::horizontal), text,
                                                       pinnedFontRecord());
    EXPECT_EQ(roomy->printFontSize(), 60.0);
    EXPECT_EQ(roomy->pointFontSize(), 12.0);

    // A box that holds the text at 57 but not at 58 print units: the fitter's 57 becomes 55.
    const QSizeF at57 = needAt(text, 57, false);
    // Makes sure the box is really too narrow for 58, so that 57 is the largest size that fits.
    ASSERT_GT(needAt(text, 58, false).width(), at57.width());
    auto tight = KRAddressItemView::initWithObjectInfo(addressBox(QRectF(0, 0, at57.width(), 400), KRTextDirection::horizontal),
                                                       text, pinnedFontRecord());
    // 57 / 5 is 11.4 points, which rounds down to 11, and 11 * 5 gives 55 units.
    EXPECT_EQ(tight->printFontSize(), 55.0);
    EXPECT_EQ(tight->itemFontSize(), 11.0);

    // Too small even at the minimum: the minimum, overflowing.
    auto tiny = KRAddressItemView::initWithObjectInfo(addressBox(QRectF(0, 0, 20, 20), KRTextDirection::horizontal), text,
                                                      pinnedFontRecord());
    // 40 units are the 8 point minimum. The fitter does not go below it even though the text then
    // runs out of the 20 x 20 box.
    EXPECT_EQ(tiny->printFontSize(), 40.0);
    // An empty text fits to 0.
    auto empty = KRAddressItemView::initWithObjectInfo(addressBox(QRectF(0, 0, 300, 100), KRTextDirection::horizontal),
                                                       QString(), pinnedFontRecord());
    // The minimum of 40 does not apply here, so callers can meet a font size of 0.
    EXPECT_EQ(empty->printFontSize(), 0.0);
}

TEST(KRAddressItemView, angleTurnsAndShiftsTheBoxAndThePrintCopyKeepsIt)
{
    // The expected shifts follow height * angle / 90 with a height of 100: 90 gives 100, 135 gives
    // 150 and -30 gives -33.3. At 200 and 270 degrees the box stays where it is.
    const struct
    {
        double angle;
        double shift;
    } cases[] = {{0, 0}, {90, 100}, {135, 150}, {270, 0}, {-30, -100.0 / 3.0}, {200, 0}};
    for (const auto& c : cases) {
        auto info = addressBox(QRectF(50, 20, 300, 100), KRTextDirection::horizontal);
        info->setAngle(c.angle);
        auto view = KRAddressItemView::initWithObjectInfo(info, QStringLiteral("1"), pinnedFontRecord());
        EXPECT_EQ(view->frameRotation(), c.angle);
        EXPECT_NEAR(view->printingFrame().x(), 50 + c.shift, 1e-9) << c.angle;
        EXPECT_NEAR(view->frame().x(), 50 + c.shift, 1e-9) << c.angle;
        // unturnedFrame has to take back exactly the shift for the same angle: at 90 degrees x
        // goes from 150 back to 50.
        EXPECT_NEAR(KRAddressItemView::unturnedFrame(view->printingFrame(), c.angle).x(), 50.0, 1e-9);
        auto copy = view->printingView();
        // A copy made from the shifted frame must not be shifted again; at 90 degrees that would
        // put x at 250 instead of 150.
        EXPECT_EQ(copy->printingFrame(), view->printingFrame()) << c.angle;
        EXPECT_EQ(copy->frameRotation(), c.angle);
    }
}

TEST(KRAddressItemView, verticalTextStandsInOneColumnPlacedByTheHorizontalAlignment)
{
    const QString text = QStringLiteral("千代田区");
    for (KRBoxAlignment alignment : {KRBoxAlignment::start, KRBoxAlignment::center, KRBoxAlignment::end}) {
        auto info = addressBox(QRectF(0, 0, 400, 1500), KRTextDirection::vertical);
        info->setHorizontalAlignment(alignment);
        auto view = KRAddressItemView::initWithObjectInfo(info, text, pinnedFontRecord());
        // An ASSERT, because front() on an empty list is undefined.
        ASSERT_EQ(view->subviews().size(), 1u);
        auto* column = dynamic_cast<KRVerticalTextView*>(view->subviews().front().get());
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->frameRotation(), 90.0);
        // The column is laid out as a horizontal line and turned by 90 degrees, so its frame
        // height is the width seen on the page and its frame width is the 1500 of the box height.
        const double width = column->frame().height();
        EXPECT_GT(width, 0.0);
        EXPECT_EQ(column->frame().width(), 1500.0);
        // The frame's origin is the column's right edge.
        const double expectedRight = alignment == KRBoxAlignment::start ? width
            : alignment == KRBoxAlignment::center                       ? (400 + width) / 2.0
                                                                        : 400.0;
        // For a column 60 wide in the 400 wide box, the right edge would be at 60 for start, 230
        // for center and 400 for end.
        EXPECT_DOUBLE_EQ(column->frame().x(), expectedRight) << qint64(alignment);
    }
}

TEST(KRAddressItemView, resizingToAPointSizeFollowsTheText)
{
    auto info = addressBox(QRectF(10, 20, 300, 60), KRTextDirection::horizontal);
    auto view = KRAddressItemView::initWithObjectInfo(info, QStringLiteral("東京都千代田区"), pinnedFontRecord());
    // 20 points become 100 print units, set directly without fitting to the box, whose frame is
    // adapted instead.
    view->resizeWithFontSize(20);
    EXPECT_EQ(view->printFontSize(), 100.0);
    const QSizeF need = needAt(view->data(), 100, false);
    // The origin stays, the width can grow beyond the box's 300 but not shrink below it, and the
    // height becomes exactly what the text needs, whatever the old 60 was.
    EXPECT_EQ(view->printingFrame(), QRectF(QPointF(10, 20), QSizeF(std::max(300.0, need.width()), need.height())));
    EXPECT_EQ(view->frame(), view->printingFrame());
}

TEST(KRPostcodeView, oneDigitViewPerBoxAtMostAsManyAsBoxes)
{
    // Characters are handed out one by one without filtering, so 〒 and the hyphen each take a box,
    // which is why that row needs nine. Whatever goes beyond the last box is dropped, as 8, 9 and
    // 0 are in the third row.
    const struct
    {
        const char* postcode;
        int boxes;
        QStringList digits;
    } cases[] = {
        {"1234567", 7, {"1", "2", "3", "4", "5", "6", "7"}},
        {"", 7, {}},
        {"1234567890", 7, {"1", "2", "3", "4", "5", "6", "7"}},
        {"〒123-4567", 9, {"〒", "1", "2", "3", "-", "4", "5", "6", "7"}},
    };
    for (const auto& c : cases) {
        auto view
            = KRPostcodeView::initWithPostcodeGroup(postcodeGroupOf(c.boxes), QString::fromUtf8(c.postcode), pinnedFontRecord());
        EXPECT_EQ(itemTexts(*view), c.digits) << c.postcode;
        // The frame comes from the group alone, so an empty postcode still covers all its boxes.
        EXPECT_EQ(view->printingFrame(), QRectF(700, 100, 100.0 * c.boxes, 120));
        // Each digit sits in its own box.
        for (size_t i = 0; i < view->subviews().size(); ++i)
            EXPECT_EQ(view->subviews()[i]->frame().x(), 100.0 * double(i));
        auto copy = view->printingView();
        EXPECT_EQ(itemTexts(*copy), itemTexts(*view));
        EXPECT_EQ(copy->printingFrame(), view->printingFrame());
    }
}

// The box is divided evenly among the people in the set, across its height for horizontal text and
// across its width for vertical text.
TEST(KRAddressNameSetItemView, rowsAndColumnsPerPerson)
{
    KRNameSet three;
    three.setGivenName(person(0, QStringLiteral("山田"), QStringLiteral("太郎"), QStringLiteral("様")));
    three.setJointName(1, person(1, QStringLiteral("山田"), QStringLiteral("花子"), QStringLiteral("様")));
    three.setJointName(2, person(2, QStringLiteral("山田"), QStringLiteral("一郎"), QStringLiteral("様")));

    // Horizontal 3000 x 900: rows 300 high at y 0, 300, 600.
    auto rows = KRAddressNameSetItemView::initWithObjectInfo(addressBox(QRectF(0, 0, 3000, 900), KRTextDirection::horizontal),
                                                             three, pinnedFontRecord(), false);
    EXPECT_EQ(rows->oneItemSize(), QSizeF(3000, 300));
    QList<double> familyRows;
    for (const KRNameSetItemInfo& cell : rows->itemInfoList()) {
        // The substring also matches the joint names' identifiers, such as JointFamilyName1, so
        // one cell per person is collected.
        if (cell.identifier.contains(QStringLiteral("FamilyName")))
            familyRows.append(cell.printingFrame.y());
    }
    EXPECT_EQ(familyRows, (QList<double>{0, 300, 600}));

    // Vertical 1500 x 2000: columns 500 wide at x 1000, 500, 0, the main person on the right.
    auto columns = KRAddressNameSetItemView::initWithObjectInfo(addressBox(QRectF(0, 0, 1500, 2000), KRTextDirection::vertical),
                                                                three, pinnedFontRecord(), true);
    QList<QPair<QString, double>> familyColumns;
    for (const KRNameSetItemInfo& cell : columns->itemInfoList()) {
        if (cell.identifier.contains(QStringLiteral("FamilyName")))
            familyColumns.append({cell.identifier, cell.printingFrame.x()});
    }
    // Each column is 1500 / 3 = 500 wide and they fill from the right: 1500 - 500 = 1000 for the
    // main person, then 500 and 0. The list comparison fixes the order of the cells as well.
    EXPECT_EQ(familyColumns,
              (QList<QPair<QString, double>>{{"FamilyName", 1000}, {"JointFamilyName1", 500}, {"JointFamilyName2", 0}}));
    // With isDisplay, one item view per cell; without, none but the same cells.
    EXPECT_EQ(columns->subviews().size(), size_t(columns->itemInfoList().size()));
    EXPECT_TRUE(rows->subviews().empty());
    auto print = columns->printingView();
    EXPECT_EQ(print->subviews().size(), columns->subviews().size());
}

// A single person gets the full 600 width. The title takes its measured length at the bottom end,
// and the two names divide what remains above it.
TEST(KRAddressNameSetItemView, oneColumnFamilyTopGivenNameNextTitleAtTheBottom)
{
    KRNameSet names;
    names.setGivenName(person(0, QStringLiteral("山田"), QStringLiteral("太郎"), QStringLiteral("様")));
    auto view = KRAddressNameSetItemView::initWithObjectInfo(addressBox(QRectF(0, 0, 600, 2000), KRTextDirection::vertical),
                                                             names, pinnedFontRecord(), false);
    const QList<KRNameSetItemInfo>& cells = view->itemInfoList();
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells[0].identifier, QStringLiteral("FamilyName"));
    EXPECT_EQ(cells[1].identifier, QStringLiteral("Name"));
    EXPECT_EQ(cells[2].identifier, QStringLiteral("NameTitle"));
    EXPECT_EQ(cells[0].printingFrame.topLeft(), QPointF(0, 0));
    EXPECT_EQ(cells[0].printingFrame.width(), 600.0);
    EXPECT_EQ(cells[1].printingFrame.y(), cells[0].printingFrame.height());
    EXPECT_DOUBLE_EQ(cells[2].printingFrame.bottom(), 2000.0);
    // The cell holds a whole number, so the view's font size is truncated before comparing.
    EXPECT_EQ(cells[0].fontSize, qint64(view->fontSize()));
    // Short names: family and given name share the line less the title in halves.
    const double line = 2000.0 - view->titleSize().height();
    // With a title 200 high, for example, the line would be 1800 and each name would get 900,
    // regardless of the shorter length its text needs.
    EXPECT_DOUBLE_EQ(cells[0].printingFrame.height(), line / 2.0);
    EXPECT_DOUBLE_EQ(cells[1].printingFrame.height(), line / 2.0);
}

// The even split gives way when the family name needs more than half the line. There is no title
// here, so the line is the full 1500 and only two cells result.
TEST(KRAddressNameSetItemView, aLongFamilyNameKeepsItsLengthAndTheGivenNameTakesTheRest)
{
    KRNameSet names;
    names.setGivenName(person(0, QStringLiteral("長谷川原田山本"), QStringLiteral("一"), QString()));
    auto view = KRAddressNameSetItemView::initWithObjectInfo(
        addressBox(QRectF(0, 0, 1500, 200), KRTextDirection::horizontal, 20, 20), names, pinnedFontRecord(), false);
    const QList<KRNameSetItemInfo>& cells = view->itemInfoList();
    ASSERT_EQ(cells.size(), 2);
    const double family = needAt(view->standerdFamilyName(), view->fontSize(), false).width();
    // 750 is half of 1500. A shorter family name would fall under the even split, and the checks
    // below would no longer fit the case.
    ASSERT_GT(family, 750.0);
    EXPECT_DOUBLE_EQ(cells[0].printingFrame.width(), family);
    // If the family name needs 900, for example, the given name starts at 900 and gets the
    // remaining 600.
    EXPECT_DOUBLE_EQ(cells[1].printingFrame.x(), family);
    EXPECT_DOUBLE_EQ(cells[1].printingFrame.width(), 1500.0 - family);
}

TEST(KRAddressNameSetItemView, jointNameAloneKeepsItsOwnNumber)
{
    KRNameSet names;
    names.setJointName(3, person(3, QStringLiteral("佐藤"), QStringLiteral("次郎"), QStringLiteral("様")));
    auto view = KRAddressNameSetItemView::initWithObjectInfo(addressBox(QRectF(0, 0, 600, 2000), KRTextDirection::vertical),
                                                             names, pinnedFontRecord(), false);
    QStringList identifiers;
    for (const KRNameSetItemInfo& cell : view->itemInfoList())
        identifiers.append(cell.identifier);
    // The number in the identifier is the one given to setJointName, not the person's position
    // among those present, so the only person here is still number 3.
    EXPECT_EQ(identifiers, (QStringList{"JointFamilyName3", "JointName3", "JointNameTitle3"}));
    // The right-most column.
    EXPECT_EQ(view->itemInfoList().first().printingFrame.x(), 0.0);
}

TEST(KRAddressNameSetItemView, familyCellsCentreOnlyWhenAllFamilyNamesAreEquallyLong)
{
    // Length is counted in characters, not in QString units: 𠮷 takes two UTF-16 units, so 𠮷田 has
    // size 3 but still counts as equal to 山田. An empty family name is left out of the comparison,
    // otherwise the last row would give start.
    const struct
    {
        const char* main;
        const char* joint;
        KRBoxAlignment familyAlignment;
    } cases[] = {{"山田", "佐藤", KRBoxAlignment::center},
                 {"山田", "長谷川", KRBoxAlignment::start},
                 {"𠮷田", "山田", KRBoxAlignment::center},
                 {"山田", "", KRBoxAlignment::center}};
    for (const auto& c : cases) {
        KRNameSet names;
        names.setGivenName(person(0, QString::fromUtf8(c.main), QStringLiteral("太郎")));
        names.setJointName(1, person(1, QString::fromUtf8(c.joint), QStringLiteral("花子")));
        auto view = KRAddressNameSetItemView::initWithObjectInfo(
            addressBox(QRectF(0, 0, 3000, 600), KRTextDirection::horizontal), names, pinnedFontRecord(), false);
        ASSERT_FALSE(view->itemInfoList().isEmpty());
        // The first cell is the main person's family name, whose alignment stands for the result
        // of comparing all the names.
        EXPECT_EQ(view->itemInfoList().first().info->horizontalAlignment(), c.familyAlignment) << c.main << c.joint;
    }
}

TEST(KRAddressNameSetItemView, senderNameBoxWritesNoTitles)
{
    KRNameSet names;
    names.setGivenName(person(0, QStringLiteral("山田"), QStringLiteral("太郎"), QStringLiteral("様")));
    auto info = addressBox(QRectF(0, 0, 3000, 300), KRTextDirection::horizontal);
    // The type is set before the view is built, because the cells are worked out during the init
    // call.
    info->setType(KRTemplateAddressItemObject::NameType::sender);
    auto view = KRAddressNameSetItemView::initWithObjectInfo(info, names, pinnedFontRecord(), false);
    // Only family and given name remain, although the person does carry a title.
    ASSERT_EQ(view->itemInfoList().size(), 2);
    EXPECT_EQ(view->standerdName(), QStringLiteral("山田＿太郎＿"));
    // No title length is taken off the line.
    EXPECT_DOUBLE_EQ(view->itemInfoList()[1].printingFrame.right(), 3000.0);
}

// A title alone does not count as a person, so no cell is made for it.
TEST(KRAddressNameSetItemView, noNamesPlacesNothing)
{
    KRNameSet names;
    names.setGivenName(person(0, QString(), QString(), QStringLiteral("様")));
    auto view = KRAddressNameSetItemView::initWithObjectInfo(addressBox(QRectF(0, 0, 600, 2000), KRTextDirection::vertical),
                                                             names, pinnedFontRecord(), true);
    EXPECT_TRUE(view->itemInfoList().isEmpty());
    // isDisplay is on here, so the list is empty because there are no cells and not because item
    // views were not asked for.
    EXPECT_TRUE(view->subviews().empty());
    EXPECT_EQ(view->fontSize(), 0.0);
}
