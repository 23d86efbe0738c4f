#pragma once

#include "KRImageBrowserItem.h"
#include "KRImageBrowserOrder.h"

#include <QList>
#include <QSet>
#include <QWidget>

#include <atomic>
#include <memory>

class KRImageBrowserModel;
class KRThumbnailLoader;
class QListView;

// The photo browser of the photo selection window: the photos of one folder as thumbnails, sorted
// by file name or by date (with a title row per day), listed on a worker thread and shown in turns
// as the listing finds them (a listing overtaken by a newer folder, or by the browser's or the
// program's end, stops). The selection shows the chosen photos (KRPhotoManager); a new order or a
// turn of the listing leaves the photos already shown selected and current as they were, as a click
// may be under way. Every click, and Ctrl+A (which selects all first), reports the selected photos.
// Delete and Return do nothing, nothing is dragged out, and Ctrl with the wheel asks for another
// zoom. Thumbnails are made at the shown size while the browser stays responsive. Main thread only.
class KRPhotoSelectionImageBrowserController : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinimumCellSide = 64;
    static constexpr int kMaximumCellSide = 256;

    explicit KRPhotoSelectionImageBrowserController(KRThumbnailLoader& loader, QWidget* parent = nullptr);
    ~KRPhotoSelectionImageBrowserController() override;

    // Lists the folder's photos in place of the current ones; an empty browser for a missing folder.
    void updateImagesWithFolderPath(const QString& path);
    const QList<KRImageBrowserItem>& displayItems() const;
    const QList<KRImageBrowserOrder::Group>& displayGroups() const;
    // 1 file name (when the browser starts), 2 date; another value is ignored.
    int sortType() const { return mSortType; }
    void setSortType(int sortType);
    // Selects exactly the photos whose path is chosen.
    void updateSelection();
    QList<KRImageBrowserItem> selectedImages() const;
    void selectAll();

    // 0..1, from the smallest to the largest cells.
    double zoomValue() const { return mZoom; }
    void setZoomValue(double zoom);
    int cellSide() const;
    // The side thumbnails are decoded at: the cell in device pixels, in steps of 32.
    int decodeSide() const;

    QListView* view() const { return mView; }

signals:
    void imageBrowserDidSelectedItem(const QList<KRImageBrowserItem>& items);
    void imageBrowserViewZoomDidChanged(double zoom);
    // A listing has been shown whole.
    void imagesDidUpdate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addItems(const QList<KRImageBrowserItem>& items);
    void reSortDisplayItem();
    // Selects exactly the photos of those paths.
    void selectPaths(const QSet<QString>& paths);
    void thumbnailReady(const QString& path, int side);

    KRThumbnailLoader& mLoader;
    KRImageBrowserModel* mModel;
    QListView* mView;
    QList<KRImageBrowserItem> mBaseDisplayItems;
    int mSortType = KRImageBrowserOrder::sortByFileName;
    double mZoom = 0.36;
    quint64 mListingGeneration = 0;
    std::shared_ptr<std::atomic<bool>> mListingStop = std::make_shared<std::atomic<bool>>(false);
};
