#pragma once

#include <functional>
#include <memory>

// What start-up, the purpose page and the menus ask of the information notices. The information
// manager installs itself here.
class KRInformationServices
{
public:
    virtual ~KRInformationServices() = default;

    // The installed services; without one, a stand-in with no notices, as without network.
    static KRInformationServices& shared();
    static void install(std::shared_ptr<KRInformationServices> services);

    // A thread of the start-up's server checks, under their deadline: fetches the current notices
    // (and pops up a new one); returns once they are read.
    virtual void loadInformation() = 0;
    // Main thread: whether a notice is there for the user's country (the menu offers it then), and
    // showing it from the menu; the completion runs once the notice is closed (at once without one).
    virtual bool haveNotification() { return false; }
    virtual void showInformation(const std::function<void()>& completion) { completion(); }
    // Main thread: shows the notices not shown before; the completion runs once they are closed (at
    // once without any).
    virtual void showNewInformation(const std::function<void()>& completion) { completion(); }
};
