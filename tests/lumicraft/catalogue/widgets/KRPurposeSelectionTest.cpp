/*
 * Drives the purpose page against real CUPS queues and checks its groups, purposes, titles and web
 * area. The chosen group and the printer decide which purposes appear: the first ones as large
 * items, the rest in a collection of small ones. Choosing a purpose stores its category in the
 * shared navigation state and asks the delegate to go on. The stored group key, the notices, the
 * web pane factory and the network hooks are shared by the whole process, so they are set before a
 * page opens and put back afterwards. Much of the page's work is finished on the event loop, which
 * is why tests wait rather than check at once.
 */
#include "SelectionTestSupport.h"

#include "KRBaseCollectionViewController.h"
#include "KRBasePageViewControllerDelegate.h"
#include "KRCollectionViewModel.h"
#include "KRConfig.h"
#include "FakeWebPane.h"
#include "KRDisableView.h"
#include "KRInformationServices.h"
#include "KRLocalization.h"
#include "KRPurposeSelectionCollectionViewItem.h"
#include "KRPurposeSelectionCollectionViewItemSet.h"
#include "KRPurposeSelectionPageViewController.h"
#include "KRProgramLinkServices.h"
#include "KRPurposeSelectionTitleBackView.h"
#include "PinnedFont.h"
#include "network/KRNetworkEnvironment.h"
#include "network/KRNetworkUtils.h"

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QPainter>
#include <QProcess>

namespace {

class RecordingPageDelegate : public KRBasePageViewControllerDelegate
{
public:
    // Counts the requests and changes no screen, so one page can be asked to go on several times
    // within a test.
    void selectGoNextAction() override { ++goNextCount; }
    int goNextCount = 0;
};

// Stands in for the notices and calls the completion at once, so that whatever the page does after
// them goes on without a window to close. The count tells whether the page asked for notices.
class CountingNotices : public KRInformationServices
{
public:
    void loadInformation() override { }
    void showNewInformation(const std::function<void()>& completion) override
    {
        ++count;
        completion();
    }
    int count = 0;
};

class PurposePage : public SelectionScreens
{
protected:
    void SetUp() override
    {
        SelectionScreens::SetUp();
        notices = std::make_shared<CountingNotices>();
        KRInformationServices::install(notices);
        // The page stores the key of the group it shows, so without this a page could open on the
        // group an earlier test left behind.
        KRConfig::setSelectedCategoryGroupKey(std::nullopt);
    }
    void TearDown() override
    {
        // The page goes first because it holds a pointer to delegate. That member is declared
        // after page and would otherwise be destroyed before it, and the main window must also
        // still exist.
        page.reset();
        KRInformationServices::install(nullptr);
        SelectionScreens::TearDown();
    }
    // A new page in the main window, built and restored.
    KRPurposeSelectionPageViewController& open()
    {
        page = std::make_unique<KRPurposeSelectionPageViewController>(shell->mainWindow());
        page->setDelegate(&delegate);
        page->resize(1100, 720);
        page->show();
        page->loadView();
        // The condition is never true, so this just lets events run for the given time. loadView()
        // leaves part of its work to the event loop, and the checks that follow open() need that
        // work done.
        waitFor([] { return false; }, 50);
        return *page;
    }
    // Gives the category ids of the large items, not their displayed titles. Hidden items are left
    // out, because a group with few purposes does not fill all of them: Discs on the plain printer
    // shows one.
    QStringList largeTitles() const
    {
        QStringList titles;
        for (KRPurposeSelectionItem* item : page->categoryItems()) {
            if (item->isVisibleTo(page.get()))
                titles.append(item->categoryInfo()->categoryId().value_or("?"));
        }
        return titles;
    }
    QStringList smallIds() const
    {
        QStringList ids;
        // The cast is to a reference, so a record of another type throws std::bad_cast instead of
        // being passed over.
        for (const auto& item : page->collectionViewComtroller()->content())
            ids.append(dynamic_cast<KRPurposeSelectionCollectionViewItemSet&>(*item).categoryInfo->categoryId().value_or("?"));
        return ids;
    }
    QStringList groupTitles() const
    {
        QStringList titles;
        for (const auto& item : page->groupCollectionViewComtroller()->content())
            titles.append(item->title);
        return titles;
    }

