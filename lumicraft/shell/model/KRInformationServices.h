#pragma once

#include <memory>

// What start-up asks of the information notices: to fetch the current notices (and pop up a new
// one). The information manager installs itself here. Called on the start-up worker thread; it
// returns once the notices are read.
class KRInformationServices
{
public:
    virtual ~KRInformationServices() = default;

    // The installed services; without one, a stand-in with no notices, as without network.
    static KRInformationServices& shared();
    static void install(std::shared_ptr<KRInformationServices> services);

    virtual void loadInformation() = 0;
};
