#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <deque>
#include <mutex>

// Thumbnails of photo files, decoded on worker threads at the size they are shown (reduced while
// decoding, upright by their EXIF orientation) and kept in a cache bounded in bytes. Asking for a
// thumbnail never waits: the cached one is answered, or the decode is queued and thumbnailReady()
// follows on the loader's thread once it is made. What is asked for to be shown is decoded before
// what is only fetched ahead. A file that cannot be read is remembered and not decoded again.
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

    void enqueue(const Key& key, bool first);
    void startWorkers();
    void drainQueue();
    void finish(const Key& key, const QImage& image);

    QThreadPool mPool;
    QCache<QString, QImage> mCache;
    QSet<QString> mFailed;
    std::mutex mMutex;  // guards what follows, shared with the workers
    std::deque<Key> mQueue;
    QSet<QString> mQueued;
    QSet<QString> mUnderWay;
    int mRunningWorkers = 0;
};
