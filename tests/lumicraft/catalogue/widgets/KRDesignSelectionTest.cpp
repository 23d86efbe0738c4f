/*
 * Drives the design selection page, and the sheet that hosts it, over a loaded catalogue and
 * checks which designs and sub-categories they offer as designs are chosen, saved, edited and
 * deleted. The purpose to show goes through the shared navigation state, so a test sets that state
 * before it opens a page. The page restores its selection from posted calls and a timer, so the
 * lists are read only after the event loop has settled. A reload after a save or delete shows as a
 * different category record in the navigation; tests therefore keep the old pointer and wait for
 * it to change.
 */
#include "SelectionTestSupport.h"

#include "KRBaseCollectionViewController.h"
#include "KRBasePageViewControllerDelegate.h"
#include "KRCustomTemplateEditorServices.h"
#include "KRCustomTemplateWindowServices.h"
#include "KRDesignSelectionCollectionViewItem.h"
#include "KRDesignSelectionCollectionViewItemSet.h"
#include "KRDesignSelectionPageViewController.h"
#include "KRDesignSelectionWindowController.h"
#include "KRLocalization.h"
#include "KRPath.h"
#include "KRScaleSlider.h"
#include "KRTemplateInfo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTableWidget>
#include <QTimer>

namespace {

// Counts the page's callbacks instead of acting on them, so a request to go forward can be checked
// without any page change taking place.
class CountingDelegate : public KRBasePageViewControllerDelegate
{
public:
    void selectGoNextAction() override { ++goNextCount; }
    void didChangeStatus() override { ++statusCount; }
    int goNextCount = 0;
    int statusCount = 0;
};

using Designs = QList<std::shared_ptr<KRContentsObjectInfo>>;

class DesignPage : public SelectionScreens
{
protected:
    void TearDown() override
    {
        // The page was given the address of delegate, which is declared after it and so would be
        // destroyed first. Releasing the page here, ahead of the base teardown, also lets it go
        // while the shell window it was built on is still up.
        page.reset();
        SelectionScreens::TearDown();
    }
    // Selects the purpose, then builds and shows a page for it. A second call in one test
    // constructs the new page before the assignment destroys the old one, so both exist for a
    // moment; a test that needs the old page gone first resets it itself.
    KRDesignSelectionPageViewController& open(const QString& purpose, quint64 mode = 0)
    {
        navigation().setSelectedCategoryInfo(category(purpose));
        page = std::make_unique<KRDesignSelectionPageViewController>(mode, shell->mainWindow());
        // Set before the view loads, so a status change raised during loading would be counted
        // too; the test of the count therefore checks only a lower bound.
        page->setDelegate(&delegate);
        // With a fixed size and a shown page the grid can lay out its cells, which the tests that
        // aim mouse events at a cell's rectangle rely on.
        page->resize(1000, 640);
        page->show();
        page->loadView();
        settle();
        return *page;
    }
    // Lets the posted restores run: the main-loop turns they are posted for, then the restore delay's
    // timer, which fires before a timer of the same delay started after it.
    static void settle()
    {
        // These turns must come before the timer below: the order of two equal delays helps only
        // if the page has already started its own.
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        bool restored = false;
        QTimer::singleShot(KRDesignSelectionPageViewController::kRestoreDelay, [&restored] { restored = true; });
        waitFor([&restored] { return restored; }, 60000);
    }
    QStringList shownDesigns() const
    {
        // Reads the grid's content in list order. The items must carry design records, because
        // value() gives a null pointer for another type and it is dereferenced at once; the
        // strip's items carry categories and need their own reader. A design without a file name
        // appears as "?" rather than dropping out of the comparison.
        QStringList names;
        for (const auto& item : page->collectionViewController()->content())
            names.append(item->objectInfo.value<std::shared_ptr<KRContentsObjectInfo>>()->fileName().value_or("?"));
        return names;
    }
    QString chosenSubCategory() const
    {
        // An empty result means no sub-category is chosen, while "?" means one is chosen but has
        // no ID.
        const auto chosen = page->selectedSubCategory();
        return chosen ? chosen->categoryId().value_or("?") : QString();
    }
    // The root must have children and the index must be within them; neither is checked here.
    static std::shared_ptr<KRCategoryInfo> child(const QString& root, int index)
    {
        return category(root)->children()->at(index);
    }

