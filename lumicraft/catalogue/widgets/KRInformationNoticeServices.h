#pragma once

#include <functional>
#include <memory>

// What the purpose page asks of the information notices: show the new ones, then go on. The
// notices install themselves here; until they exist the program installs Offline, which has none.
// Main thread only.
class KRInformationNoticeServices
{
public:
    virtual ~KRInformationNoticeServices() = default;

    // The installed services; without them, Offline's answer (KRInstalledService logs the omission).
    static KRInformationNoticeServices& shared();
    // Installs the services (null: none).
    static void install(std::shared_ptr<KRInformationNoticeServices> services);

    // Shows the notices not shown before; the completion runs once they are closed.
    virtual void showNewInformation(const std::function<void()>& completion) = 0;

    // Without a support server: no notice, the completion at once.
    class Offline;
};

class KRInformationNoticeServices::Offline : public KRInformationNoticeServices
{
public:
    void showNewInformation(const std::function<void()>& completion) override
    {
        if (completion)
            completion();
    }
};
