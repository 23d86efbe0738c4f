#pragma once

#include "KRBaseWindowController.h"
#include "KRFolderOutlineViewController.h"
#include "KRPhotoSelectionActions.h"

#include <functional>
#include <memory>

class KRBaseCollectionViewController;
class KRImageBrowserItem;
class KRPhotoSelectionFolderOutlineViewController;
class KRPhotoSelectionImageBrowserController;
class KRScaleSlider;
class KRThumbnailLoader;
class QAbstractButton;
class QPushButton;
class QSplitter;

// The sheet in which the user chooses the photos of the design: the photo sources on the left,
// the photos of the chosen folder in the middle, and on the right the chosen photos in order (the
// selected-photo list, changed at once by every click) with select all, move up and down,
// duplicate and remove; the browser's sort and zoom below it. OK stores the chosen folder for the
// next opening and ends the sheet with 1; Cancel ends it with 0 and keeps the list as it is.
// Main thread only.
class KRPhotoSelectionWindowController : public KRBaseWindowController, private KRFolderOutlineViewControllerDelegate
{
    Q_OBJECT

public:
    static constexpr double kInitialZoom = 0.36;

    // The folder outline's mount folder and volume lister are the system's unless given.
    explicit KRPhotoSelectionWindowController(QObject* parent = nullptr);
    KRPhotoSelectionWindowController(std::function<KRPhotoSelectionFolderOutlineViewController*()> makeOutline,
                                     QObject* parent = nullptr);
    ~KRPhotoSelectionWindowController() override;

    // Shows the sheet; the handler gets true when it ended with OK.
    void showPhotoSelection(const std::function<void(bool ok)>& didEnd);
    quint8 optionFlags() const { return mActions.optionFlags(); }

    KRPhotoSelectionFolderOutlineViewController* folderOutlineViewController() const { return mOutline; }
    KRPhotoSelectionImageBrowserController* photoSelectionImageBrowserController() const { return mBrowser; }
    KRBaseCollectionViewController* poolCollectionViewController() const { return mPool; }
    KRThumbnailLoader& thumbnailLoader() const { return *mLoader; }

protected:
    void setupWindow(QDialog* window) override;
    void windowDidLoad() override;

private:
    void outlineViewDidSelectChange(quint64 kind, const QVariant& item) override;
    void imageBrowserDidSelectedItem(const QList<KRImageBrowserItem>& items);
    // Rebuilds the pool from the list.
    void updatePoolCollectionView();
    void updateControls();
    void afterAdding(bool added);
    void selectAllDidClick();
    void moveDidClick(bool up);
    void duplicateDidClick();
    void deselectDidClick();
    void okDidClick();
    QPushButton* addButton(const char* objectName, const char* key);

    std::unique_ptr<KRThumbnailLoader> mLoader;
    std::function<KRPhotoSelectionFolderOutlineViewController*()> mMakeOutline;
    KRPhotoSelectionActions mActions;
    // Owned by the window.
    QSplitter* mSpritView = nullptr;
    KRPhotoSelectionFolderOutlineViewController* mOutline = nullptr;
    KRPhotoSelectionImageBrowserController* mBrowser = nullptr;
    KRBaseCollectionViewController* mPool = nullptr;
    KRScaleSlider* mScaleSlider = nullptr;
    QPushButton* mAllSelectButton = nullptr;
    QPushButton* mMoveUpButton = nullptr;
    QPushButton* mMoveDownButton = nullptr;
    QPushButton* mDuplicateButton = nullptr;
    QPushButton* mDeselectButton = nullptr;
    QPushButton* mSortFileName = nullptr;
    QPushButton* mSortDate = nullptr;
    QPushButton* mOkButton = nullptr;
    QPushButton* mCancelButton = nullptr;
};