    std::unique_ptr<KRPurposeSelectionPageViewController> page;
    RecordingPageDelegate delegate;
    std::shared_ptr<CountingNotices> notices;
};

// Sends only the press, to the innermost child under the item's centre, where Qt would deliver
// real mouse input. The item gets it when that child lets it through. No release follows, so these
// tests count on items acting on the press.
void sendMouseClick(QWidget* item)
{
    QWidget* target = item->childAt(item->rect().center());
    if (!target)
        target = item;
    const QPointF local = target->mapFrom(item, QPointF(item->rect().center()));
    QMouseEvent press(QEvent::MouseButtonPress, local, target->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// Qt does not hand enter and leave events on from child to parent, so they go straight to the item
// itself.
void sendEnter(QWidget* item)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), item->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(item, &enter);
}

void sendLeave(QWidget* item)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(item, &leave);
}

}  // namespace

TEST_F(PurposePage, groupsAndPurposesFollowThePrinter)
{
    open();
    // The photo printer prints cards on its card tray and photo books on its two-sided photo paper.
    EXPECT_EQ(
        groupTitles(),
        QStringList({"All purposes", "Photo prints", "Cards and postcards", "Discs", "ID photos", "ID cards", "Screen clips"}));
    // With no stored key the first group is chosen.
    EXPECT_EQ(page->groupCollectionViewComtroller()->selectionIndexes(), QList<int>{0});
    EXPECT_EQ(page->currentMenuType(), KRPurposeSelectionPageViewController::MenuCategory);
    EXPECT_EQ(largeTitles(), QStringList({"LA_SP", "LA_PHOTO", "LA_PRINT"}));
    EXPECT_EQ(smallIds(),
              QStringList({"LA_PL", "LA_FL", "LA_CALENDAR", "CA_CARD", "CA_POSTCARD", "PA_ADDRESS", "CN_NENGA", "DL_DISC",
                           "DC_JACKET", "IN_INDEX", "IC_CARD", "IC_SINGLE", "PB_BOOK", "IP_PHOTO", "IP_SIZES"}));
    EXPECT_TRUE(page->ui() != nullptr);
    EXPECT_EQ(notices->count, 1);
    // Opening alone stores the key of the group shown, without a click on it.
    EXPECT_EQ(
        KRConfig::selectedCategoryGroupKey(),
        page->groupCollectionViewComtroller()->content().first()->objectInfo.value<std::shared_ptr<KRGroupInfo>>()->key());
    // Drops the page so that the next one is built for the plain printer from the start. Following
    // a switch while open is a case of its own.
    page.reset();

    // The plain printer has no photo or postcard paper: the card and ID photo groups go too.
    ASSERT_TRUE(selectPrinter(CupsFixture::shared().plainQueue()));
    open();
    EXPECT_EQ(groupTitles(), QStringList({"All purposes", "Photo prints", "Discs", "Screen clips"}));
    EXPECT_EQ(largeTitles(), QStringList({"LA_SP", "LA_PHOTO", "LA_PRINT"}));
    EXPECT_EQ(smallIds(), QStringList({"LA_PL", "LA_FL", "LA_CALENDAR", "DC_JACKET", "IN_INDEX"}));
    EXPECT_TRUE(page->collectionViewComtroller()->parentWidget()->isVisibleTo(page.get()));
}

