#pragma once

#include <functional>

// The threads on which asynchronous transfers run: one per transfer, so a report handler may
// itself wait for another transfer. At process exit every running transfer is stopped and awaited.
class NetfetchWorkers
{
public:
    static void run(std::function<void()> job);
    // True once the process is ending; running transfers stop at their next progress check.
    static bool isShuttingDown();
};
