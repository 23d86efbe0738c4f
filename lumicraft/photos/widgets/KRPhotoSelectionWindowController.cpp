/*
 * Builds the photo selection dialog from three columns (folder outline, photo browser, pool of
 * chosen photos) and passes events between them. A folder reported by the outline is listed by the
 * browser, and photos selected there go through mActions into the list held by KRPhotoManager.
 * That list is the shared state: after photos are added or removed, the pool is rebuilt from it,
 * the browser's selection is matched to it and the buttons follow. setupWindow has to run before
 * windowDidLoad, which connects and fills the widgets it creates.
 */
#include "KRPhotoSelectionWindowController.h"

#include "KRBaseCollectionViewController.h"
#include "KRConfig.h"
#include "KRImageBrowserOrder.h"
#include "KRLocalization.h"
#include "KRPhotoManager.h"
#include "KRPhotoSelectionCollectionViewItem.h"
#include "KRPhotoSelectionFolderOutlineViewController.h"
#include "KRPhotoSelectionImageBrowserController.h"
#include "KRScaleSlider.h"
#include "KRThumbnailLoader.h"

#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Room for two pool items side by side plus 40 pixels.
constexpr int kPoolWidth = 2 * KRPhotoSelectionCollectionViewItem::kItemSide + 40;
constexpr int kMoveSelectionDelayMs = 100;

}  // namespace

KRPhotoSelectionWindowController::KRPhotoSelectionWindowController(QObject* parent)
    : KRPhotoSelectionWindowController([] { return new KRPhotoSelectionFolderOutlineViewController(); }, parent)
{
}

// The factory is kept and called in setupWindow, where the splitter adopts the outline, so the
// factory need not give it a parent.
KRPhotoSelectionWindowController::KRPhotoSelectionWindowController(
    std::function<KRPhotoSelectionFolderOutlineViewController*()> makeOutline, QObject* parent)
    : KRBaseWindowController(parent)
    , mLoader(std::make_unique<KRThumbnailLoader>())
    , mMakeOutline(std::move(makeOutline))
    , mActions(KRPhotoManager::sharedManager())
{
    setWindowTitle(QStringLiteral("photoselection_title"));
}

KRPhotoSelectionWindowController::~KRPhotoSelectionWindowController() = default;

// The button has no parent until the caller puts it in a layout that belongs to a widget, which
// then owns it.
QPushButton* KRPhotoSelectionWindowController::addButton(const char* objectName, const char* key)
{
    auto* button = new QPushButton(KRLocalizedString(QString::fromLatin1(key)));
    button->setObjectName(QString::fromLatin1(objectName));
    // Buttons in a QDialog are auto-default otherwise, and Return would click one of them.
    button->setAutoDefault(false);
    return button;
}

void KRPhotoSelectionWindowController::setupWindow(QDialog* window)
{
    window->setObjectName(windowNibName());
    window->resize(1100, 700);
    auto* layout = new QVBoxLayout(window);
    mSpritView = new QSplitter(Qt::Horizontal, window);
    mSpritView->setObjectName(QStringLiteral("spritView"));
    mSpritView->setChildrenCollapsible(false);
    layout->addWidget(mSpritView, 1);

    mOutline = mMakeOutline();
    mOutline->setMinimumWidth(180);
    mSpritView->addWidget(mOutline);

    auto* browserArea = new QWidget;
    auto* browserLayout = new QVBoxLayout(browserArea);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    // The browser holds a reference to the loader, so the loader must outlive it.
    mBrowser = new KRPhotoSelectionImageBrowserController(*mLoader, browserArea);
    browserLayout->addWidget(mBrowser, 1);
    auto* browserBar = new QHBoxLayout;
    mSortFileName = addButton("sortFileName", "photoselection_sort_name");
    mSortDate = addButton("sortDate", "photoselection_sort_date");
    for (QPushButton* sort : {mSortFileName, mSortDate}) {
        sort->setCheckable(true);
        browserBar->addWidget(sort);
    }
    browserBar->addStretch(1);
    mScaleSlider = new KRScaleSlider(browserArea);
    mScaleSlider->setObjectName(QStringLiteral("scaleSlider"));
    mScaleSlider->setMin(0);
    mScaleSlider->setMax(100);
    mScaleSlider->setChangeValue(10);
    mScaleSlider->awakeFromNib();
    browserBar->addWidget(mScaleSlider);
    browserLayout->addLayout(browserBar);
    mSpritView->addWidget(browserArea);

    auto* poolArea = new QWidget;
    poolArea->setFixedWidth(kPoolWidth);
    auto* poolLayout = new QVBoxLayout(poolArea);
    poolLayout->setContentsMargins(0, 0, 0, 0);
    mPool = new KRBaseCollectionViewController(new KRPhotoSelectionCollectionViewItem(*mLoader), poolArea);
    mPool->setObjectName(QStringLiteral("photoPoolView"));
    mPool->setBackgroundColor(Qt::transparent);
    mPool->collectionView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mPool->changeItemSizeWithSize(
        QSize(KRPhotoSelectionCollectionViewItem::kItemSide, KRPhotoSelectionCollectionViewItem::kItemSide));
    poolLayout->addWidget(mPool, 1);
    auto* poolButtons = new QGridLayout;
    mAllSelectButton = addButton("allSelectButton", "photoselection_select_all");
    mMoveUpButton = addButton("moveUpButton", "photoselection_move_up");
    mMoveDownButton = addButton("moveDownButton", "photoselection_move_down");
    mDuplicateButton = addButton("duplicateButton", "photoselection_duplicate");
    mDeselectButton = addButton("deselectButton", "photoselection_deselect");
    poolButtons->addWidget(mAllSelectButton, 0, 0, 1, 2);
    poolButtons->addWidget(mMoveUpButton, 1, 0);
    poolButtons->addWidget(mMoveDownButton, 1, 1);
    poolButtons->addWidget(mDuplicateButton, 2, 0);
    poolButtons->addWidget(mDeselectButton, 2, 1);
    poolLayout->addLayout(poolButtons);
    mSpritView->addWidget(poolArea);
    mSpritView->setStretchFactor(1, 1);
    mSpritView->setSizes({220, 600, kPoolWidth});

    auto* closeBar = new QHBoxLayout;
    closeBar->addStretch(1);
    mCancelButton = addButton("cancelButton", "cancel");
    mOkButton = addButton("okButton", "ok");
    closeBar->addWidget(mCancelButton);
    closeBar->addWidget(mOkButton);
    layout->addLayout(closeBar);
}

