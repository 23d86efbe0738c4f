#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThread>

#include <deque>
#include <memory>
#include <mutex>

// Thumbnails of photo files, decoded on worker threads at the size they are shown (reduced while
// decoding, upright by their EXIF orientation) and kept in a cache bounded in bytes. Asking for a
// thumbnail never waits: the cached one is answered, or the decode is queued and thumbnailReady()
// follows on the loader's thread once it is made. What is asked for to be shown is decoded before
// what is only fetched ahead. A file that cannot be read is remembered and not decoded again; only
// regular files are opened (a link is followed for its type). The workers share their state with
// the loader, not the loader itself: the loader's end waits for none of them (a decode stuck on a
// slow disc finishes, or not, on its own and reports to nobody).
class KRThumbnailLoader : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kDefaultCacheBytes = qint64(192) * 1024 * 1024;

    explicit KRThumbnailLoader(int threadCount = QThread::idealThreadCount(), qint64 cacheBytes = kDefaultCacheBytes,
                               QObject* parent = nullptr);
    ~KRThumbnailLoader() override;

    // The thumbnail of the file that fits a square of that side, or a null image after queueing it
    // first in line.
    QImage thumbnail(const QString& path, int side);
    // Queues the thumbnails not cached yet, as many as the cache can hold, in place of what was
    // queued (what is shown is asked for again when it is painted).
    void prefetch(const QStringList& paths, int side);
    // Forgets the queued decodes (a new folder); decodes under way still report.
    void cancelPending();
    qint64 cacheBytes() const { return qint64(mCache.maxCost()) * 1024; }

signals:
    void thumbnailReady(const QString& path, int side);

private:
    struct Key
    {
        QString path;
        int side = 0;
        QString text() const { return QString::number(side) + u':' + path; }
        bool operator==(const Key&) const = default;
    };
    // What the loader and its workers share; the workers hold it, so it outlives the loader.
    struct Shared
    {
        std::mutex mutex;                    // guards what follows
        KRThumbnailLoader* owner = nullptr;  // null once the loader has gone
        int maximumWorkers = 1;
        int runningWorkers = 0;
        std::deque<Key> queue;
        QSet<QString> queued;
        QSet<QString> underWay;
    };

    void enqueue(const Key& key, bool first);
    void startWorkers();
    static void drainQueue(const std::shared_ptr<Shared>& shared);
    void finish(const Key& key, const QImage& image);

    std::shared_ptr<Shared> mShared;
    QCache<QString, QImage> mCache;
    QSet<QString> mFailed;
};
