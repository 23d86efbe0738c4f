/*
 * Runs jobs on one process-wide thread pool, created at the first run() and drained when static
 * objects are destroyed at exit.
 */
#include "NetfetchWorkers.h"

#include <QThreadPool>

#include <atomic>

namespace {

std::atomic_bool shuttingDown{false};

struct WorkerPool
{
    QThreadPool pool;

    WorkerPool()
    {
        pool.setMaxThreadCount(4096);
        pool.setExpiryTimeout(10'000);
    }

    ~WorkerPool()
    {
        // Set before waiting, so that transfers polling isShuttingDown() can stop early instead of
        // holding up the exit.
        shuttingDown = true;
        pool.waitForDone();
    }
};

WorkerPool& workerPool()
{
    static WorkerPool instance;
    return instance;
}

}  // namespace

void NetfetchWorkers::run(std::function<void()> job)
{
    workerPool().pool.start(std::move(job));
}

bool NetfetchWorkers::isShuttingDown()
{
    return shuttingDown;
}
