/*
 * Shows one folder's photos in a list view and keeps the view's selection in step with the chosen
 * photos. updateImagesWithFolderPath starts a listing on the thread pool; its batches come back as
 * queued calls to addItems, which gathers them in mBaseDisplayItems and has reSortDisplayItem
 * rebuild the model. A stop flag shared with the worker ends an outdated listing, and a generation
 * number discards batches already queued. Clicks and zoom requests leave as signals, for the owner
 * to answer with updateSelection and setZoomValue.
 */
#include "KRPhotoSelectionImageBrowserController.h"

#include "KRImageBrowserCell.h"
#include "KRImageBrowserModel.h"
#include "KRPhotoFolderListing.h"
#include "KRPhotoManager.h"
#include "KRThumbnailLoader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListView>
#include <QPointer>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

QSet<QString> chosenPaths()
{
    QSet<QString> chosen;
    for (const auto& entry : KRPhotoManager::sharedManager().selectedImages())
        chosen.insert(entry->imagePath());
    return chosen;
}

}  // namespace

KRPhotoSelectionImageBrowserController::KRPhotoSelectionImageBrowserController(KRThumbnailLoader& loader, QWidget* parent)
    : QWidget(parent)
    , mLoader(loader)
    , mModel(new KRImageBrowserModel(this))
    , mView(new QListView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView);
    mView->setObjectName(QStringLiteral("imageBrowserView"));
    mView->setViewMode(QListView::IconMode);
    mView->setFlow(QListView::LeftToRight);
    mView->setWrapping(true);
    mView->setResizeMode(QListView::Adjust);
    mView->setMovement(QListView::Static);
    mView->setUniformItemSizes(false);
    mView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mView->setDragEnabled(false);
    mView->setDragDropMode(QAbstractItemView::NoDragDrop);
    mView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    mView->setStyleSheet(QStringLiteral("QListView { background: rgb(236, 236, 236); }"));
    mView->setModel(mModel);
    // The delegate gets functions, not numbers, so it can ask for the sizes that hold at that
    // moment, after a zoom or a move to another screen.
    mView->setItemDelegate(new KRImageBrowserCell(
        mLoader, [this] { return cellSide(); }, [this] { return decodeSide(); }, mView));
    // Key presses arrive at the view itself, mouse and wheel events at its viewport, so the filter
    // is needed on both.
    mView->installEventFilter(this);
    mView->viewport()->installEventFilter(this);
    connect(&mLoader, &KRThumbnailLoader::thumbnailReady, this, &KRPhotoSelectionImageBrowserController::thumbnailReady);
    // The program waits for the thread pool's work before it ends: a listing under way stops.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { mListingStop->store(true); });
}

KRPhotoSelectionImageBrowserController::~KRPhotoSelectionImageBrowserController()
{
    // The worker holds its own reference to the flag and can still read it after the browser is
    // gone.
    mListingStop->store(true);
}

const QList<KRImageBrowserItem>& KRPhotoSelectionImageBrowserController::displayItems() const
{
    return mModel->displayItems();
}

const QList<KRImageBrowserOrder::Group>& KRPhotoSelectionImageBrowserController::displayGroups() const
{
    return mModel->groups();
}

