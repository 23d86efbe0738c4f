/*
 * Serves thumbnails from a cache and has detached worker threads decode the missing ones. A
 * request puts a key in the shared queue, a worker takes it and decodes it, and the result is
 * posted back to the loader's thread, where finish() files it and emits the signal. The queue and
 * its bookkeeping sets are touched only under the shared mutex, while the cache and the failed set
 * belong to the loader's thread and need no lock.
 */
#include "KRThumbnailLoader.h"

#include "KRCustom.h"
#include "WNOutsideFile.h"

#include <algorithm>
#include <thread>

KRThumbnailLoader::KRThumbnailLoader(int threadCount, qint64 cacheBytes, QObject* parent)
    : QObject(parent)
    , mShared(std::make_shared<Shared>())
    , mCache(int(std::max<qint64>(1, cacheBytes / 1024)))
{
    mShared->owner = this;
    mShared->maximumWorkers = std::max(1, threadCount);
}

KRThumbnailLoader::~KRThumbnailLoader()
{
    // Reports posted before this are dropped with the object; none is posted after it.
    const std::lock_guard lock(mShared->mutex);
    mShared->owner = nullptr;
    mShared->queue.clear();
    mShared->queued.clear();
}

QImage KRThumbnailLoader::thumbnail(const QString& path, int side)
{
    const Key key{path, side};
    if (const QImage* cached = mCache.object(key.text()))
        return *cached;
    if (!mFailed.contains(key.text()))
        enqueue(key, true);
    return QImage();
}

void KRThumbnailLoader::prefetch(const QStringList& paths, int side)
{
    cancelPending();
    const qint64 perThumbnail = qint64(side) * side * 4;
    // Four bytes a pixel: at side 256 a thumbnail takes 262144 bytes, so the default 192 MiB cache
    // has room for 768, and later paths are not queued.
    const qsizetype room = qsizetype(std::min<qint64>(paths.size(), cacheBytes() / std::max<qint64>(1, perThumbnail)));
    for (qsizetype i = 0; i < room; ++i) {
        const Key key{paths[i], side};
        if (!mCache.contains(key.text()) && !mFailed.contains(key.text()))
            enqueue(key, false);
    }
}

void KRThumbnailLoader::cancelPending()
{
    const std::lock_guard lock(mShared->mutex);
    mShared->queue.clear();
    mShared->queued.clear();
}

void KRThumbnailLoader::enqueue(const Key& key, bool first)
{
    {
        const std::lock_guard lock(mShared->mutex);
        const QString text = key.text();
        // A decode already running reports by itself, so a second one would be wasted work.
        if (mShared->underWay.contains(text))
            return;
        if (mShared->queued.contains(text)) {
            if (!first)
                return;
            // Asked for to be shown: moves ahead of what was fetched ahead.
            const auto queued = std::find(mShared->queue.begin(), mShared->queue.end(), key);
            if (queued != mShared->queue.end())
                mShared->queue.erase(queued);
        }
        mShared->queued.insert(text);
        if (first)
            mShared->queue.push_front(key);
        else
            mShared->queue.push_back(key);
    }
    startWorkers();
}

void KRThumbnailLoader::startWorkers()
{
    const std::lock_guard lock(mShared->mutex);
    // Counts the workers against the waiting keys: with three keys queued, none running and a
    // maximum of eight, three threads start.
    while (mShared->runningWorkers < mShared->maximumWorkers
           && qsizetype(mShared->runningWorkers) < qsizetype(mShared->queue.size())) {
        ++mShared->runningWorkers;
        std::thread([shared = mShared] { drainQueue(shared); }).detach();
    }
}

void KRThumbnailLoader::drainQueue(const std::shared_ptr<Shared>& shared)
{
    for (;;) {
        Key key;
        {
            const std::lock_guard lock(shared->mutex);
            // The queue is found empty and the count lowered under one lock, so a key queued
            // afterwards sees the lower count and can get a new worker.
            if (shared->queue.empty() || !shared->owner) {
                --shared->runningWorkers;
                return;
            }
            key = shared->queue.front();
            shared->queue.pop_front();
            const QString text = key.text();
            shared->queued.remove(text);
            shared->underWay.insert(text);
        }
        // Decoded without the lock, so requests on the loader's thread are not held up by a slow
        // file.
        const QImage image
            = WNOutsideFile::isRegularFile(key.path) ? KRCustom::thumbnailOfFirstContentsOfFile(key.path, key.side) : QImage();
        const std::lock_guard lock(shared->mutex);
        // Posting under the lock keeps the destructor from finishing between the owner check and
        // the post.
        if (KRThumbnailLoader* owner = shared->owner)
            QMetaObject::invokeMethod(
                owner, [owner, key, image] { owner->finish(key, image); }, Qt::QueuedConnection);
    }
}

void KRThumbnailLoader::finish(const Key& key, const QImage& image)
{
    const QString text = key.text();
    {
        const std::lock_guard lock(mShared->mutex);
        mShared->underWay.remove(text);
    }
    if (image.isNull())
        mFailed.insert(text);
    else
        mCache.insert(text, new QImage(image), int(std::max<qint64>(1, image.sizeInBytes() / 1024)));
    emit thumbnailReady(key.path, key.side);
}