TEST_F(PurposePage, groupsFollowAPrinterSwitchKeepingTheChosenGroup)
{
    // Picks a printer as a user would. Setting the index in code does not emit the activated
    // signal of QComboBox, so the page's handler is called by hand. The result is true only if the
    // manager really took the queue over.
    auto switchTo = [&](const QString& queue) {
        auto* popup = page->findChild<QComboBox*>("printerPopup");
        popup->setCurrentIndex(popup->findData(queue));
        page->printerDidChanged();
        return KRPrinterManager::sharedManager().selectedPrinterInfo()->queueName() == queue;
    };
    // Compares by title, since the row of a group moves with the printer: Discs is row 2 on the
    // plain printer and row 3 once the card group stands before it.
    auto chosenGroup = [&] {
        const QList<int> selected = page->groupCollectionViewComtroller()->selectionIndexes();
        return selected.isEmpty() ? QString() : groupTitles().at(selected.first());
    };
    const CupsFixture& cups = CupsFixture::shared();
    ASSERT_TRUE(selectPrinter(cups.plainQueue()));
    open();
    page->groupCollectionViewComtroller()->selectItemAtIndex(groupTitles().indexOf("Discs"));
    EXPECT_EQ(largeTitles(), QStringList{"DC_JACKET"});

    // The photo printer brings the card and ID groups; the chosen group stays chosen, with its
    // purposes for this printer.
    ASSERT_TRUE(switchTo(cups.photoQueue()));
    EXPECT_EQ(
        groupTitles(),
        QStringList({"All purposes", "Photo prints", "Cards and postcards", "Discs", "ID photos", "ID cards", "Screen clips"}));
    EXPECT_EQ(chosenGroup(), "Discs");
    EXPECT_EQ(largeTitles(), QStringList({"DL_DISC", "DC_JACKET"}));
    page->groupCollectionViewComtroller()->selectItemAtIndex(groupTitles().indexOf("Cards and postcards"));
    EXPECT_FALSE(largeTitles().isEmpty());

    // Back on the plain printer the card group goes, and the first group is chosen in its place.
    ASSERT_TRUE(switchTo(cups.plainQueue()));
    EXPECT_EQ(groupTitles(), QStringList({"All purposes", "Photo prints", "Discs", "Screen clips"}));
    EXPECT_EQ(chosenGroup(), "All purposes");
    EXPECT_EQ(page->findChild<QLabel*>("selectedGroupLabel")->text(), "All purposes");
    EXPECT_EQ(largeTitles(), QStringList({"LA_SP", "LA_PHOTO", "LA_PRINT"}));
    EXPECT_EQ(smallIds(), QStringList({"LA_PL", "LA_FL", "LA_CALENDAR", "DC_JACKET", "IN_INDEX"}));
    EXPECT_EQ(page->currentMenuType(), KRPurposeSelectionPageViewController::MenuCategory);
}

TEST_F(PurposePage, storedGroupKeyIsRestored)
{
    const auto groups = KRContentsManager::sharedManager().categoryGroupInfo()->categoryGroups();
    // Has to be set before open(), since the page picks its group while it is being built.
    KRConfig::setSelectedCategoryGroupKey(groups.at(1)->key());
    open();
    EXPECT_EQ(page->groupCollectionViewComtroller()->selectionIndexes(), QList<int>{1});
    EXPECT_EQ(largeTitles(), QStringList({"LA_PHOTO", "LA_PRINT", "LA_PL"}));
    page.reset();

    // A key that matches no group must end on the first one, just as no key does.
    KRConfig::setSelectedCategoryGroupKey(QStringLiteral("GONE"));
    open();
    EXPECT_EQ(page->groupCollectionViewComtroller()->selectionIndexes(), QList<int>{0});
    page.reset();

    // The web service's key opens the empty web area, though its button is hidden.
    KRConfig::setSelectedCategoryGroupKey(QStringLiteral("Artwell"));
    open();
    EXPECT_EQ(page->currentMenuType(), KRPurposeSelectionPageViewController::MenuWeb);
    // The web area is not a group, so no row may stay marked while it is open.
    EXPECT_TRUE(page->groupCollectionViewComtroller()->selectionIndexes().isEmpty());
    EXPECT_FALSE(page->isDisplayArtwell());
}

TEST_F(PurposePage, withoutUsableGroupsNothingIsSelected)
{
    auto group = std::make_shared<KRGroupInfo>();
    group->setKey(QStringLiteral("G"));
    group->setCategories({QStringLiteral("NOT_IN_CATALOGUE")});
    auto groups = std::make_shared<KRCategoryGroupInfo>();
    groups->setCategoryGroups({group});
    // The only group names a category the catalogue lacks, so it is dropped and the page has to
    // cope with no group at all. This has to be in place before the page is built.
    KRContentsManager::sharedManager().setCategoryGroupInfo(groups);
    open();
    EXPECT_TRUE(groupTitles().isEmpty());
    EXPECT_TRUE(largeTitles().isEmpty());
    EXPECT_TRUE(smallIds().isEmpty());
}