void KRPhotoSelectionImageBrowserController::updateImagesWithFolderPath(const QString& path)
{
    const quint64 generation = ++mListingGeneration;
    // The old flag is raised before it is replaced. Clearing the same flag for the new listing
    // instead would let the old worker run on.
    mListingStop->store(true);
    mListingStop = std::make_shared<std::atomic<bool>>(false);
    mLoader.cancelPending();
    mBaseDisplayItems.clear();
    mModel->setItems({}, {});
    if (!QFileInfo::exists(path)) {
        emit imagesDidUpdate();
        return;
    }
    QPointer<KRPhotoSelectionImageBrowserController> self(this);
    const std::shared_ptr<std::atomic<bool>> stop = mListingStop;
    // Each turn of the listing is shown as it comes; a listing overtaken by another, or by the end of
    // the browser or of the program, stops.
    const auto onThisThread = [self, generation, stop](std::function<void(KRPhotoSelectionImageBrowserController&)> work) {
        if (stop->load())
            return;
        // Posted to the application, which outlasts the pool's work: the browser may be destroyed
        // meanwhile, so it is looked at on the interface thread only.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, work] {
                // The flag can't recall a call already in the queue; the generation can. If folder
                // A was listing 1 and B is listing 2, a late batch of A carries 1, differs from 2
                // and is dropped.
                if (self && generation == self->mListingGeneration)
                    work(*self);
            },
            Qt::QueuedConnection);
    };
    QThreadPool::globalInstance()->start([path, stop, onThisThread] {
        KRPhotoFolderListing::listFolder(
            path,
            [&onThisThread](const QList<KRImageBrowserItem>& items) {
                onThisThread([items](KRPhotoSelectionImageBrowserController& browser) { browser.addItems(items); });
            },
            [stop] { return stop->load(); });
        // Queued after the batches, so it arrives when they have been shown. A listing already
        // stopped posts no such signal.
        onThisThread([](KRPhotoSelectionImageBrowserController& browser) { emit browser.imagesDidUpdate(); });
    });
}

void KRPhotoSelectionImageBrowserController::addItems(const QList<KRImageBrowserItem>& items)
{
    mBaseDisplayItems.append(items);
    reSortDisplayItem();
}

void KRPhotoSelectionImageBrowserController::reSortDisplayItem()
{
    // A click under way has already selected its photo in the view, and the view's selection is
    // what its release reports: the photos shown keep their selection in the new order, and those
    // shown for the first time are selected when chosen. The current photo stays current, as the
    // start of a range a click with Shift selects.
    const QString current = mView->currentIndex().data(KRImageBrowserModel::PathRole).toString();
    // Taken before setItems, since the view's selection is held by row and the rows are about to
    // change.
    QSet<QString> selected;
    for (const KRImageBrowserItem& item : selectedImages())
        selected.insert(item.path());
    QSet<QString> shown;
    for (const KRImageBrowserItem& item : mModel->displayItems())
        shown.insert(item.path());
    // With a and b shown, b and c chosen, and a alone selected in the view, the result is a and c:
    // b was deselected by the click under way and must not return, while c is new in the browser.
    for (const QString& path : chosenPaths()) {
        if (!shown.contains(path))
            selected.insert(path);
    }
    const QList<KRImageBrowserItem> sorted = KRImageBrowserOrder::sorted(mBaseDisplayItems, mSortType);
    const bool byDate = mSortType == KRImageBrowserOrder::sortByDate;
    mModel->setItems(sorted, byDate ? KRImageBrowserOrder::dayGroups(sorted) : QList<KRImageBrowserOrder::Group>());
    QStringList paths;
    for (const KRImageBrowserItem& item : sorted)
        paths.append(item.path());
    mLoader.prefetch(paths, decodeSide());
    selectPaths(selected);
    // Done after selectPaths and with NoUpdate, so making the photo current leaves the restored
    // selection alone. A path that is no longer listed has no rows and is skipped.
    const QList<int> currentRows = mModel->rowsOfPath(current);
    if (!currentRows.isEmpty())
        mView->selectionModel()->setCurrentIndex(mModel->index(currentRows.first()), QItemSelectionModel::NoUpdate);
}

void KRPhotoSelectionImageBrowserController::setSortType(int sortType)
{
    if (sortType == mSortType
        || (sortType != KRImageBrowserOrder::sortByFileName && sortType != KRImageBrowserOrder::sortByDate))
        return;
    mSortType = sortType;
    reSortDisplayItem();
}

void KRPhotoSelectionImageBrowserController::updateSelection()
{
    selectPaths(chosenPaths());
}

