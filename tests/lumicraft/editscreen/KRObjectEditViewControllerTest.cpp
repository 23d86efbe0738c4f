/*
 * Exercises the column that hosts one inspector at a time, together with its tab strip and scroll
 * arrows. Setting a type swaps the inspector at once, but the first tab is selected and the old
 * inspector deleted only on a later turn of the event loop, so the tests call runMainQueue between
 * acting and checking. Stamp tabs come from category folders written by the test, which is how the
 * number of tabs is controlled. The scroll and title tests measure real geometry and pixels, so
 * the host is shown at a set size.
 */
#include "KRObjectEditViewController.h"

#include "EditScreenTestSupport.h"
#include "KRBaseCollectionViewController.h"
#include "KRStampSelectionViewController.h"
#include "KRStandardEditViewController.h"

#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

namespace {

class KRObjectEditViewControllerTest : public EditScreenTest
{
protected:
    void SetUp() override
    {
        EditScreenTest::SetUp();
        host.setDelegate(&delegate);
        // Narrow enough that the nine tabs of the scrolling test don't fit; the test of two
        // fitting tabs widens it.
        host.resize(210, 500);
        host.show();
    }

    // The strip's own scroll bar, so positions set and read through it are in pixels.
    QScrollBar* stripBar() const { return host.tabCollection()->collectionView()->horizontalScrollBar(); }

    KRObjectEditViewController host;
};

}  // namespace

TEST_F(KRObjectEditViewControllerTest, theSameTypeAgainGivesAFreshInspector)
{
    host.setEditViewType(KRInspectorType::standardEdit);
    // A QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching freed memory.
    QPointer<KRObjectEditViewBaseController> first = host.inspector();
    ASSERT_TRUE(first);
    host.setEditViewType(KRInspectorType::standardEdit);
    EXPECT_NE(host.inspector(), first.data());
    EXPECT_NE(dynamic_cast<KRStandardEditViewController*>(host.inspector()), nullptr);
    EXPECT_EQ(host.editViewType(), KRInspectorType::standardEdit);
    // The inspector asks the page through the host.
    EXPECT_EQ(host.inspector()->delegate(), static_cast<KRObjectEditViewBaseDelegate*>(&host));
    // The replaced inspector goes only when the queue runs, so code still running inside it during
    // the swap isn't left without its object.
    runMainQueue();
    EXPECT_TRUE(first.isNull());
}

TEST_F(KRObjectEditViewControllerTest, typesOutsideTheTableShowNoInspector)
{
    for (int type : {11, 0, -1, 1000}) {
        // Each round starts from a real inspector, so an unknown type has to remove something. The
        // type must then read back as none, not as the number passed in.
        host.setEditViewType(KRInspectorType::layoutEdit);
        ASSERT_NE(host.inspector(), nullptr);
        host.setEditViewType(KRInspectorType(type));
        EXPECT_EQ(host.inspector(), nullptr) << type;
        EXPECT_EQ(host.editViewType(), KRInspectorType::none) << type;
        EXPECT_EQ(host.tabCollection()->content().size(), 0) << type;
    }
}

TEST_F(KRObjectEditViewControllerTest, theFirstTabReachesTheInspectorOneTurnLater)
{
    addCategory(stampFolder(), QStringLiteral("animals"), 3);
    host.setEditViewType(KRInspectorType::stampSelection);
    auto* stamps = dynamic_cast<KRStampSelectionViewController*>(host.inspector());
    ASSERT_NE(stamps, nullptr);
    // The tabs may be there already, but none is selected and no stamps are loaded yet; the next
    // turn selects tab 0, and that loads the three images of "animals".
    EXPECT_TRUE(host.tabCollection()->selectionIndexes().isEmpty());
    EXPECT_EQ(stamps->itemList()->content().size(), 0);

    runMainQueue();
    EXPECT_EQ(host.tabCollection()->selectionIndexes(), QList<int>{0});
    EXPECT_EQ(stamps->itemList()->content().size(), 3);
}

TEST_F(KRObjectEditViewControllerTest, theArrowsScrollTheStripOneTabAtATimeWithinItsEnds)
{
    for (int i = 0; i < 8; ++i)
        addCategory(stampFolder(), QStringLiteral("category%1").arg(i), 1);
    host.setEditViewType(KRInspectorType::stampSelection);
    runMainQueue();
    EXPECT_EQ(host.tabSelectLeftButton()->width(), KRObjectEditViewController::tabArrowWidth);
    const int viewport = host.tabCollection()->collectionView()->viewport()->width();
    // A scroll bar's maximum is the content's width less the visible width, so adding the viewport
    // gives back the width of all tabs.
    const int document = stripBar()->maximum() + viewport;
    const int tab = host.tabCollection()->collectionView()->gridSize().width();
    ASSERT_GE(tab, KRObjectEditViewController::tabItemWidth);
    // Eight categories make nine tabs, as the strip has one more that doesn't come from these
    // folders.
    ASSERT_EQ(document, 9 * tab);

    // From 30 a step left has to end at 0, not below it, and the left arrow goes off there.
    stripBar()->setValue(30);
    host.categoryHorizontalScroll(true);
    EXPECT_EQ(stripBar()->value(), 0);
    EXPECT_FALSE(host.tabSelectLeftButton()->isEnabled());
    EXPECT_TRUE(host.tabSelectRightButton()->isEnabled());

    // From 0 a step right moves by exactly one tab, which turns the left arrow on again.
    host.categoryHorizontalScroll(false);
    EXPECT_EQ(stripBar()->value(), tab);
    EXPECT_TRUE(host.tabSelectLeftButton()->isEnabled());
    // Ten more steps are more than nine tabs can use, so the extra ones must stop at the maximum.
    for (int i = 0; i < 10; ++i)
        host.categoryHorizontalScroll(false);
    // The last tab ends flush with the strip's right edge.
    EXPECT_EQ(stripBar()->value(), document - viewport);
    EXPECT_FALSE(host.tabSelectRightButton()->isEnabled());
    EXPECT_TRUE(host.tabSelectLeftButton()->isEnabled());
}

