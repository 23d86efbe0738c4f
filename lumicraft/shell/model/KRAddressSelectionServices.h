#pragma once

#include <memory>

// What navigation asks of the address book: to drop every selected address when the user returns
// to the start. The address book installs its data manager here. Main thread only.
class KRAddressSelectionServices
{
public:
    virtual ~KRAddressSelectionServices() = default;

    // The installed services; without one, a stand-in with nothing selected.
    static KRAddressSelectionServices& shared();
    static void install(std::shared_ptr<KRAddressSelectionServices> services);

    virtual void deselectAllAddressData() = 0;
};