// Emits no imageBrowserDidSelectedItem, so the owner can call updateSelection while handling that
// signal without starting a loop.
void KRPhotoSelectionImageBrowserController::selectPaths(const QSet<QString>& paths)
{
    QItemSelection selection;
    for (qsizetype i = 0; i < mModel->displayItems().size(); ++i) {
        if (paths.contains(mModel->displayItems()[i].path())) {
            // Items and rows are numbered apart because of the day titles: with two photos a day
            // and a title above each day, item 2 sits in row 4.
            const QModelIndex index = mModel->index(mModel->rowOfItem(i));
            selection.select(index, index);
        }
    }
    mView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

QList<KRImageBrowserItem> KRPhotoSelectionImageBrowserController::selectedImages() const
{
    QList<int> rows;
    for (const QModelIndex& index : mView->selectionModel()->selectedIndexes())
        rows.append(index.row());
    // selectedIndexes has no set order; sorting the rows reports the photos in the order they are
    // displayed.
    std::sort(rows.begin(), rows.end());
    QList<KRImageBrowserItem> items;
    for (int row : rows) {
        const qsizetype item = mModel->itemIndexOfRow(row);
        if (item >= 0)
            items.append(mModel->displayItems()[item]);
    }
    return items;
}

void KRPhotoSelectionImageBrowserController::selectAll()
{
    mView->selectAll();
    emit imageBrowserDidSelectedItem(selectedImages());
}

void KRPhotoSelectionImageBrowserController::setZoomValue(double zoom)
{
    const double clamped = std::clamp(zoom, 0.0, 1.0);
    if (clamped == mZoom)
        return;
    mZoom = clamped;
    // Cell sizes follow mZoom, so the layout is redone once it is set; the thumbnails are then
    // asked for at the new decode side.
    mView->doItemsLayout();
    QStringList paths;
    for (const KRImageBrowserItem& item : mModel->displayItems())
        paths.append(item.path());
    mLoader.prefetch(paths, decodeSide());
}

int KRPhotoSelectionImageBrowserController::cellSide() const
{
    // At the starting zoom of 0.36 this is 64 + 0.36 * 192 = 133.12, so 133.
    return int(std::lround(kMinimumCellSide + mZoom * (kMaximumCellSide - kMinimumCellSide)));
}

int KRPhotoSelectionImageBrowserController::decodeSide() const
{
    const double pixels = cellSide() * devicePixelRatioF();
    // A cell of 133 gives 160 at a pixel ratio of 1 (4.16 goes up to 5 steps) and 288 at 2 (8.31
    // goes up to 9). The coarse steps let small zoom changes keep the same thumbnail size.
    return int(std::ceil(pixels / 32.0)) * 32;
}

void KRPhotoSelectionImageBrowserController::thumbnailReady(const QString& path, int side)
{
    // Results for an earlier zoom, or for another user of the shared loader, are of no use to
    // these cells.
    if (side != decodeSide())
        return;
    for (int row : mModel->rowsOfPath(path))
        mView->update(mModel->index(row));
}

bool KRPhotoSelectionImageBrowserController::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::SelectAll)) {
            selectAll();
            return true;
        }
        return key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return
            || key->key() == Qt::Key_Enter;
    }
    case QEvent::MouseButtonRelease:
        if (watched == mView->viewport()) {
            // After the view has moved its selection for this click.
            QMetaObject::invokeMethod(
                this, [this] { emit imageBrowserDidSelectedItem(selectedImages()); }, Qt::QueuedConnection);
        }
        break;
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (watched == mView->viewport() && wheel->modifiers().testFlag(Qt::ControlModifier)) {
            // A usual wheel notch is 120, so it adds 0.1: 0.36 becomes 0.46. mZoom is left alone
            // here; it changes when setZoomValue is called in answer.
            emit imageBrowserViewZoomDidChanged(std::clamp(mZoom + wheel->angleDelta().y() / 1200.0, 0.0, 1.0));
            return true;
        }
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