    // Saves a custom ID-photo design of that name (file and thumbnail) on the KG paper.
    static bool saveCustomDesign(const QString& name)
    {
        // The design reaches the disk only, so callers load the catalogue afterwards to see it.
        // The name is the stem of both files: "Mine" gives Mine.lcpx and Mine.png, and two designs
        // need two names.
        KRTemplateInfo info;
        info.setVersion(3);
        info.setTemplateId(QStringLiteral("IP_PHOTO_Custom"));
        info.setFileName(name + QStringLiteral(".lcpx"));
        info.setThumbnail(name + QStringLiteral(".png"));
        info.setFunction(KRTemplateFunction::idPhoto);
        auto layout = std::make_shared<KRTemplatePaperSizeObject>();
        layout->setPaperSizeId(QStringLiteral("KG"));
        info.setPaperSizeList(KRRecordList<KRTemplatePaperSizeObject>{layout});
        // A new QImage has uninitialised pixels, so it is filled before it is saved as the
        // thumbnail.
        QImage picture(40, 60, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        return KRContentsManager::sharedManager().saveCustomTemplate(info, "IP_PHOTO", picture);
    }
    // The alerts shown so far with that title (a localisation key).
    QList<KRAlert> alertsTitled(const char* key) const
    {
        // Holds copies in the order shown, so first() is the oldest match since alerts->shown was
        // last cleared.
        QList<KRAlert> titled;
        for (const KRAlert& alert : alerts->shown) {
            if (alert.messageText == KRLocalizedString(QLatin1String(key)))
                titled.append(alert);
        }
        return titled;
    }

    std::unique_ptr<KRDesignSelectionPageViewController> page;
    // One delegate serves all pages a test opens and is not reset, so its counts add up across
    // them.
    CountingDelegate delegate;
};

}  // namespace

// IP_PHOTO gets children only once a custom design is saved. Until then no strip is built: its
// height is 0 and its controller is null, so code that uses the strip has to check that pointer.
TEST_F(DesignPage, purposeWithoutChildrenListsItsDesignsWithoutStrip)
{
    open("IP_PHOTO");
    EXPECT_EQ(page->subCategoryViewHeight(), 0);
    EXPECT_EQ(page->subCategoryCollectionViewController(), nullptr);
    EXPECT_EQ(shownDesigns(), QStringList({"IP_PHOTO_001.lcpx", "IP_PHOTO_002.lcpx"}));
    EXPECT_FALSE(page->nextButtonEnable());
    EXPECT_FALSE(page->addTemplateButtonHidden());
    EXPECT_EQ(page->toolbarItemIdentifiers(), QStringList{"EmptyItem"});

    page->collectionViewController()->selectItemAtIndex(1);
    EXPECT_TRUE(page->nextButtonEnable());
    EXPECT_GE(delegate.statusCount, 1);
    // Compares record pointers, not names: the page hands back the catalogue's own object.
    EXPECT_EQ(page->selectedContentsInfo(), category("IP_PHOTO")->objects().at(1));
    page->collectionViewSelectedItemDidDoubleClicked();
    EXPECT_EQ(delegate.goNextCount, 1);

    page->setViewScale(0.5);
    // Cells scale from the default size, so 100 by 100 at 0.5 means 200 by 200 at scale 1.
    EXPECT_EQ(page->collectionViewController()->collectionViewItemPrototype()->itemSize(), QSize(100, 100));
}

// The page picks a sub-category from the selected design, then the scheme, then the first one with
// a usable design, then index 0. The first three cases expect index 1, so a page that simply took
// index 0 would fail them.
TEST_F(DesignPage, subCategoryRestoreOrder)
{
    // Each case runs over a newly loaded catalogue, so the records are looked up inside it.
    auto single = [] { return child("LA_PHOTO", 0); };
    auto multi = [] { return child("LA_PHOTO", 1); };
    struct Case
    {
        const char* name;
        std::function<void()> prepare;
        QString expected;
    };
    const QList<Case> cases = {
        {"selected design", [&] { navigation().setSelectedContentsInfo(multi()->objects().at(1)); }, "LA_PHOTO_MULTI"},
        {"scheme sub-category", [&] { navigation().setSchemedSubCategoryID(QStringLiteral("LA_PHOTO_MULTI")); },
         "LA_PHOTO_MULTI"},
        {"first enabled",
         [&] {
             // With its designs on a paper that cannot be used, LA_PHOTO_SINGLE at index 0 has
             // nothing enabled and the search moves on to index 1.
             for (const auto& design : single()->objects())
                 design->setPaperSizeIds(QStringList{"ZZ"});
         },
         "LA_PHOTO_MULTI"},
        {"index 0 when none is enabled",
         [&] {
             for (const auto& sub : {single(), multi()})
                 for (const auto& design : sub->objects())
                     design->setPaperSizeIds(QStringList{"ZZ"});
         },
         "LA_PHOTO_SINGLE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ZZ papers are set on the loaded records only, so a fresh load undoes them for the
        // next case.
        ASSERT_TRUE(load());
        // Has to come before prepare. The last case reaches index 0 only if no design or scheme
        // chosen by an earlier case is still in the navigation.
        navigation().refreshSelectionAndCache();
        c.prepare();
        open("LA_PHOTO");
        EXPECT_EQ(page->subCategoryViewHeight(), KRDesignSelectionPageViewController::kSubCategoryViewHeight);
        EXPECT_EQ(chosenSubCategory(), c.expected);
    }
    // The selected design is the very record: its item is selected once its sub-category is shown.
    ASSERT_TRUE(load());
    navigation().refreshSelectionAndCache();
    // Fetched after the load, because the comparison is by pointer and a record of the earlier
    // catalogue would be another object.
    const auto wanted = child("LA_PHOTO", 1)->objects().at(1);
    navigation().setSelectedContentsInfo(wanted);
    open("LA_PHOTO");
    EXPECT_EQ(shownDesigns(), QStringList({"LA_PHOTO_201.lcpx", "LA_PHOTO_202.lcpx", "LA_PHOTO_203.lcpx"}));
    EXPECT_EQ(page->selectedContentsInfo(), wanted);
}

TEST_F(DesignPage, selectModeOneListsOnlyThePaperChosen)
{
    // Moving these to LT leaves LA_PHOTO_SINGLE without an A4 design, so the whole sub-category
    // drops out. LA_PHOTO_MULTI loses only its first design, 201, and keeps 202 and 203.
    child("LA_PHOTO", 0)->objects().at(0)->setPaperSizeIds(QStringList{"LT"});
    child("LA_PHOTO", 0)->objects().at(1)->setPaperSizeIds(QStringList{"LT"});
    child("LA_PHOTO", 1)->objects().at(0)->setPaperSizeIds(QStringList{"LT"});
    // The paper filters the list in window mode, and it has to be in the navigation before the
    // page loads.
    navigation().setSelectedPaperSizeID(QStringLiteral("A4"));
    open("LA_PHOTO", KRDesignSelectionPageViewController::SelectModeWindow);
    ASSERT_EQ(page->subCategories().size(), 1);
    EXPECT_EQ(page->subCategories().first()->categoryId(), "LA_PHOTO_MULTI");
    EXPECT_EQ(shownDesigns(), QStringList({"LA_PHOTO_202.lcpx", "LA_PHOTO_203.lcpx"}));
    EXPECT_FALSE(page->setPageMenuStatus());
}

TEST_F(DesignPage, unusableOrUnreadableDesignsAreAbsent)
{
    const Designs designs = category("IP_PHOTO")->objects();
    // An unusable paper removes the design from the grid altogether; it is not shown as disabled.
    designs.at(0)->setPaperSizeIds(QStringList{"ZZ"});
    open("IP_PHOTO");
    EXPECT_EQ(shownDesigns(), QStringList{"IP_PHOTO_002.lcpx"});
    designs.at(1)->setThumbnail(QStringLiteral("no_such_picture.png"));
    // The page filters the list it is handed anew and at once, so no settling is needed: 001 still
    // fails on its paper and 002 now fails on its picture.
    page->updateDesignSelectViewWithObjects(designs);
    EXPECT_TRUE(shownDesigns().isEmpty());
}

TEST_F(DesignPage, onlyASelectedCustomDesignOffersEditAndDelete)
{
    KRDesignSelectionCollectionViewItemSet builtIn;
    // A new item set counts as custom, so whoever builds one for a built-in design has to clear
    // the flag.
    builtIn.isCustomContents = false;
    KRDesignSelectionCollectionViewItemSet custom;
    EXPECT_TRUE(custom.isCustomContents);
    EXPECT_FALSE(KRDesignSelectionCollectionViewItem::isCustomEditViewShown(builtIn, true));
    EXPECT_FALSE(KRDesignSelectionCollectionViewItem::isCustomEditViewShown(custom, false));
    EXPECT_TRUE(KRDesignSelectionCollectionViewItem::isCustomEditViewShown(custom, true));
    // Button rectangles are derived from the cell's rectangle. The centre of the edit button maps
    // back to that button, while the middle of the cell, (100, 100), belongs to none.
    const QRect cell(0, 0, 200, 200);
    EXPECT_EQ(
        KRDesignSelectionCollectionViewItem::buttonAt(
            cell,
            KRDesignSelectionCollectionViewItem::buttonRect(cell, KRDesignSelectionCollectionViewItem::EditButton).center()),
        KRDesignSelectionCollectionViewItem::EditButton);
    EXPECT_EQ(KRDesignSelectionCollectionViewItem::buttonAt(cell, QPoint(100, 100)),
              KRDesignSelectionCollectionViewItem::NoButton);

    open("IP_PHOTO");
    // The cast to a reference throws if an item is of another type, which fails the test instead
    // of passing over the item.
    for (const auto& item : page->collectionViewController()->content())
        EXPECT_FALSE(dynamic_cast<KRDesignSelectionCollectionViewItemSet&>(*item).isCustomContents);
}

TEST_F(DesignPage, deletingACustomDesignReloadsAndTheStripFallsBack)
{
    ASSERT_TRUE(saveCustomDesign("Mine"));
    ASSERT_TRUE(saveCustomDesign("Other"));
    ASSERT_TRUE(load());
    ASSERT_TRUE(category("IP_PHOTO")->children().has_value());
    const auto customCategory = category("IP_PHOTO")->children()->first();
    // Selecting a custom design beforehand makes the page open on its sub-category with that
    // design selected.
    navigation().setSelectedContentsInfo(customCategory->objects().first());
    open("IP_PHOTO");
    EXPECT_EQ(chosenSubCategory(), "IP_PHOTO_Custom");
    ASSERT_EQ(shownDesigns(), QStringList({"Mine.lcpx", "Other.lcpx"}));
    // The shared pointer keeps the record alive across the reload, so its path can still be asked
    // for after the design has left the catalogue.
    const auto mine = page->selectedContentsInfo();
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(dynamic_cast<KRDesignSelectionCollectionViewItemSet&>(*page->collectionViewController()->content().first())
                    .isCustomContents);

    // The delete button of the selected custom design, answered "cancel", then "delete".
    auto pressDelete = [&] {
        // Calls the item delegate directly for row 0, where "Mine" stands before it is deleted.
        // The return value says that the release was handled, which holds for a cancelled delete
        // as well.
        QAbstractItemDelegate* painter = page->collectionViewController()->collectionViewItemPrototype();
        KRCollectionView* grid = page->collectionViewController()->collectionView();
        QStyleOptionViewItem option;
        option.rect = grid->visualRect(grid->model()->index(0, 0));
        // The buttons exist only on a selected cell. The view would normally fill in this state,
        // but it is bypassed here.
        option.state = QStyle::State_Selected;
        const QPointF at
            = KRDesignSelectionCollectionViewItem::buttonRect(option.rect, KRDesignSelectionCollectionViewItem::DeleteButton)
                  .center();
        QMouseEvent release(QEvent::MouseButtonRelease, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        return painter->editorEvent(&release, grid->model(), option, grid->model()->index(0, 0));
    };
    // Used up in order: the second button cancels the first press, the first button confirms the
    // second one.
    alerts->answers = {{kAlertFirstButtonReturn + 1}, {kAlertFirstButtonReturn}};
    EXPECT_TRUE(pressDelete());
    EXPECT_TRUE(QFile::exists(mine->objectPath()));
    EXPECT_EQ(alerts->shown.size(), 1);
    // Taken before the press, since the reload runs later and replaces this record; with the old
    // pointer in hand its arrival can be seen.
    const auto before = navigation().selectedCategoryInfo();
    EXPECT_TRUE(pressDelete());
    ASSERT_TRUE(waitFor([&] { return navigation().selectedCategoryInfo() != before; }, 60000));
    settle();
    EXPECT_FALSE(QFile::exists(mine->objectPath()));
    EXPECT_EQ(navigation().selectedCategoryInfo(), category("IP_PHOTO"));
    // The navigation still holds the deleted design, yet the page finds no item for it: the
    // sub-category stays and nothing in the grid is selected.
    EXPECT_EQ(navigation().selectedContentsInfo(), mine);
    EXPECT_EQ(chosenSubCategory(), "IP_PHOTO_Custom");
    EXPECT_EQ(shownDesigns(), QStringList{"Other.lcpx"});
    EXPECT_EQ(page->selectedContentsInfo(), nullptr);
    // The purpose itself survived the reload, so the page had no reason to leave for the top page.
    EXPECT_EQ(shell->moveTopPageCount(), 0);

    // Deleting the last custom design takes its sub-category away: the purpose's own designs show.
    page->collectionViewController()->selectItemAtIndex(0);
    const auto other = page->selectedContentsInfo();
    ASSERT_NE(other, nullptr);
    const auto again = navigation().selectedCategoryInfo();
    page->deleteTemplateWithObjectInfo(other);
    ASSERT_TRUE(waitFor([&] { return navigation().selectedCategoryInfo() != again; }, 60000));
    settle();
    EXPECT_FALSE(page->isSelectedCategoryHasChildren());
    EXPECT_EQ(shownDesigns(), QStringList({"IP_PHOTO_001.lcpx", "IP_PHOTO_002.lcpx"}));
}

// A delete the list of custom templates refuses (it no longer reads) says why and keeps the design;
// the design page of the purpose, opened again, names the list that does not read.
TEST_F(DesignPage, aRefusedDeleteIsShownAndAnUnreadListIsNamedWhenThePageOpens)
{
    ASSERT_TRUE(saveCustomDesign("Mine"));
    ASSERT_TRUE(load());
    navigation().setSelectedContentsInfo(category("IP_PHOTO")->children()->first()->objects().first());
    open("IP_PHOTO");
    const auto mine = page->selectedContentsInfo();
    ASSERT_NE(mine, nullptr);
    // No alert may be up yet, so that the one awaited below can only come from the delete.
    EXPECT_TRUE(alerts->shown.isEmpty()) << alertMessages().join("\n").toStdString();

    const QString list = KRPath::customTemplatesPath() + "/_info.json";
    QFile damaged(list);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The array and the object are left open, so this cannot be parsed as JSON. The close that
    // follows flushes it to disk before the delete reads the list.
    damaged.write("{\"version\": 3, \"categories\": [");
    damaged.close();
    page->deleteTemplateWithObjectInfo(mine);
    // The refusal is reported from the event loop after the call has returned, so it has to be
    // waited for.
    ASSERT_TRUE(waitFor([&] { return !alertsTitled("alert_delete_template_failed").isEmpty(); }));
    EXPECT_TRUE(alertsTitled("alert_delete_template_failed").first().informativeText.contains(list));
    EXPECT_TRUE(QFile::exists(mine->objectPath()));

    page.reset();
    // Clears the delete alert, so the count of one at the end proves the unread notice is shown
    // once and alone.
    alerts->shown.clear();
    ASSERT_TRUE(load());
    open("IP_PHOTO");
    ASSERT_TRUE(waitFor([&] { return !alertsTitled("alert_custom_template_list_unread").isEmpty(); }));
    EXPECT_TRUE(alertsTitled("alert_custom_template_list_unread").first().informativeText.contains(list));
    EXPECT_EQ(alerts->shown.size(), 1);
}

// The list of custom templates the page found unread, once mended, is read again when the page opens
// next: its designs show, without a new start and without the unread notice.
TEST_F(DesignPage, aListMendedAfterThePageFoundItUnreadShowsItsDesignsWhenThePageOpensAgain)
{
    ASSERT_TRUE(saveCustomDesign("Mine"));
    const QString list = KRPath::customTemplatesPath() + "/_info.json";
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Keeps the whole list, so that exactly these bytes can be put back later.
    const QByteArray saved = file.readAll();
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Half of a JSON object lacks its closing brace, so the list does not parse although the
    // design's own files are intact.
    file.write(saved.left(saved.size() / 2));
    file.close();
    ASSERT_TRUE(load());
    open("IP_PHOTO");
    ASSERT_TRUE(waitFor([&] { return !alertsTitled("alert_custom_template_list_unread").isEmpty(); }));
    // Without its list the custom design gives no sub-category, and the purpose looks as if none
    // had been saved.
    EXPECT_FALSE(page->isSelectedCategoryHasChildren());

    page.reset();
    alerts->shown.clear();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(saved);
    file.close();
    // There is no load() before this: opening the page must itself bring the mended list back. It
    // does so after open returns, hence the wait for the children.
    open("IP_PHOTO");
    ASSERT_TRUE(waitFor([&] { return page->isSelectedCategoryHasChildren(); }, 60000));
    settle();
    EXPECT_NE(category("IP_PHOTO")->objectWithFileName("Mine.lcpx"), nullptr);
    EXPECT_TRUE(alerts->shown.isEmpty()) << alertMessages().join("\n").toStdString();
    EXPECT_TRUE(KRContentsManager::sharedManager().unreadCustomTemplateList().isEmpty());
}

// The custom template sheet open on the main window, once it is up.
QDialog* customTemplateSheet(QWidget* mainWindow)
{
    // Stays null if no sheet appears in time, so callers check the result before using it.
    QDialog* found = nullptr;
    waitFor([&] {
        for (QDialog* dialog : mainWindow->findChildren<QDialog*>()) {
            // The sheet is known by its add-frame button. Hidden dialogs are passed over, so a
            // closed sheet that still hangs on the main window is not taken for the new one.
            if (dialog->isVisible() && dialog->findChild<QAbstractButton*>("addFrameButton"))
                found = dialog;
        }
        return found != nullptr;
    });
    return found;
}

TEST_F(DesignPage, customTemplatesAreSavedEditedAndDeletedBesideTheBuiltInDesigns)
{
    // The page's add and edit actions reach the editor sheet through these services. They are
    // installed through a static call and so outlast the page.
    KRCustomTemplateEditorServices::install(std::make_shared<KRCustomTemplateWindowServices>());
    const QStringList builtIn{"IP_PHOTO_001.lcpx", "IP_PHOTO_002.lcpx"};
    open("IP_PHOTO");
    ASSERT_EQ(shownDesigns(), builtIn);

    // New design: one frame, saved.
    const auto before = navigation().selectedCategoryInfo();
    page->buttonbarActionWithType(KRButtonbarAction::addTemplate, nullptr);
    QDialog* sheet = customTemplateSheet(shell->mainWindow());
    ASSERT_NE(sheet, nullptr);
    sheet->findChild<QAbstractButton*>("addFrameButton")->click();
    sheet->findChild<QAbstractButton*>("saveButton")->click();
    ASSERT_TRUE(waitFor([&] { return navigation().selectedCategoryInfo() != before; }, 60000));
    settle();
    // Reads the IDs in the strip from left to right. It may be called only while a strip exists,
    // which is asserted before its first use.
    const auto strip = [&] {
        QStringList ids;
        for (const auto& item : page->subCategoryCollectionViewController()->content())
            ids.append(item->objectInfo.value<std::shared_ptr<KRCategoryInfo>>()->categoryId().value_or("?"));
        return ids;
    };
    ASSERT_NE(page->subCategoryCollectionViewController(), nullptr);
    // Once there is a custom design, the purpose's built-in designs move behind a second entry
    // that carries the purpose's own ID.
    EXPECT_EQ(strip(), QStringList({"IP_PHOTO_Custom", "IP_PHOTO"}));
    EXPECT_EQ(chosenSubCategory(), "IP_PHOTO_Custom");
    ASSERT_EQ(shownDesigns().size(), 1);
    // The editor chose this file name, so the test reads it from the grid instead of expecting a
    // fixed one.
    const QString mine = shownDesigns().first();
    page->subCategoryCollectionViewController()->selectItemAtIndex(1);
    settle();
    EXPECT_EQ(shownDesigns(), builtIn);

    // After a restart the page offers both again.
    ASSERT_TRUE(load());
    // With no design selected, the page has to find the custom sub-category through its own
    // fallback order.
    navigation().setSelectedContentsInfo(nullptr);
    open("IP_PHOTO");
    ASSERT_NE(page->subCategoryCollectionViewController(), nullptr);
    EXPECT_EQ(strip(), QStringList({"IP_PHOTO_Custom", "IP_PHOTO"}));
    EXPECT_EQ(shownDesigns(), QStringList{mine});
    page->subCategoryCollectionViewController()->selectItemAtIndex(1);
    settle();
    EXPECT_EQ(shownDesigns(), builtIn);
    page->subCategoryCollectionViewController()->selectItemAtIndex(0);
    settle();
    ASSERT_EQ(shownDesigns(), QStringList{mine});
    page->collectionViewController()->selectItemAtIndex(0);

    // The user's click on a button of the selected custom design.
    const auto click = [&](KRDesignSelectionCollectionViewItem::Button button) {
        KRCollectionView* grid = page->collectionViewController()->collectionView();
        const QRect cell = grid->visualRect(grid->model()->index(0, 0));
        const QPointF at = KRDesignSelectionCollectionViewItem::buttonRect(cell, button).center();
        // Goes through the viewport, so the view finds the cell and its selection state itself;
        // row 0 must therefore be selected first. The left button counts as held during the press
        // and no longer during the release.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(grid->viewport(), &event);
        }
    };
    const QString path = KRPath::customTemplatesPath() + "/IP_PHOTO_Custom/" + mine;
    // The starting point for the edit: one frame now, and one more added in the sheet makes two in
    // the same file.
    ASSERT_EQ(KRTemplateInfo::initWithTemplatePath(path)->paperSizeList()->first()->hasImageFramesCount(), 1);
    click(KRDesignSelectionCollectionViewItem::EditButton);
    sheet = customTemplateSheet(shell->mainWindow());
    ASSERT_NE(sheet, nullptr) << "the pencil opens the sheet";
    const auto edited = navigation().selectedCategoryInfo();
    sheet->findChild<QAbstractButton*>("addFrameButton")->click();
    sheet->findChild<QAbstractButton*>("saveButton")->click();
    ASSERT_TRUE(waitFor([&] { return navigation().selectedCategoryInfo() != edited; }, 60000));
    settle();
    EXPECT_EQ(KRTemplateInfo::initWithTemplatePath(path)->paperSizeList()->first()->hasImageFramesCount(), 2)
        << "saved over the same template";
    // A single file in the folder shows that the edit replaced the template and did not add a
    // copy.
    EXPECT_EQ(QDir(KRPath::customTemplatesPath() + "/IP_PHOTO_Custom").entryList(QDir::Files), QStringList{mine});

    // X asks, then deletes; the purpose's own designs remain.
    ASSERT_EQ(chosenSubCategory(), "IP_PHOTO_Custom");
    // The edit reloaded the page, so the design is selected again to bring its buttons up.
    page->collectionViewController()->selectItemAtIndex(0);
    alerts->answers = {{kAlertFirstButtonReturn}};
    // Counted from here because earlier steps may have left alerts in the list.
    const auto shown = alerts->shown.size();
    const auto deleting = navigation().selectedCategoryInfo();
    click(KRDesignSelectionCollectionViewItem::DeleteButton);
    EXPECT_EQ(alerts->shown.size(), shown + 1) << "the X asks first";
    ASSERT_TRUE(waitFor([&] { return navigation().selectedCategoryInfo() != deleting; }, 60000));
    settle();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(page->isSelectedCategoryHasChildren());
    EXPECT_EQ(shownDesigns(), builtIn);
    // Takes the services out again so that they do not carry over into later tests.
    KRCustomTemplateEditorServices::install(nullptr);
}

TEST_F(DesignPage, vanishedPurposeReturnsToTheTopPage)
{
    open("IP_PHOTO");
    // No such category is in the catalogue, so the reload cannot find the purpose again and the
    // page sends the shell to the top page.
    navigation().setSelectedCategoryInfo(std::make_shared<KRCategoryInfo>(QStringLiteral("GONE")));
    page->reloadCustomTemplate(std::nullopt);
    ASSERT_TRUE(waitFor([&] { return shell->moveTopPageCount() == 1; }, 60000));
}

TEST_F(DesignPage, designNotOnDiskRefusesToGoForward)
{
    open("IP_PHOTO");
    const auto design = category("IP_PHOTO")->objects().at(0);
    page->collectionViewController()->selectItemAtIndex(0);
    // Renamed after the selection: the page holds this same record, so the missing file is noticed
    // only on the way forward.
    design->setFileName(QStringLiteral("not_downloaded.lcpx"));
    ASSERT_FALSE(design->isDownloaded());
    // Empty until the callback runs, which keeps "not answered yet" apart from a refusal.
    std::optional<bool> result;
    page->goNextPagePreviousProcess([&](bool goOn) { result = goOn; });
    QDialog* sheet = openSheet("KRPaperSelectWindow");
    ASSERT_NE(sheet, nullptr);
    // The design is already in the navigation while the paper sheet is still waiting for an
    // answer.
    EXPECT_EQ(navigation().selectedContentsInfo(), design);
    sheet->findChild<QTableWidget*>("paperSizeTableView")->selectRow(0);
    click(sheet, "firstSelectButton");
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    // Choosing a paper is not enough: the sheet closes with a choice, and the page still answers
    // no because the design's file is missing.
    EXPECT_FALSE(*result);
    EXPECT_EQ(presenter->loadingCount, 0);
}

TEST_F(DesignPage, designWindowFollowsTheSelectionAndZoomsWithinItsSlider)
{
    navigation().setSelectedCategoryInfo(category("IP_PHOTO"));
    // The sheet hosts the page in window mode, which lists only designs for the chosen paper.
    navigation().setSelectedPaperSizeID(QStringLiteral("KG"));
    KRDesignSelectionWindowController window;
    std::optional<bool> chosen;
    std::shared_ptr<KRContentsObjectInfo> design;
    window.showDesignSelection([&](bool ok, const std::shared_ptr<KRContentsObjectInfo>& picked) {
        chosen = ok;
        design = picked;
    });
    QDialog* sheet = openSheet("KRDesignSelectionWindowController");
    ASSERT_NE(sheet, nullptr);
    auto* ok = sheet->findChild<QPushButton*>("okButton");
    KRDesignSelectionPageViewController* hosted = window.designSelectionPageController();
    EXPECT_EQ(hosted->selectMode(), KRDesignSelectionPageViewController::SelectModeWindow);
    EXPECT_FALSE(ok->isEnabled());
    hosted->collectionViewController()->selectItemAtIndex(1);
    EXPECT_TRUE(ok->isEnabled());
    // The OK button must follow a change of selection, not just the first one; the design picked
    // last, at index 0, is the one handed over below.
    hosted->collectionViewController()->deselectAll();
    hosted->collectionViewController()->selectItemAtIndex(0);
    EXPECT_TRUE(ok->isEnabled());

    // A double click keeps the sheet open.
    hosted->collectionViewSelectedItemDidDoubleClicked();
    // Gives a close that was merely posted the time to run before the sheet is checked.
    settle();
    EXPECT_TRUE(sheet->isVisible());

    // A pinch past the minimum stops there; the cells follow the slider.
    auto* slider = sheet->findChild<KRScaleSlider*>("scaleSlider");
    // A two-finger zoom by -5.0, far below what the slider allows, so the scale has to be held at
    // the minimum.
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, QPointF(10, 10),
                              QPointF(10, 10), QPointF(10, 10), -5.0, QPointF());
    QApplication::sendEvent(hosted, &pinch);
    EXPECT_DOUBLE_EQ(hosted->viewScale(), slider->minScale());
    EXPECT_EQ(hosted->collectionViewController()->collectionViewItemPrototype()->itemSize(),
              (hosted->defaultItemSize() * slider->minScale()).toSize());
    // The amount is added to the scale, not multiplied with it: from the minimum it gives the
    // minimum plus 0.25.
    window.pageMagnify(0.25);
    EXPECT_DOUBLE_EQ(hosted->viewScale(), slider->minScale() + 0.25);

    click(sheet, "okButton");
    ASSERT_TRUE(waitFor([&] { return chosen.has_value(); }));
    EXPECT_TRUE(*chosen);
    EXPECT_EQ(design, category("IP_PHOTO")->objects().at(0));
    // Confirming both hands the design to the callback and stores it in the navigation.
    EXPECT_EQ(navigation().selectedContentsInfo(), design);
}
