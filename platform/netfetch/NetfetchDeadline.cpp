/*
 * Keeps the current deadline in a thread-local pointer that a Scope swaps in and, on destruction,
 * puts back. Scopes on a thread must therefore close in reverse order of opening, and work moved
 * to another thread needs a Scope of its own there.
 */
#include "NetfetchDeadline.h"

#include <utility>

namespace {

thread_local std::shared_ptr<NetfetchDeadline> threadDeadline;

}  // namespace

NetfetchDeadline::NetfetchDeadline(Clock::time_point expiry)
    : mExpiry(expiry)
{
}

std::shared_ptr<NetfetchDeadline> NetfetchDeadline::after(Clock::duration time)
{
    return std::shared_ptr<NetfetchDeadline>(new NetfetchDeadline(Clock::now() + time));
}

std::chrono::milliseconds NetfetchDeadline::remaining() const
{
    const Clock::duration left = mExpiry - Clock::now();
    // Rounding up makes 0.3 ms read as 1 ms, so zero is given only once the expiry is reached.
    return left > Clock::duration::zero() ? std::chrono::ceil<std::chrono::milliseconds>(left) : std::chrono::milliseconds::zero();
}

NetfetchDeadline::Scope::Scope(std::shared_ptr<NetfetchDeadline> deadline)
    : mOuter(std::exchange(threadDeadline, std::move(deadline)))
{
}

NetfetchDeadline::Scope::~Scope()
{
    threadDeadline = std::move(mOuter);
}

std::shared_ptr<NetfetchDeadline> NetfetchDeadline::current()
{
    return threadDeadline;
}
