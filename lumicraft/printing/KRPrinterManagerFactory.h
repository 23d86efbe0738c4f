#pragma once

#include <memory>

class KRPrinterManager;

// Makes the printer manager of the process (KRPrinterManager::sharedManager()) on the first
// printer question: the quick-print tool installs its own kind of manager, tests one over
// simulated printers. While none is installed the manager is a plain one over the installed SDK
// libraries. Installing belongs to start-up, before the first printer question.
class KRPrinterManagerFactory
{
public:
    virtual ~KRPrinterManagerFactory() = default;

    virtual std::unique_ptr<KRPrinterManager> makeManager() = 0;

    // The installed factory, or null.
    static std::shared_ptr<KRPrinterManagerFactory> installed();
    // Installs the factory (null: none).
    static void install(std::shared_ptr<KRPrinterManagerFactory> factory);
};