TEST_F(PurposePage, galleryStartMovesOnAfterTheBuildWithoutNotices)
{
    KREditDataManager::sharedManager().setAnalyticsEventTrigger(QStringLiteral("Gallery"));
    navigation().setSelectedCategoryInfo(category("LA_PHOTO"));
    // Built by hand instead of through open(), whose wait would already let the page move on and
    // spoil the check that nothing has happened right after loadView().
    page = std::make_unique<KRPurposeSelectionPageViewController>(shell->mainWindow());
    page->setDelegate(&delegate);
    page->loadView();
    // The step forward is left to the event loop, not made inside loadView(), so the count is
    // still 0 here.
    EXPECT_EQ(delegate.goNextCount, 0);
    ASSERT_TRUE(waitFor([&] { return delegate.goNextCount == 1; }));
    EXPECT_EQ(notices->count, 0);
    EXPECT_EQ(navigation().selectedCategoryInfo(), category("LA_PHOTO"));
}

TEST_F(PurposePage, choosingPurposesGoesForward)
{
    open();
    KRPurposeSelectionItem* second = page->categoryItems().at(1);
    sendMouseClick(second);
    EXPECT_EQ(delegate.goNextCount, 1);
    EXPECT_EQ(navigation().selectedCategoryInfo(), category("LA_PHOTO"));

    // A disabled item is inert and shows no sample.
    second->setEnabled(false);
    EXPECT_TRUE(second->disableView()->isVisibleTo(second));
    sendEnter(second);
    EXPECT_FALSE(second->isSampleImageShown());
    sendMouseClick(second);
    EXPECT_EQ(delegate.goNextCount, 1);
    // Calls the page's handler directly, past the item's own event handling: the page must turn a
    // disabled item away by itself as well.
    page->purposeSelectionItemDidClicked(second);
    EXPECT_EQ(delegate.goNextCount, 1);

    // The small item of the collection.
    page->collectionViewComtroller()->selectItemAtIndex(0);
    // In the collection, selecting an item is enough to go forward. Row 0 is LA_PL, the first
    // purpose after the three large ones.
    EXPECT_EQ(delegate.goNextCount, 2);
    EXPECT_EQ(navigation().selectedCategoryInfo(), category("LA_PL"));
}

