#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class QFileSystemWatcher;

// Watches one folder and every folder below it, and reports which of them changed.
//
// Changed folder paths are gathered for one second, in the order they were reported and without
// repeats, and delivered as one batch through folderChanged(); a receiver that is gone simply gets
// nothing. Folders made while observing are watched from then on, removed ones are dropped. When
// the system refuses more watches, the ones already held stay in place and this is logged once.
// Changes made before startObserving() are not reported. Lives on the thread that starts it (the
// main thread).
//
//     auto* observer = new KRFolderObserver(path, owner);
//     connect(observer, &KRFolderObserver::folderChanged, owner, &Owner::refresh);
//     observer->startObserving();
class KRFolderObserver : public QObject
{
    Q_OBJECT

public:
    explicit KRFolderObserver(const QString& path, QObject* parent = nullptr);
    ~KRFolderObserver() override;

    QString path() const { return mPath; }
    bool isObserving() const { return mWatcher != nullptr; }

    // Starts watching; nothing when already observing.
    void startObserving();
    // Stops watching and drops changes not yet delivered; nothing when not observing.
    void stopObserving();

signals:
    void folderChanged(KRFolderObserver* observer, const QStringList& directories);

private:
    void directoryChanged(const QString& directory);
    void watchTree(const QString& root);
    void deliverChanges();

    const QString mPath;
    std::unique_ptr<QFileSystemWatcher> mWatcher;
    QTimer mLatency;
    QStringList mPendingDirectories;
    bool mRefusalLogged = false;
};
