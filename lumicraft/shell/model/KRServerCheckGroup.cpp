/*
 * Runs each check on its own thread within a scope of the shared deadline, and returns a future
 * for its end.
 */
#include "KRServerCheckGroup.h"

#include "NetfetchDeadline.h"

KRServerCheckGroup::KRServerCheckGroup(std::chrono::milliseconds time)
    : mDeadline(NetfetchDeadline::after(time))
{
}

KRServerCheckGroup::~KRServerCheckGroup()
{
    cancel();
    // Needed before mThreads is destroyed: destroying a std::thread that is still joinable
    // terminates the program.
    for (std::thread& thread : mThreads)
        thread.join();
}

std::shared_future<void> KRServerCheckGroup::start(Check check)
{
    std::packaged_task<void()> task([deadline = mDeadline, check = std::move(check)] {
        const NetfetchDeadline::Scope scope(deadline);
        check();
    });
    std::shared_future<void> ended = task.get_future().share();
    mThreads.emplace_back(std::move(task));
    return ended;
}

void KRServerCheckGroup::cancel()
{
    mDeadline->cancel();
}