TEST_F(PurposePage, itemShowsItsSampleAndTitleLooksWhileHovered)
{
    KRPurposeSelectionItem item;
    item.resize(220, 280);
    item.setTitle(QStringLiteral("Free layout"));
    item.setSampleImage(category("LA_FL")->sampleImageData());
    sendEnter(&item);
    EXPECT_TRUE(item.isSampleImageShown());
    EXPECT_TRUE(item.titleLabel()->font().bold());
    EXPECT_EQ(item.titleLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
    // Disabled while still hovered: the leave event must take the sample and the bold white title
    // away all the same, or they would stay for good.
    item.setEnabled(false);
    sendLeave(&item);
    EXPECT_FALSE(item.isSampleImageShown());
    EXPECT_FALSE(item.titleLabel()->font().bold());
    EXPECT_EQ(item.titleLabel()->palette().color(QPalette::WindowText), QColor(76, 76, 76));
}

TEST_F(PurposePage, smallItemShowsItsSampleOnlyWhileAnEnabledItemIsHovered)
{
    // Small items are not widgets. This object paints each record of the model, so the test draws
    // into an image and reads a pixel back.
    KRPurposeSelectionCollectionViewItem painter;
    auto record = std::make_shared<KRPurposeSelectionCollectionViewItemSet>();
    record->title = QStringLiteral("ID photos");
    QImage sample(40, 40, QImage::Format_RGB32);
    sample.fill(QColor(200, 0, 0));
    record->sampleImage = sample;
    KRCollectionViewModel model;
    model.setItemSets({record});
    // Draws the record on white and returns a pixel at mid-height near the left edge, inside the
    // place of the sample. The sample is one solid colour, so that pixel equals it only if the
    // sample was drawn there.
    auto render = [&](bool enabled, bool hovered) {
        record->enable = enabled;
        QImage image(240, 64, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        // This replaces the whole state, so the option does not carry the enabled flag in either
        // case; the record alone says whether the item is enabled.
        option.state = hovered ? QStyle::State_MouseOver : QStyle::State_None;
        painter.paint(&p, option, model.index(0, 0));
        return image.pixelColor(30, 32);
    };
    EXPECT_EQ(render(true, true), QColor(200, 0, 0));
    EXPECT_NE(render(true, false), QColor(200, 0, 0));
    EXPECT_NE(render(false, true), QColor(200, 0, 0));
}

TEST_F(PurposePage, everyPurposeTitleShowsWhole)
{
    // The font is set before the page is built so that its labels and lists take it, and the
    // measured widths do not hang on the default font of the machine.
    QApplication::setFont(pinnedFont(QApplication::font().pointSizeF()));
    open();
    KRPurposeSelectionCollectionViewItem small;
    const QRect itemRect(QPoint(), small.itemSize());
    const QFont listFont = page->collectionViewComtroller()->collectionView()->font();
    QStringList cut;
    const auto groups = page->groupCollectionViewComtroller()->content().size();
    ASSERT_GT(groups, 0);
    // Goes through every group, because a purpose can be a large item in one and a small item in
    // another: LA_PL is small under the first group and large under the second.
    for (int group = 0; group < int(groups); ++group) {
        page->groupCollectionViewComtroller()->selectItemAtIndex(group);
        for (KRPurposeSelectionItem* item : page->categoryItems()) {
            const QLabel* title = item->titleLabel();
            if (item->isVisibleTo(page.get())
                && title->fontMetrics().horizontalAdvance(title->text()) > title->contentsRect().width())
                cut << title->text();
        }
        for (const auto& record : page->collectionViewComtroller()->content()) {
            for (const bool hovered : {false, true}) {
                QFont font = listFont;
                // Hovering makes the title bold and so usually wider, hence both looks have to
                // fit.
                font.setBold(hovered);
                const QFontMetrics metrics(font);
                const QRectF plate = small.titlePlateRect(itemRect, record->title, font);
                // The text keeps 6 pixels from each side of the plate, so a plate 100 wide leaves
                // 88 for the title.
                const QRect text = plate.adjusted(6, 0, -6, 0).toRect();
                bool fits = QRectF(itemRect).contains(plate)
                    && text.contains(metrics.boundingRect(text, Qt::AlignCenter | Qt::TextWordWrap, record->title));
                // Lines break only between words, so a title can fit in height while a single long
                // word is too wide. Each word is therefore measured on its own.
                for (const QString& word : record->title.split(QLatin1Char(' ')))
                    fits = fits && metrics.horizontalAdvance(word) <= text.width();
                if (!fits)
                    cut << record->title;
            }
        }
    }
    // Comparing the joined titles with an empty text makes a failure list each title that was cut.
    EXPECT_EQ(cut.join(QStringLiteral(" | ")).toStdString(), "");
}

TEST_F(PurposePage, rightToLeftLayoutsTakeTheirSpaces)
{
    {
        KRPurposeSelectionItem large;
        KRPurposeSelectionCollectionViewItem small;
        EXPECT_EQ(large.largeTitleBackLeading(), 10);
        EXPECT_EQ(large.largeTitleBackTrailing(), 10);
        EXPECT_EQ(small.constraints().smallIconLeading, 8);
    }
    // The direction is read when the objects are made, so it has to be set before the next two
    // lines.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    KRPurposeSelectionItem large;
    KRPurposeSelectionCollectionViewItem small;
    // Put back before the checks: the objects keep their right-to-left spaces, which shows that
    // these are fixed at construction, and later tests get the usual direction.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(large.largeTitleBackLeading(), 15);
    EXPECT_EQ(large.largeTitleBackTrailing(), 7);
    const auto& c = small.constraints();
    EXPECT_EQ(QList<double>({c.smallBaseLeading, c.smallIconLeading, c.smallSampleImageLeading, c.smallTitleBackLeading,
                             c.smallTitleBackTrailing}),
              QList<double>({0, 63, 5.5, 15, 7}));
}

TEST(PurposeSelectionCollectionViewItem, theTitlePlateStaysInsideItemsTooLowForItsOwnHeight)
{
    KRPurposeSelectionCollectionViewItem small;
    const QFont font = QApplication::font();
    // Heights around the plate's own 28 and the 4 above and below it; a long title wraps to lines
    // taller than each item.
    for (const int height : {64, 36, 35, 30, 12, 6}) {
        for (const QString& title : {QStringLiteral("Cards"), QString(QStringLiteral("Photo layouts ")).repeated(6)}) {
            const QRect itemRect(0, 0, 240, height);
            // An item 36 high just holds the plate of 28 with 4 above and 4 below, and at 35 the
            // plate has to give way. At 6 the two spaces alone take 8, so plain subtraction would
            // give a height of -2; the checks ask for a plate that stays at 0 or more and inside
            // the item.
            const QRectF plate = small.titlePlateRect(itemRect, title, font);
            SCOPED_TRACE(QStringLiteral("%1 px, %2").arg(height).arg(title).toStdString());
            EXPECT_GE(plate.height(), 0);
            EXPECT_GE(plate.top(), 0);
            EXPECT_LE(plate.bottom(), height);
        }
    }
}

TEST(PurposeSelectionTitleBackView, plateHasSquareTopAndRoundBottomCorners)
{
    // A radius and a colour, then whether the pixels at the top corners, the bottom corners and
    // the middle must be painted.
    struct Case
    {
        double radius;
        QColor color;
        bool topCorners, bottomCorners, middle;
    };
    // Radius 10 leaves the bottom corner pixels empty, radius 0 fills all four, and an invalid
    // colour paints nothing at all.
    const Case cases[]
        = {{10, Qt::red, true, false, true}, {0, Qt::red, true, true, true}, {10, QColor(), false, false, false}};
    for (const Case& c : cases) {
        QImage image(100, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        KRPurposeSelectionTitleBackView plate;
        plate.resize(100, 40);
        plate.setCornerRadius(c.radius);
        plate.setBackgroundColor(c.color);
        // Drawing children only leaves out the window background, which would otherwise fill the
        // corners that have to stay transparent.
        plate.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // The threshold of 200 out of 255 counts a pixel as painted only when it is nearly opaque,
        // so the faint edge of a smoothed curve does not count.
        auto filled = [&](int x, int y) { return qAlpha(image.pixel(x, y)) > 200; };
        SCOPED_TRACE(c.radius);
        EXPECT_EQ(filled(0, 0) && filled(99, 0), c.topCorners);
        EXPECT_EQ(filled(0, 39) && filled(99, 39), c.bottomCorners);
        EXPECT_EQ(filled(50, 20), c.middle);
    }
}

TEST_F(PurposePage, cancelledSheetKeepsTheState)
{
    open();
    navigation().setSelectedCategoryInfo(category("LA_FL"));
    std::optional<bool> result;
    // LA_FL needs the paper sheet first, so the answer comes through the callback only after the
    // sheet closes, and the call itself returns before that.
    page->goNextPagePreviousProcess([&](bool goOn) { result = goOn; });
    QDialog* sheet = openSheet("KRPaperSelectWindow");
    ASSERT_NE(sheet, nullptr);
    click(sheet, "cancelButton");
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_EQ(navigation().selectedCategoryInfo(), category("LA_FL"));
    // Cancel holds back only the step forward; the category and its first design stay chosen.
    EXPECT_EQ(navigation().selectedContentsInfo(), category("LA_FL")->objects().first());

    // A purpose with a design page: no sheet, the design cleared, on at once.
    result.reset();
    navigation().setSelectedCategoryInfo(category("LA_PHOTO"));
    page->goNextPagePreviousProcess([&](bool goOn) { result = goOn; });
    // Checked without a wait: when no sheet is needed the callback runs before the call returns.
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(*result);
    EXPECT_EQ(navigation().selectedContentsInfo(), nullptr);
}

TEST_F(PurposePage, cardPurposeButtonsChooseTheirDesigns)
{
    auto card = std::make_shared<KRCategoryInfo>(QStringLiteral("IC_CARD"));
    // Borrows the two designs of another purpose, as only their order in the list matters here.
    const auto designs = category("IP_PHOTO")->objects();
    ASSERT_EQ(designs.size(), 2);
    card->setObjects(designs);
    navigation().setSelectedCategoryInfo(card);
    open();
    // The numbers are crossed: 0 takes the second design and 1 takes the first.
    page->setIDCardContents(0);
    EXPECT_EQ(navigation().selectedContentsInfo(), designs.at(1));
    page->setIDCardContents(1);
    EXPECT_EQ(navigation().selectedContentsInfo(), designs.at(0));
    // With a single design there is no second one for 0 to take, so it must fall back to the only
    // one instead of reading past the end of the list.
    card->setObjects({designs.at(0)});
    page->setIDCardContents(0);
    EXPECT_EQ(navigation().selectedContentsInfo(), designs.at(0));
}

TEST_F(PurposePage, largeItemsLookTheSameAfterAPrinterSwitch)
{
    open();
    // The same item widgets are used before and after the switch, so picture i in before belongs
    // to item i here.
    const QList<KRPurposeSelectionItem*> items = page->categoryItems();
    QList<QImage> before;
    for (KRPurposeSelectionItem* item : items)
        before.append(item->grab().toImage());
    // The plain printer offers the same three purposes first.
    auto* popup = page->findChild<QComboBox*>("printerPopup");
    popup->setCurrentIndex(popup->findData(CupsFixture::shared().plainQueue()));
    page->printerDidChanged();
    // Without a real switch the pictures would match trivially, so the test stops here if the
    // printer did not change.
    ASSERT_EQ(KRPrinterManager::sharedManager().selectedPrinterInfo()->queueName(), CupsFixture::shared().plainQueue());
    ASSERT_EQ(largeTitles(), QStringList({"LA_SP", "LA_PHOTO", "LA_PRINT"}));
    for (int i = 0; i < items.size(); ++i) {
        // The icon is fitted to its place as when the item was laid out, not drawn at its own size.
        const auto* icon = items.at(i)->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        // The search is for any label directly under the item, and the first one found is taken to
        // be the icon, so the order of the item's labels matters here.
        ASSERT_NE(icon, nullptr);
        EXPECT_LE(icon->pixmap().width(), icon->width());
        EXPECT_LE(icon->pixmap().height(), icon->height());
        EXPECT_EQ(items.at(i)->grab().toImage(), before.at(i)) << largeTitles().at(i).toStdString();
    }
}

TEST_F(PurposePage, switchToAVanishedQueueKeepsThePreviousPrinter)
{
    const QString gone = QStringLiteral("Varnel_Gone");
    const CupsFixture& cups = CupsFixture::shared();
    const QString uri = cups.printerUri(cups.plainQueue());
    // The plain queue's PPD makes the queue whole at once; "-m everywhere" would leave it without
    // its make and model until the server has written the PPD in the background.
    const QString ppd = cups.ppdPath(cups.plainQueue());
    // Makes a real extra queue on the address of the plain one, so that it can be removed while
    // the page still lists it.
    ASSERT_EQ(QProcess::execute("lpadmin", {"-p", gone, "-E", "-v", uri, "-P", ppd, "-D", "Gone printer"}), 0);
    KRPrinterManager& printer = KRPrinterManager::sharedManager();
    // The manager has to read the queues again before the page opens, or the popup would have no
    // entry for the new one.
    printer.updateSelectablePrinterList();
    ASSERT_TRUE(selectPrinter(cups.photoQueue()));
    const QString photoName = printer.selectedPrinterInfo()->displayName().value_or(QString());
    open();
    auto* popup = page->findChild<QComboBox*>("printerPopup");
    const int goneIndex = popup->findData(gone);
    ASSERT_GE(goneIndex, 0);
    // Removed only after the popup was filled, which leaves an entry in it that points to no
    // queue.
    ASSERT_EQ(QProcess::execute("lpadmin", {"-x", gone}), 0);
    popup->setCurrentIndex(goneIndex);
    page->printerDidChanged();
    // The alert comes a moment later, on the main loop.
    EXPECT_TRUE(waitFor([&] { return alertMessages().join("\n").contains(KRLocalizedString("alert_no_printer")); }));
    EXPECT_EQ(printer.selectedPrinterInfo()->queueName(), cups.photoQueue());
    // The popup has to go back as well, or it would name a printer that is not in use. Its entries
    // carry the queue name as data and the display name as text, hence photoName here.
    EXPECT_EQ(popup->currentText(), photoName);
    // The manager is shared with the other tests, so the removed queue is taken out of its list
    // before the next one runs.
    printer.updateSelectablePrinterList();
}

namespace {
// Takes the program's links and records them.
class RecordingProgramLinks : public KRProgramLinkServices
{
public:
    // Answers true only for lumicraft addresses, after recording them. Other schemes are refused
    // and leave the list alone, so its size counts the links taken.
    bool openProgramLink(const QUrl& address) override
    {
        if (address.scheme() != QLatin1String("lumicraft"))
            return false;
        opened.append(address);
        return true;
    }
    QList<QUrl> opened;
};
}  // namespace

TEST_F(PurposePage, theServicePageShowsInTheOneWebPaneAndItsLinksLeaveIt)
{
    auto panes = std::make_shared<FakeWebPaneFactory>();
    auto links = std::make_shared<RecordingProgramLinks>();
    KRWebPaneFactory::install(panes);
    KRProgramLinkServices::install(links);
    // The fakes and this check go in before open(), because the page decides while it opens
    // whether to offer the web area.
    KRNetworkEnvironment::setAvailabilityCheck([] { return true; });
    QList<QUrl> browser;
    KRNetworkUtils::setBrowserOpener([&](const QUrl& url) { browser.append(url); });

    open();
    ASSERT_TRUE(page->isDisplayArtwell());
    EXPECT_EQ(panes->made, 0) << "the web engine starts only when its area is shown";
    page->artwellButtonDidClick();
    // The pane is made some time after the click, so last may still be null at first. Two loads
    // are expected: the blank page, then the service address.
    ASSERT_TRUE(waitFor([&] { return panes->last && panes->last->loaded.size() == 2; }));
    FakeWebPane* pane = panes->last;
    EXPECT_EQ(pane->loaded, (QList<QUrl>{QUrl("about:blank"), *KRNetworkUtils::artwellURL()}));
    EXPECT_TRUE(page->findChild<QWidget*>("displayWebView")->isAncestorOf(pane));

    using Navigation = KRWebPane::Navigation;
    // follow() tells whether the pane itself may go to an address. Clicked links and new windows
    // do not stay in it: web addresses go to the browser, and a file address is dropped, which is
    // why the browser list holds just two entries.
    EXPECT_FALSE(pane->follow(QUrl("https://www.varnel.com/a"), Navigation::LinkClick));
    EXPECT_FALSE(pane->follow(QUrl("file:///etc/passwd"), Navigation::LinkClick));
    EXPECT_FALSE(pane->follow(QUrl("https://www.varnel.com/b"), Navigation::NewWindow));
    EXPECT_EQ(browser, (QList<QUrl>{QUrl("https://www.varnel.com/a"), QUrl("https://www.varnel.com/b")}));
    // A lumicraft address is handed to the program links and must not load in the pane.
    EXPECT_FALSE(pane->follow(QUrl("lumicraft://2/edit?TID=T1&SID=A4"), Navigation::Other));
    EXPECT_EQ(links->opened.size(), 1);
    // Other navigation, neither a click nor a new window, may stay in the pane for web addresses,
    // but a file address is refused here too.
    EXPECT_TRUE(pane->follow(QUrl("https://www.varnel.com/next"), Navigation::Other));
    EXPECT_FALSE(pane->follow(QUrl("file:///etc/passwd"), Navigation::Other));

    // The next page takes the same pane, already loaded.
    page.reset();
    // A widget deletes its children, so the page has to let go of the pane before it is destroyed.
    // Otherwise the pointer would dangle and the next page would need a new pane.
    ASSERT_FALSE(pane->parent());
    open();
    // The second page comes up in the web area by itself, with no click on the button.
    ASSERT_TRUE(waitFor([&] { return page->currentMenuType() == KRPurposeSelectionPageViewController::MenuWeb; }));
    EXPECT_EQ(panes->made, 1);
    EXPECT_TRUE(page->findChild<QWidget*>("displayWebView")->isAncestorOf(pane));
    // Still the two loads of the first page: taking the pane over must not load the service page
    // again.
    EXPECT_EQ(pane->loaded.size(), 2);

    // The opener refers to the local list browser, so it has to be removed before this function
    // ends. The other hooks are cleared with it so that later tests do not meet the fakes.
    KRNetworkUtils::setBrowserOpener({});
    KRNetworkEnvironment::setAvailabilityCheck({});
    KRProgramLinkServices::install(nullptr);
    KRWebPaneFactory::install(nullptr);
}