void KRPhotoSelectionWindowController::windowDidLoad()
{
    connect(mBrowser, &KRPhotoSelectionImageBrowserController::imageBrowserDidSelectedItem, this,
            &KRPhotoSelectionWindowController::imageBrowserDidSelectedItem);
    // Ctrl with the wheel goes the long way round: the browser asks, the slider takes the value,
    // and its changeScale sets the browser's zoom. The slider thus stays in step with the cells.
    connect(mBrowser, &KRPhotoSelectionImageBrowserController::imageBrowserViewZoomDidChanged, mScaleSlider,
            &KRScaleSlider::setScale);
    connect(mScaleSlider, &KRScaleSlider::changeScale, mBrowser, &KRPhotoSelectionImageBrowserController::setZoomValue);
    // The browser uses the same loader; its thumbnails of another side need no repaint of the
    // pool.
    connect(mLoader.get(), &KRThumbnailLoader::thumbnailReady, this, [this](const QString&, int side) {
        if (side == KRPhotoSelectionCollectionViewItem::thumbnailSide())
            mPool->collectionView()->viewport()->update();
    });
    // Every change of the pool's selection, also the one a click on an item of a multiple selection
    // makes when the button is released.
    connect(mPool->collectionView()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateControls(); });
    connect(mAllSelectButton, &QPushButton::clicked, this, &KRPhotoSelectionWindowController::selectAllDidClick);
    connect(mMoveUpButton, &QPushButton::clicked, this, [this] { moveDidClick(true); });
    connect(mMoveDownButton, &QPushButton::clicked, this, [this] { moveDidClick(false); });
    connect(mDuplicateButton, &QPushButton::clicked, this, &KRPhotoSelectionWindowController::duplicateDidClick);
    connect(mDeselectButton, &QPushButton::clicked, this, &KRPhotoSelectionWindowController::deselectDidClick);
    // A click toggles a checkable button, so clicking the sort already in use would uncheck it;
    // updateControls sets both buttons from the real sort type again.
    connect(mSortFileName, &QPushButton::clicked, this, [this] {
        mBrowser->setSortType(KRImageBrowserOrder::sortByFileName);
        updateControls();
    });
    connect(mSortDate, &QPushButton::clicked, this, [this] {
        mBrowser->setSortType(KRImageBrowserOrder::sortByDate);
        updateControls();
    });
    connect(mOkButton, &QPushButton::clicked, this, &KRPhotoSelectionWindowController::okDidClick);
    connect(mCancelButton, &QPushButton::clicked, this, [this] { endModalSheet(KRModalResponse::cancel); });

    // The delegate must be set first: loadView selects the remembered folder, and the report of
    // that selection starts the first listing.
    mOutline->setDelegate(this);
    mOutline->loadView();
    updatePoolCollectionView();
    mScaleSlider->setScale(kInitialZoom);
    // Set directly as well, so the browser has the slider's value even if setScale sends no
    // signal; an equal value returns at once.
    mBrowser->setZoomValue(mScaleSlider->scale());
    updateControls();
}

void KRPhotoSelectionWindowController::showPhotoSelection(const std::function<void(bool ok)>& didEnd)
{
    // didEnd is copied, as the sheet can end after this method has returned. It must hold a
    // callable, and gets false for a response other than ok.
    beginModalSheet([didEnd](KRModalResponse response) { didEnd(response == KRModalResponse::ok); });
}

