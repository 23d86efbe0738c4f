/*
 * Changes a temporary folder on disk and checks which batches of directories a folder observer
 * signals for it. A receiver is connected before observing starts and collects each signalled
 * list, while the waiting helpers run the Qt event loop so that notifications can be delivered.
 * The changes follow the start of observing, and the expected paths go through the same cleaning
 * helper as the observed one.
 */
#include "KRFolderObserver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Generous waits: the observer gathers for one second, a loaded machine may be slower.
constexpr int patienceMs = 6000;

void touch(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
}

// Runs the event loop until the condition holds or the patience is spent.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = patienceMs)
{
    QDeadlineTimer deadline(milliseconds);
    // Without a wait flag processEvents returns once nothing is pending, so this loop polls; the
    // 20 ms cap makes a steady stream of events give way to the condition and the deadline.
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so a condition met during the last pass counts even when the deadline has
    // passed.
    return condition();
}

// The condition never holds, so the full 1500 ms are spent: longer than the one second of
// gathering, which gives an unwanted second batch time to appear.
void settle()
{
    waitUntil([] { return false; }, 1500);
}

class Receiver : public QObject
{
public:
    explicit Receiver(KRFolderObserver& observer)
    {
        // With the receiver as context object, Qt drops the connection when the receiver is
        // destroyed, so the lambda cannot run on a dead object.
        connect(&observer, &KRFolderObserver::folderChanged, this,
                [this](KRFolderObserver*, const QStringList& directories) { batches << directories; });
    }
    QList<QStringList> batches;
};

class KRFolderObserverTest : public ::testing::Test
{
protected:
    QString path(const QString& relative = {}) const
    {
        return relative.isEmpty() ? QDir::cleanPath(dir.path()) : QDir::cleanPath(dir.path() + u'/' + relative);
    }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(KRFolderObserverTest, newFileGivesOneBatchWithItsFolder)
{
    KRFolderObserver observer(path());
    Receiver receiver(observer);
    observer.startObserving();
    observer.startObserving();  // a second start keeps the one watch set
    touch(path("photo.jpg"));
    touch(path("photo2.jpg"));
    ASSERT_TRUE(waitUntil([&] { return !receiver.batches.isEmpty(); }));
    settle();
    // Two files and two starts still give a single batch, which names the folder once.
    EXPECT_EQ(receiver.batches, (QList<QStringList>{{path()}}));
}

TEST_F(KRFolderObserverTest, changesBelowReportTheSubFolderAlsoForFoldersMadeLater)
{
    ASSERT_TRUE(QDir().mkpath(path("old/deep")));
    KRFolderObserver observer(path());
    Receiver receiver(observer);
    observer.startObserving();

    touch(path("old/deep/a.jpg"));
    ASSERT_TRUE(waitUntil([&] { return !receiver.batches.isEmpty(); }));
    EXPECT_EQ(receiver.batches.first(), QStringList{path("old/deep")});

    // Emptied before each further change, so that first() is the batch of that change.
    receiver.batches.clear();
    ASSERT_TRUE(QDir().mkdir(path("new")));
    ASSERT_TRUE(waitUntil([&] { return !receiver.batches.isEmpty(); }));
    // A new folder is reported as a change of its parent, not under its own path.
    EXPECT_EQ(receiver.batches.first(), QStringList{path()});

    receiver.batches.clear();
    touch(path("new/b.jpg"));
    ASSERT_TRUE(waitUntil([&] { return !receiver.batches.isEmpty(); }));
    EXPECT_EQ(receiver.batches.first(), QStringList{path("new")});
}

TEST_F(KRFolderObserverTest, stoppedObserverOrGoneReceiverGetsNothing)
{
    KRFolderObserver idle(path());
    idle.stopObserving();  // nothing to stop
    EXPECT_FALSE(idle.isObserving());

    KRFolderObserver stopped(path());
    Receiver toldNothing(stopped);
    stopped.startObserving();
    stopped.stopObserving();

    KRFolderObserver observer(path());
    auto* gone = new Receiver(observer);
    Receiver stays(observer);
    observer.startObserving();
    touch(path("a.jpg"));
    // Deleted after the change but before the event loop runs again, so the batch is still to come
    // when its receiver is gone.
    delete gone;
    ASSERT_TRUE(waitUntil([&] { return !stays.batches.isEmpty(); }));
    // Checked only after the running observer has reported the same change.
    EXPECT_TRUE(toldNothing.batches.isEmpty());
}
