#pragma once

#include <QDateTime>

#include <functional>

// The time analytics and usage tracking read: the system's local time, or a test's own clock.
// Safe from any thread.
class KRAnalyticsClock
{
public:
    static QDateTime now();
    // Replaces the clock; an empty function returns to the system's.
    static void setNowFunction(std::function<QDateTime()> now);
};
