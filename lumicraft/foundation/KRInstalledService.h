#pragma once

#include <memory>

// Logs, on standard error and in the program's log, that a service was asked for before anyone
// installed it: a programming error of the program's start-up.
void KRReportMissingService(const char* interfaceName);

// The one installed implementation of a service interface that a later part of the application
// fills, with a stand-in made on first use until then. Main thread only.
template<class Interface>
class KRInstalledService
{
public:
    template<class StandIn>
    static Interface& shared()
    {
        auto& installed = slot();
        if (!installed)
            installed = std::make_shared<StandIn>();
        return *installed;
    }

    // Null reinstalls a fresh stand-in on next use.
    static void install(std::shared_ptr<Interface> service) { slot() = std::move(service); }

private:
    static std::shared_ptr<Interface>& slot()
    {
        static std::shared_ptr<Interface> installed;
        return installed;
    }
};
