#pragma once

#include "KRFolderOutlineViewController.h"

#include <QString>

#include <memory>
#include <mutex>

class KRCategoryInfo;

// An outline chooser of catalogue categories: the top-level categories of outlineItems (each a
// std::shared_ptr<KRCategoryInfo> in a QVariant) with their sub-categories below them, each row
// with the category's icon and name. It keeps the chosen category across reloads and reports every
// choice to the delegate with kind 2. A host fills the items in initializeOutlineItem() (or through
// setOutlineItems before loading). Main thread only.
class KRCategoryOutlineViewController : public KRFolderOutlineViewController
{
    Q_OBJECT

public:
    static constexpr quint64 kOutlineKindCategory = 2;

    using KRFolderOutlineViewController::KRFolderOutlineViewController;

    // Rebuilds the outline; keep selects the remembered category again, otherwise the first row.
    void reload(bool keepSelection);
    // Selects the row of the remembered category and answers its item (none when nothing matched).
    std::shared_ptr<KRCategoryInfo> reselectCategory();
    // Expands the selected row and selects its last child of that id.
    void selectChildWithCategoryID(const QString& categoryId);

    bool isReloading() const { return mIsReloading; }
    std::shared_ptr<KRCategoryInfo> selectedCategory() const;
    void setSelectedCategory(const std::shared_ptr<KRCategoryInfo>& category);

protected:
    void initializeRootNode() override;
    virtual void initializeOutlineItem() { }
    QList<QVariant> outlineChildren(const QVariant& item) const override;
    QString outlineName(const QVariant& item) const override;
    QIcon outlineImage(const QVariant& item) const override;
    void outlineViewSelectionDidChange() override;

private:
    // Tells the delegate of the item 0.1 s later on the main queue.
    void notifyLater(const std::shared_ptr<KRCategoryInfo>& item, bool endReloading);
    void notify(const std::shared_ptr<KRCategoryInfo>& item);

    bool mIsReloading = false;
    mutable std::mutex mSelectedCategoryLock;
    std::shared_ptr<KRCategoryInfo> mSelectedCategory;
};
