#pragma once

#include "KRBasePageViewController.h"
#include "KRDesignSelectionCollectionViewItem.h"

#include <QList>
#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>

class KRBaseCollectionViewController;
class KRCategoryInfo;
class KRContentsObjectInfo;
namespace Ui {
class KRDesignSelectionPageViewController;
}

// Page 2 of the main window (select mode 0), and the content of the design window (select mode 1,
// only the designs in the paper size already chosen): the designs of the chosen purpose as
// thumbnails, under a strip of its sub-categories when it has any. Going forward shows the paper
// select sheet, makes sure the design is on disk and loads it into the edit session. In purposes
// that offer custom templates it also creates, edits and deletes them. The selection is kept in the
// navigation state and restored whenever the lists are built. Main thread only.
class KRDesignSelectionPageViewController : public KRBasePageViewController, private KRDesignSelectionCollectionViewItemDelegate
{
    Q_OBJECT

public:
    enum SelectMode : quint64 { SelectModePage = 0, SelectModeWindow = 1 };
    // Height of the sub-category strip, points.
    static constexpr int kSubCategoryViewHeight = 48;
    // Delay of the design restore after a sub-category change, milliseconds.
    static constexpr int kRestoreDelay = 100;

    explicit KRDesignSelectionPageViewController(quint64 selectMode = SelectModePage, QWidget* parent = nullptr);
    ~KRDesignSelectionPageViewController() override;

    void loadView() override;
    // The design of the first selected item, or none.
    std::shared_ptr<KRContentsObjectInfo> selectedContentsInfo() const;

    // ---- Answers to the main view controller
    QStringList toolbarItemIdentifiers() const override;
    bool setPageMenuStatus() const override { return mSelectMode == SelectModePage; }
    void goNextPagePreviousProcess(const std::function<void(bool)>& completion) override;
    void setViewScale(double scale) override;
    void buttonbarActionWithType(KRButtonbarAction action, QObject* sender) override;
    bool nextButtonEnable() const override { return selectedContentsInfo() != nullptr; }
    bool previousButtonEnable() const override { return true; }
    bool scaleSliderEnable() const override { return true; }
    bool addTemplateButtonEnable() const override { return true; }
    bool previousButtonViewHidden() const override;
    bool addTemplateButtonHidden() const override;
    bool nextButtonViewHidden() const override { return false; }
    bool scaleSliderHidden() const override { return false; }

    // ---- Collections
    void collectionViewSelectDidChange(KRBaseCollectionViewController* controller, const QList<int>& indexes);
    void collectionViewSelectedItemDidDoubleClicked();

    // ---- Custom templates
    void createNewTemplate();
    void editTemplateWithObjectInfo(const std::shared_ptr<KRContentsObjectInfo>& design);
    void deleteTemplateWithObjectInfo(const std::shared_ptr<KRContentsObjectInfo>& design);
    void reloadCustomTemplate(const std::optional<QString>& fileName);

    // ---- Steps
    void initViewItems();
    void updateDesignSelectViewWithObjects(const QList<std::shared_ptr<KRContentsObjectInfo>>& objects);
    void updateSubCategoryView();
    void selectPreviousSubCategory();
    void selectPreviousItem();
    bool isSelectedCategoryHasChildren() const { return !mSubCategories.isEmpty(); }
    // The category of the first selected strip item, or none.
    std::shared_ptr<KRCategoryInfo> selectedSubCategory() const;

    quint64 selectMode() const { return mSelectMode; }
    QSizeF defaultItemSize() const { return mDefaultItemSize; }
    const QList<std::shared_ptr<KRContentsObjectInfo>>& rootObjects() const { return mRootObjects; }
    const QList<std::shared_ptr<KRCategoryInfo>>& subCategories() const { return mSubCategories; }
    KRBaseCollectionViewController* subCategoryCollectionViewController() const { return mSubCategoryCollectionViewController; }
    KRBaseCollectionViewController* collectionViewController() const { return mCollectionViewController; }
    int subCategoryViewHeight() const;

private:
    void editDidSelect(const KRDesignSelectionCollectionViewItemSet& item) override;
    void deleteDidSelect(const KRDesignSelectionCollectionViewItemSet& item) override;
    void initDesignSelectView();
    void initSubCategoryView();
    void didChangeSubCategory(const std::shared_ptr<KRCategoryInfo>& subCategory);
    // The designs of a category to show: in mode 1 only those in the chosen paper size.
    QList<std::shared_ptr<KRContentsObjectInfo>> designsOf(const KRCategoryInfo& category) const;
    bool stripItemHoldsDesign(const KRCategoryInfo& stripItem, const QString& fileName) const;

    std::unique_ptr<Ui::KRDesignSelectionPageViewController> mUi;
    QSizeF mDefaultItemSize{200, 200};
    quint64 mSelectMode;
    QList<std::shared_ptr<KRContentsObjectInfo>> mRootObjects;
    QList<std::shared_ptr<KRCategoryInfo>> mSubCategories;
    KRBaseCollectionViewController* mSubCategoryCollectionViewController = nullptr;
    KRBaseCollectionViewController* mCollectionViewController = nullptr;
    // The strip item whose designs the grid shows; it counts as selected when the strip has none.
    std::shared_ptr<KRCategoryInfo> mShownSubCategory;
};
