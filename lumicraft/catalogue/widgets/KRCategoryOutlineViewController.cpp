#include "KRCategoryOutlineViewController.h"

#include "KRCategoryInfo.h"
#include "KRFolderOutlineView.h"

#include <QPixmap>
#include <QTimer>

namespace {
// Delay of the deferred reports, milliseconds.
constexpr int kNotifyDelay = 100;

std::shared_ptr<KRCategoryInfo> categoryOf(const QVariant& item)
{
    return item.value<std::shared_ptr<KRCategoryInfo>>();
}
}  // namespace

std::shared_ptr<KRCategoryInfo> KRCategoryOutlineViewController::selectedCategory() const
{
    const std::lock_guard lock(mSelectedCategoryLock);
    return mSelectedCategory;
}

void KRCategoryOutlineViewController::setSelectedCategory(const std::shared_ptr<KRCategoryInfo>& category)
{
    const std::lock_guard lock(mSelectedCategoryLock);
    mSelectedCategory = category;
}

QList<QVariant> KRCategoryOutlineViewController::outlineChildren(const QVariant& item) const
{
    if (!item.isValid())
        return outlineItems();
    QList<QVariant> children;
    if (const auto category = categoryOf(item)) {
        for (const auto& child : category->children().value_or(QList<std::shared_ptr<KRCategoryInfo>>()))
            children.append(QVariant::fromValue(child));
    }
    return children;
}

QString KRCategoryOutlineViewController::outlineName(const QVariant& item) const
{
    const auto category = categoryOf(item);
    return category ? category->name().value_or(QString()) : QStringLiteral("/");
}

QIcon KRCategoryOutlineViewController::outlineImage(const QVariant& item) const
{
    const auto category = categoryOf(item);
    return category ? QIcon(QPixmap::fromImage(category->icon())) : QIcon();
}

void KRCategoryOutlineViewController::notify(const std::shared_ptr<KRCategoryInfo>& item)
{
    if (delegate())
        delegate()->outlineViewDidSelectChange(kOutlineKindCategory, QVariant::fromValue(item));
}

void KRCategoryOutlineViewController::notifyLater(const std::shared_ptr<KRCategoryInfo>& item, bool endReloading)
{
    QTimer::singleShot(kNotifyDelay, this, [this, item, endReloading] {
        notify(item);
        if (endReloading)
            mIsReloading = false;
    });
}

void KRCategoryOutlineViewController::initializeRootNode()
{
    initializeOutlineItem();
    mIsReloading = false;
    reloadData();
    selectRowIndex(0);
    if (!outlineItems().isEmpty())
        notifyLater(categoryOf(outlineItems().first()), false);
}

void KRCategoryOutlineViewController::reload(bool keepSelection)
{
    mIsReloading = true;
    initializeOutlineItem();
    reloadData();
    std::shared_ptr<KRCategoryInfo> chosen;
    if (keepSelection) {
        chosen = reselectCategory();
    } else {
        chosen = outlineItems().isEmpty() ? nullptr : categoryOf(outlineItems().first());
        selectRowIndex(0);
    }
    setSelectedCategory(chosen);
    notifyLater(chosen, true);
}

std::shared_ptr<KRCategoryInfo> KRCategoryOutlineViewController::reselectCategory()
{
    const auto remembered = selectedCategory();
    const std::optional<QString> wanted = remembered ? remembered->categoryId() : std::nullopt;
    std::shared_ptr<KRCategoryInfo> match;
    int position = 0;
    std::optional<QString> childId;
    const QList<QVariant>& items = outlineItems();
    for (int i = 0; i < items.size() && !match; ++i) {
        const auto category = categoryOf(items.at(i));
        if (!category)
            continue;
        if (wanted && category->categoryId() == wanted) {
            match = category;
            position = i;
            break;
        }
        for (const auto& child : category->children().value_or(QList<std::shared_ptr<KRCategoryInfo>>())) {
            if (wanted && child->categoryId() == wanted) {
                match = child;
                position = i;
                childId = wanted;
                break;
            }
        }
    }
    const QModelIndex row = indexOfRow(match ? position : 0);
    if (row.isValid()) {
        folderOutlineView()->selectionModel()->select(
            row, childId ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
    }
    if (childId)
        selectChildWithCategoryID(*childId);
    return match;
}

void KRCategoryOutlineViewController::selectChildWithCategoryID(const QString& categoryId)
{
    const int row = selectedRow();
    const QModelIndex parent = indexOfRow(row);
    if (!parent.isValid())
        return;
    folderOutlineView()->expand(parent);
    const auto category = categoryOf(itemAtRow(row));
    if (!category)
        return;
    const auto children = category->children().value_or(QList<std::shared_ptr<KRCategoryInfo>>());
    int last = -1;
    for (int i = 0; i < children.size(); ++i) {
        if (children.at(i)->categoryId() == categoryId)
            last = i;
    }
    if (last < 0)
        return;
    selectRowIndex(row + 1 + last);
    notifyLater(children.at(last), false);
}

void KRCategoryOutlineViewController::outlineViewSelectionDidChange()
{
    if (isInitializing())
        return;
    const auto item = categoryOf(itemAtRow(selectedRow()));
    if (!mIsReloading)
        setSelectedCategory(item);
    notify(item);
}
