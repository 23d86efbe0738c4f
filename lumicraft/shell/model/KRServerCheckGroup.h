#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

class NetfetchDeadline;

// Checks that ask servers, run side by side, each on a thread of its own, under one deadline for
// them all: by then every transfer of theirs has ended (failed where the server had not answered),
// so each check goes on as it does when its server cannot be reached. Cancelling ends the
// transfers at once, in the same way.
class KRServerCheckGroup
{
public:
    using Check = std::function<void()>;

    // The deadline is `time` from now.
    explicit KRServerCheckGroup(std::chrono::milliseconds time);
    // Cancels what still runs and waits for it.
    ~KRServerCheckGroup();
    KRServerCheckGroup(const KRServerCheckGroup&) = delete;
    KRServerCheckGroup& operator=(const KRServerCheckGroup&) = delete;

    // Starts the check at once; its handle is ready when it has ended. One thread at a time.
    std::shared_future<void> start(Check check);
    // Any thread.
    void cancel();

private:
    std::shared_ptr<NetfetchDeadline> mDeadline;
    std::vector<std::thread> mThreads;
};
