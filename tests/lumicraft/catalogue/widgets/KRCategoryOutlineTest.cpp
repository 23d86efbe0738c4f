/*
 * Tests which row the category outline selects, and what it reports to its delegate and when, on
 * loading, on reloading and on a user's choice. root() and items() build the categories, and the
 * recording delegate keeps each report as text. Since some reports come late, tests look before
 * and after settle() to tell late ones from immediate ones.
 */
#include "KRCategoryInfo.h"
#include "KRCategoryOutlineViewController.h"
#include "KRFolderOutlineView.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

namespace {

class RecordingOutlineDelegate : public KRFolderOutlineViewControllerDelegate
{
public:
    // Writes the kind and the category id, as in "2 A". An item that holds no category gives a
    // null pointer and is written as "none"; a category without an id is written as "?".
    void outlineViewDidSelectChange(quint64 kind, const QVariant& item) override
    {
        const auto category = item.value<std::shared_ptr<KRCategoryInfo>>();
        reports.append(QStringLiteral("%1 %2").arg(kind).arg(category ? category->categoryId().value_or("?") : "none"));
    }
    QStringList reports;
};

std::shared_ptr<KRCategoryInfo> root(const QString& id, const QStringList& children = {})
{
    auto category = std::make_shared<KRCategoryInfo>(id);
    category->setName(id);
    QList<std::shared_ptr<KRCategoryInfo>> list;
    for (const QString& child : children)
        list.append(root(child));
    // setChildren() is left out for a category without children, so it is never given an empty
    // list.
    if (!list.isEmpty())
        category->setChildren(list);
    return category;
}

// The variants share the categories and do not copy them, so a test can compare selectedCategory()
// with its own pointer.
QList<QVariant> items(const QList<std::shared_ptr<KRCategoryInfo>>& categories)
{
    QList<QVariant> list;
    for (const auto& category : categories)
        list.append(QVariant::fromValue(category));
    return list;
}

// The condition never holds, so the wait runs to its limit. That gives late reports time to
// arrive, and shows their absence where none may come.
void settle()
{
    waitFor([] { return false; }, 250);
}

}  // namespace

TEST(KRCategoryOutlineViewController, startWithoutItemsReportsNothing)
{
    KRCategoryOutlineViewController outline;
    RecordingOutlineDelegate delegate;
    outline.setDelegate(&delegate);
    outline.loadView();
    settle();
    EXPECT_TRUE(delegate.reports.isEmpty());
    EXPECT_EQ(outline.selectedRow(), -1);
}

TEST(KRCategoryOutlineViewController, startSelectsTheFirstRowAndReportsItLater)
{
    KRCategoryOutlineViewController outline;
    RecordingOutlineDelegate delegate;
    outline.setDelegate(&delegate);
    outline.setOutlineItems(items({root("A"), root("B", {"B1"})}));
    outline.loadView();
    EXPECT_EQ(outline.selectedRow(), 0);
    // The row is selected already, but its report must not have come from within loadView().
    EXPECT_TRUE(delegate.reports.isEmpty());
    settle();
    EXPECT_EQ(delegate.reports, QStringList{"2 A"});
}

TEST(KRCategoryOutlineViewController, reloadKeepsARememberedSubCategory)
{
    KRCategoryOutlineViewController outline;
    RecordingOutlineDelegate delegate;
    outline.setDelegate(&delegate);
    const auto b = root("B", {"B1", "B2"});
    outline.setOutlineItems(items({root("A"), b}));
    outline.loadView();
    settle();
    delegate.reports.clear();

    // Remembers B2 without selecting a row; the reload has to find it.
    outline.setSelectedCategory(b->children()->at(1));
    outline.reload(true);
    // Selection changes while reloading are reported but leave the remembered category.
    EXPECT_TRUE(outline.isReloading());
    EXPECT_EQ(outline.selectedCategory(), b->children()->at(1));
    EXPECT_TRUE(outline.folderOutlineView()->isExpanded(outline.indexOfRow(1)));
    // With B expanded the rows are A 0, B 1, B1 2 and B2 3.
    EXPECT_EQ(outline.selectedRow(), 3);
    EXPECT_TRUE(delegate.reports.contains("2 B2"));
    settle();
    EXPECT_FALSE(outline.isReloading());
    // Just the last report is fixed, since a reload may report other selections on its way.
    EXPECT_EQ(delegate.reports.last(), "2 B2");

    // A user's choice replaces the remembered category and is reported at once.
    delegate.reports.clear();
    // No settle() follows, which is how the test tells an immediate report from a late one.
    outline.selectRowIndex(0);
    EXPECT_EQ(delegate.reports, QStringList{"2 A"});
    EXPECT_EQ(outline.selectedCategory()->categoryId(), "A");

    outline.reload(false);
    EXPECT_EQ(outline.selectedRow(), 0);
    settle();
    EXPECT_EQ(delegate.reports.last(), "2 A");
}
