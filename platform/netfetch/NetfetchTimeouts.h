#pragma once

#include <chrono>

// Time limits of one transfer. A transfer that breaks any of them ends in failure, so no
// caller waits forever on a stalled server.
struct NetfetchTimeouts
{
    std::chrono::milliseconds connect{60'000};  // to establish the connection
    std::chrono::milliseconds transfer{0};      // whole transfer; 0 = no limit beyond the low-speed one (avoid)
    long lowSpeedBytesPerSecond = 1;            // slower than this ...
    std::chrono::seconds lowSpeedTime{60};      // ... for this long ends the transfer

    // Limits of requests (GET, HEAD, POST): the connection and low-speed limits above and
    // a whole-transfer limit of two minutes.
    static NetfetchTimeouts requestDefaults();
    // Limits of file downloads: the same connection and low-speed limits, and a whole-transfer
    // limit of thirty minutes, so a file trickling in a byte at a time still ends.
    static NetfetchTimeouts downloadDefaults();
    // These limits, with the connection and whole-transfer limits cut to the time left.
    NetfetchTimeouts within(std::chrono::milliseconds timeLeft) const;

    // Replaces both defaults for the rest of the process (tests use short limits).
    static void setDefaults(const NetfetchTimeouts& request, const NetfetchTimeouts& download);
};
