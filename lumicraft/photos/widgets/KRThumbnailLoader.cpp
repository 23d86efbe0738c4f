#include "KRThumbnailLoader.h"

#include "KRCustom.h"

#include <algorithm>

KRThumbnailLoader::KRThumbnailLoader(int threadCount, qint64 cacheBytes, QObject* parent)
    : QObject(parent)
    , mCache(int(std::max<qint64>(1, cacheBytes / 1024)))
{
    mPool.setMaxThreadCount(std::max(1, threadCount));
}

KRThumbnailLoader::~KRThumbnailLoader()
{
    {
        const std::lock_guard lock(mMutex);
        mQueue.clear();
    }
    mPool.waitForDone();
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
    const qsizetype room = qsizetype(std::min<qint64>(paths.size(), cacheBytes() / std::max<qint64>(1, perThumbnail)));
    for (qsizetype i = 0; i < room; ++i) {
        const Key key{paths[i], side};
        if (!mCache.contains(key.text()) && !mFailed.contains(key.text()))
            enqueue(key, false);
    }
}

void KRThumbnailLoader::cancelPending()
{
    const std::lock_guard lock(mMutex);
    mQueue.clear();
    mQueued.clear();
}

void KRThumbnailLoader::enqueue(const Key& key, bool first)
{
    {
        const std::lock_guard lock(mMutex);
        const QString text = key.text();
        if (mUnderWay.contains(text))
            return;
        if (mQueued.contains(text)) {
            if (!first)
                return;
            // Asked for to be shown: moves ahead of what was fetched ahead.
            const auto queued = std::find(mQueue.begin(), mQueue.end(), key);
            if (queued != mQueue.end())
                mQueue.erase(queued);
        }
        mQueued.insert(text);
        if (first)
            mQueue.push_front(key);
        else
            mQueue.push_back(key);
    }
    startWorkers();
}

void KRThumbnailLoader::startWorkers()
{
    const std::lock_guard lock(mMutex);
    while (mRunningWorkers < mPool.maxThreadCount() && qsizetype(mRunningWorkers) < qsizetype(mQueue.size())) {
        ++mRunningWorkers;
        mPool.start([this] { drainQueue(); });
    }
}

void KRThumbnailLoader::drainQueue()
{
    for (;;) {
        Key key;
        {
            const std::lock_guard lock(mMutex);
            if (mQueue.empty()) {
                --mRunningWorkers;
                return;
            }
            key = mQueue.front();
            mQueue.pop_front();
            const QString text = key.text();
            mQueued.remove(text);
            mUnderWay.insert(text);
        }
        const QImage image = KRCustom::thumbnailOfFirstContentsOfFile(key.path, key.side);
        QMetaObject::invokeMethod(
            this, [this, key, image] { finish(key, image); }, Qt::QueuedConnection);
    }
}

void KRThumbnailLoader::finish(const Key& key, const QImage& image)
{
    const QString text = key.text();
    {
        const std::lock_guard lock(mMutex);
        mUnderWay.remove(text);
    }
    if (image.isNull())
        mFailed.insert(text);
    else
        mCache.insert(text, new QImage(image), int(std::max<qint64>(1, image.sizeInBytes() / 1024)));
    emit thumbnailReady(key.path, key.side);
}