void KRPhotoSelectionWindowController::outlineViewDidSelectChange(quint64 kind, const QVariant& item)
{
    // A change in the watched folder comes this way too and lists the folder anew.
    if (kind == KRPhotoSelectionFolderOutlineViewController::kOutlineKindFolder)
        mBrowser->updateImagesWithFolderPath(item.toString());
}

void KRPhotoSelectionWindowController::imageBrowserDidSelectedItem(const QList<KRImageBrowserItem>& items)
{
    QStringList paths;
    for (const KRImageBrowserItem& item : items)
        paths.append(item.path());
    afterAdding(mActions.addPaths(paths));
}

void KRPhotoSelectionWindowController::afterAdding(bool added)
{
    if (added) {
        updatePoolCollectionView();
        mPool->selectLastItem();
    }
    // Needed even when nothing was added, because the click has already changed the browser's own
    // selection. With a and b chosen, a click on c leaves c alone selected there; this brings back
    // a and b beside it.
    mBrowser->updateSelection();
    updateControls();
}

void KRPhotoSelectionWindowController::updatePoolCollectionView()
{
    KRCollectionViewItemSets records;
    const KRPhotoManager::ImageList& list = KRPhotoManager::sharedManager().selectedImages();
    for (qsizetype i = 0; i < list.size(); ++i) {
        auto record = std::make_shared<KRPhotoSelectionCollectionViewItemSet>();
        record->title = QFileInfo(list[i]->imagePath()).fileName();
        record->index = i + 1;
        record->objectInfo = QVariant::fromValue(list[i]);
        record->numberLabel = KRPhotoSelectionActions::numberLabelWithIndex(i + 1);
        records.append(record);
    }
    // The selection is kept by index, and an index may mean another photo after the rebuild, so it
    // is dropped; callers select again where they need to.
    mPool->deselectAll();
    mPool->updateContent(records);
    for (const auto& entry : list)
        mLoader->thumbnail(entry->imagePath(), KRPhotoSelectionCollectionViewItem::thumbnailSide());
}

void KRPhotoSelectionWindowController::updateControls()
{
    const QList<int> selected = mPool->selectionIndexes();
    const qsizetype count = KRPhotoManager::sharedManager().selectedImages().size();
    mAllSelectButton->setEnabled(count > 0);
    // Moving takes exactly one photo with a neighbour on that side. Of three photos, index 0 can
    // go down, 2 can go up and 1 both ways; a lone photo can do neither, as 0 is also count - 1.
    mMoveUpButton->setEnabled(selected.size() == 1 && selected.first() > 0);
    mMoveDownButton->setEnabled(selected.size() == 1 && selected.first() < count - 1);
    mDuplicateButton->setEnabled(!selected.isEmpty());
    mDeselectButton->setEnabled(!selected.isEmpty());
    mSortFileName->setChecked(mBrowser->sortType() == KRImageBrowserOrder::sortByFileName);
    mSortDate->setChecked(mBrowser->sortType() == KRImageBrowserOrder::sortByDate);
}

void KRPhotoSelectionWindowController::selectAllDidClick()
{
    mPool->selectAll();
    mActions.selectAll();
    updateControls();
}

void KRPhotoSelectionWindowController::moveDidClick(bool up)
{
    const std::optional<qsizetype> target = mActions.move(mPool->selectionIndexes(), up);
    if (!target)
        return;
    updatePoolCollectionView();
    // The rebuild has cleared the selection, so the moved photo is selected again after the delay
    // and the buttons are set then. With mPool as the context, the call is dropped if the pool is
    // gone.
    QTimer::singleShot(kMoveSelectionDelayMs, mPool, [this, target] {
        mPool->selectItemAtIndex(int(*target));
        updateControls();
    });
}

void KRPhotoSelectionWindowController::duplicateDidClick()
{
    afterAdding(mActions.duplicate(mPool->selectionIndexes()));
}

void KRPhotoSelectionWindowController::deselectDidClick()
{
    // The indexes are read before the rebuild clears them. If a photo was chosen twice and one
    // copy is removed, its path is still in the list and updateSelection keeps it selected in the
    // browser.
    mActions.remove(mPool->selectionIndexes());
    updatePoolCollectionView();
    mBrowser->updateSelection();
    updateControls();
}

void KRPhotoSelectionWindowController::okDidClick()
{
    const QString folder = mOutline->selectedFolder();
    // Without a selected row, the folder stored earlier stays. Path and type are written together
    // because the outline's selectedPreviousFolder uses both to find the row.
    if (!folder.isEmpty()) {
        KRConfig::setSelectedLatestFolder(folder);
        KRConfig::setSelectedLatestFolderType(mOutline->selectedFolderType());
    }
    endModalSheet(KRModalResponse::ok);
}
