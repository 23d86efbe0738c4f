#pragma once

#include "KRBaseWindowController.h"

#include <QList>
#include <QSizeF>

#include <functional>
#include <memory>
#include <utility>

class KRBaseCollectionViewController;
class KRPageData;
class KRPageListCollectionViewItem;
class KRPageListCollectionViewItemSet;
class KRScaleSlider;
class QPushButton;

// The page list sheet of a photo book: the pages as book spreads (page 1 alone on the right, then
// 2 and 3, 4 and 5 ...), where the user moves the selected page towards the front or the back or
// removes it. It works on a copy of the page list; OK gives the page list the new order, the
// selected page as current page and the edited flag, Cancel drops everything. Main thread only.
class KRPageListWindowController : public KRBaseWindowController
{
    Q_OBJECT
public:
    // The spread item: 2·w·s + 40 wide and w·s·h + 50 high for the scale s, with w and h by the
    // orientation of the first page's layout.
    static constexpr double kPortraitBaseWidth = 110;
    static constexpr double kPortraitHeightScale = 1.4185;
    static constexpr double kLandscapeBaseWidth = 175;
    static constexpr double kLandscapeHeightScale = 0.705;

    explicit KRPageListWindowController(QObject* parent = nullptr);
    ~KRPageListWindowController() override;

    // Begins the sheet on a copy of the page list; the completion gets true when it ended with OK.
    void showPageList(std::function<void(bool ok)> completion);

    void okButtonDidClick();
    void cancelButtonDidClick();
    void pageForwordButtonDidClick() { selectPageOrderChange(true); }
    void pageBackButtonDidClick() { selectPageOrderChange(false); }
    void pageRemoveButtonDidClick() { selectedPageRemove(); }
    // A pinch: the slider's scale plus the magnification, kept within the slider's range.
    void magnifyWithMagnification(double magnification);

    // The spreads of count pages as (left page number, right page number), 0 for no page.
    static QList<std::pair<quint64, quint64>> pageSetList(qsizetype count);
    static QSizeF itemSizeWithScale(double scale, bool isVerticalLayout);
    bool isVerticalLayout() const;
    QSizeF itemSize() const;

    const QList<std::shared_ptr<KRPageData>>& pageDataList() const { return mPageDataList; }
    qsizetype selectedPageIndex() const { return mSelectedPageIndex; }
    bool isEdited() const { return mIsEdited; }
    const QList<std::shared_ptr<KRPageListCollectionViewItemSet>>& spreads() const { return mSpreads; }
    KRBaseCollectionViewController* pageListCollectionViewController() const { return mCollection; }
    KRPageListCollectionViewItem* spreadItem() const { return mSpreadItem; }
    KRScaleSlider* scaleSlider() const { return mScaleSlider; }
    QPushButton* pageForwordButton() const { return mPageForwordButton; }
    QPushButton* pageBackButton() const { return mPageBackButton; }
    QPushButton* pageRemoveButton() const { return mPageRemoveButton; }

protected:
    void setupWindow(QDialog* window) override;
    void windowDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectPageOrderChange(bool forward);
    void selectedPageRemove();
    void updatePageListCollectionView();
    void collectionSelectDidChange(const QList<int>& indexes);
    void spreadSideClicked(const KRPageListCollectionViewItemSet& spread, int side);
    void updateSelection();
    void updateControls();
    void updateCollectionViewItemSize();

    bool mIsEdited = false;
    QList<std::shared_ptr<KRPageData>> mPageDataList;
    qsizetype mSelectedPageIndex = 0;
    QList<std::shared_ptr<KRPageListCollectionViewItemSet>> mSpreads;
    KRBaseCollectionViewController* mCollection = nullptr;
    KRPageListCollectionViewItem* mSpreadItem = nullptr;
    KRScaleSlider* mScaleSlider = nullptr;
    QPushButton* mPageForwordButton = nullptr;
    QPushButton* mPageBackButton = nullptr;
    QPushButton* mPageRemoveButton = nullptr;
};
