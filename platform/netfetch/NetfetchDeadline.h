#pragma once

#include <atomic>
#include <chrono>
#include <memory>

// One end in time and one cancel shared by a group of transfers: the start-up's server checks, or a
// template update run over several files. While a Scope is open on a thread, every transfer made on
// that thread, and every asynchronous request or download started from it, ends by the deadline at
// the latest and stops once the group is cancelled. Any thread.
class NetfetchDeadline
{
public:
    using Clock = std::chrono::steady_clock;

    // A deadline `time` from now.
    static std::shared_ptr<NetfetchDeadline> after(Clock::duration time);

    Clock::time_point expiry() const { return mExpiry; }
    // The time left; zero once the deadline has passed.
    std::chrono::milliseconds remaining() const;
    bool hasPassed() const { return Clock::now() >= mExpiry; }

    // Stops the group's transfers at their next progress check (about once a second at the latest).
    void cancel() { mCancelled = true; }
    bool isCancelled() const { return mCancelled; }

    // Puts the deadline over the calling thread's transfers until the scope ends. An inner scope
    // replaces an outer one while it is open.
    class Scope
    {
    public:
        explicit Scope(std::shared_ptr<NetfetchDeadline> deadline);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<NetfetchDeadline> mOuter;
    };

    // The deadline over the calling thread's transfers; null when there is none.
    static std::shared_ptr<NetfetchDeadline> current();

private:
    explicit NetfetchDeadline(Clock::time_point expiry);

    Clock::time_point mExpiry;
    std::atomic_bool mCancelled{false};
};
