#pragma once

#include <functional>
#include <memory>

class KRContentsObjectInfo;

// How the edit page lets the user choose another design of the current category, in the paper size
// already chosen, to add a page made from it. The selection screens install their design window
// here at start-up. Main thread only.
class KRDesignSelectionServices
{
public:
    // Called once: true with the chosen design (its file on disk), or false with none.
    using Completion = std::function<void(bool chosen, const std::shared_ptr<KRContentsObjectInfo>& design)>;

    virtual ~KRDesignSelectionServices() = default;

    // The installed services; without them, the safe "no" (KRInstalledService logs the omission).
    static KRDesignSelectionServices& shared();
    // Installs the services (null: none).
    static void install(std::shared_ptr<KRDesignSelectionServices> services);

    // Shows the design window as a sheet on the main window and reports its outcome.
    virtual void showDesignSelection(const Completion& completion) = 0;
};
