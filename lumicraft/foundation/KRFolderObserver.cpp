/*
 * Turns the raw change signals of a QFileSystemWatcher into batches of folder paths. Each signal
 * adds its folder to a pending list, starts the timer if it is idle and brings the set of watches
 * up to date; the timer's end hands the list to the receivers. The watcher exists only between
 * startObserving and stopObserving, and its presence is what marks the observer as active.
 */
#include "KRFolderObserver.h"

#include "WNLog.h"

#include <QDir>
#include <QDirIterator>
#include <QFileSystemWatcher>
#include <QSet>

#include <utility>

namespace {

constexpr int latencyMilliseconds = 1000;

}  // namespace

KRFolderObserver::KRFolderObserver(const QString& path, QObject* parent)
    : QObject(parent)
    , mPath(path)
{
    mLatency.setSingleShot(true);
    mLatency.setInterval(latencyMilliseconds);
    connect(&mLatency, &QTimer::timeout, this, &KRFolderObserver::deliverChanges);
}

// Defined here because the header only forward-declares QFileSystemWatcher, and the unique_ptr
// needs the complete type to delete it.
KRFolderObserver::~KRFolderObserver() = default;

void KRFolderObserver::startObserving()
{
    if (mWatcher)
        return;
    mWatcher = std::make_unique<QFileSystemWatcher>();
    connect(mWatcher.get(), &QFileSystemWatcher::directoryChanged, this, &KRFolderObserver::directoryChanged);
    watchTree(mPath);
}

void KRFolderObserver::stopObserving()
{
    if (!mWatcher)
        return;
    mWatcher.reset();
    mLatency.stop();
    mPendingDirectories.clear();
}

void KRFolderObserver::directoryChanged(const QString& directory)
{
    if (!mPendingDirectories.contains(directory))
        mPendingDirectories.append(directory);
    // A running timer is not restarted, so steady changes cannot put off delivery: changes at 0,
    // 0.4 and 0.9 s go out together at 1 s.
    if (!mLatency.isActive())
        mLatency.start();

    // Drop watches of folders that are gone, and watch folders that appeared below this one.
    const QStringList watched = mWatcher->directories();
    for (const QString& folder : watched) {
        if (!QFileInfo(folder).isDir())
            mWatcher->removePath(folder);
    }
    if (QFileInfo(directory).isDir())
        watchTree(directory);
}

void KRFolderObserver::watchTree(const QString& root)
{
    if (!QFileInfo(root).isDir())
        return;
    QStringList folders{root};
    // Links are left out, so the walk neither leaves the tree nor runs in circles.
    QDirIterator below(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden, QDirIterator::Subdirectories);
    while (below.hasNext())
        folders.append(below.next());
    const QStringList watchedList = mWatcher->directories();
    const QSet<QString> watched(watchedList.cbegin(), watchedList.cend());
    QStringList added;
    for (const QString& folder : folders) {
        if (!watched.contains(folder))
            added.append(folder);
    }
    if (added.isEmpty())
        return;
    const QStringList refused = mWatcher->addPaths(added);
    if (!refused.isEmpty() && !mRefusalLogged) {
        mRefusalLogged = true;
        WNLog::sharedObject().writeLog(QStringLiteral("W:The system refused to watch %1 folder(s) below %2; "
                                                      "changes in them are not reported.")
                                           .arg(refused.size())
                                           .arg(mPath));
    }
}

void KRFolderObserver::deliverChanges()
{
    if (mPendingDirectories.isEmpty())
        return;
    // The list is emptied before the signal, so a receiver that calls stopObserving does not clear
    // the batch being delivered.
    const QStringList directories = std::exchange(mPendingDirectories, {});
    emit folderChanged(this, directories);
}
