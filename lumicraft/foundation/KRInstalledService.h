#pragma once

#include <atomic>
#include <memory>
#include <mutex>

// Logs, on standard error and in the program's log, that a service was asked for before anyone
// installed it: a programming error of the program's start-up.
void KRReportMissingService(const char* interfaceName);

// The one way to plug in a service: a part of the application declares a small interface class,
// a later part (or the program's start-up function) fills it, and this slot holds the one
// implementation. The programs install every real service in their start-up function; tests install
// the recording stand-ins of tests/support.
//
// A service asked for while none is installed is a programming error: it is logged (once per
// interface) and answered by the interface's Unset implementation, which gives the safe "no".
// The slot is atomic, so a service may be read from any thread; installing belongs to start-up and
// to tests, before the service is used.
template<class Interface>
class KRInstalledService
{
public:
    // The installed service, or (after logging) the one Unset, made on first need.
    template<class Unset>
    static Interface& shared(const char* interfaceName)
    {
        if (Interface* service = slot().load().get())
            return *service;
        static std::once_flag reported;
        std::call_once(reported, [interfaceName] { KRReportMissingService(interfaceName); });
        static Unset unset;
        return unset;
    }

    // Installs the service; null takes it out again.
    static void install(std::shared_ptr<Interface> service) { slot().store(std::move(service)); }

    // The installed service, or null.
    static std::shared_ptr<Interface> installed() { return slot().load(); }

private:
    static std::atomic<std::shared_ptr<Interface>>& slot()
    {
        static std::atomic<std::shared_ptr<Interface>> installed;
        return installed;
    }
};