TEST_F(KRObjectEditViewControllerTest, bothArrowsAreOffWhenEveryTabFits)
{
    // Colour and own images only: two tabs in a strip with room for both.
    host.resize(300, 500);
    host.setEditViewType(KRInspectorType::backgroundSelection);
    runMainQueue();
    EXPECT_EQ(host.tabCollection()->content().size(), 2);
    // With nothing to scroll, the strip is at its start and its end at once, so the rule for each
    // arrow turns it off.
    EXPECT_FALSE(host.tabSelectLeftButton()->isEnabled());
    EXPECT_FALSE(host.tabSelectRightButton()->isEnabled());
}

TEST_F(KRObjectEditViewControllerTest, theStripIsTallerOnlyForScrollingTabsWithAVisibleScrollBar)
{
    // Transient scroll bars are drawn over the content and need no room of their own. Asking the
    // running style lets the same test hold on platforms of either kind.
    const bool transient
        = host.style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, host.tabCollection()->collectionView()) != 0;
    host.setEditViewType(KRInspectorType::standardEdit);
    EXPECT_EQ(host.tabSelectHeight(), KRObjectEditViewController::tabItemHeight);
    EXPECT_EQ(host.tabSelectLeftButton()->width(), 0);
    host.setEditViewType(KRInspectorType::stampSelection);
    EXPECT_EQ(host.tabSelectHeight(),
              transient ? KRObjectEditViewController::tabItemHeight : KRObjectEditViewController::tabStripHeightWithScrollBar);
}

TEST_F(KRObjectEditViewControllerTest, aTabTitleLongerThanItsTabStaysOnOneLine)
{
    host.setEditViewType(KRInspectorType::backgroundSelection);
    runMainQueue();
    auto entry = std::make_shared<KRBaseCollectionViewItemSet>();
    entry->title = QStringLiteral("Seasonal greeting backgrounds");
    host.tabCollection()->updateContent({entry});
    runMainQueue();
    KRCollectionView* strip = host.tabCollection()->collectionView();
    const QRect tab = strip->visualRect(strip->model()->index(0, 0));
    const QImage picture = strip->viewport()->grab(tab).toImage();
    // The rows with ink of the title (the outline and the bottom bar are lighter, or left out).
    int top = picture.height();
    // The start values mean "no ink found": if no pixel is dark enough, bottom stays below top and
    // the assertion after the loops fails instead of measuring nothing.
    int bottom = -1;
    for (int y = 2; y < picture.height() - 3; ++y) {
        for (int x = 2; x < picture.width() - 2; ++x) {
            // Grey runs from 0 for black to 255 for white; only pixels darker than 200 count as
            // title.
            if (qGray(picture.pixel(x, y)) < 200) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(bottom, top) << "no title drawn";
    QFont titleFont = strip->font();
    titleFont.setPointSizeF(11);
    // Both rows are included, so ink from row 10 to row 21 is 12 rows high. A title wrapped onto a
    // second line would stretch this beyond the height of one line.
    EXPECT_LE(bottom - top + 1, QFontMetrics(titleFont).height());
}

TEST_F(KRObjectEditViewControllerTest, closingEmptiesTheColumnBeforeTellingThePage)
{
    host.setEditViewType(KRInspectorType::layoutEdit);
    bool emptyWhenTold = false;
    // Records the state at the very moment the page is told. Looking only after the click couldn't
    // show which came first, the emptying or the call.
    delegate.onClose = [&] { emptyWhenTold = host.inspector() == nullptr && host.editViewType() == KRInspectorType::none; };
    host.closeButton()->click();
    EXPECT_EQ(delegate.calls, QStringList{QStringLiteral("close")});
    EXPECT_TRUE(emptyWhenTold);
}

TEST_F(KRObjectEditViewControllerTest, aStampWithoutALoadableImageIsLeftOut)
{
    addCategory(stampFolder(), QStringLiteral("flowers"), 2);
    QFile broken(stampFolder() + QStringLiteral("/flowers/broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not an image");
    // Closing writes the buffered text to disk before the inspector reads the folder.
    broken.close();
    host.setEditViewType(KRInspectorType::stampSelection);
    runMainQueue();
    auto* stamps = dynamic_cast<KRStampSelectionViewController*>(host.inspector());
    ASSERT_NE(stamps, nullptr);
    // The folder holds three files ending in .png, but only the two that load as images may become
    // items.
    EXPECT_EQ(stamps->itemList()->content().size(), 2);
}
