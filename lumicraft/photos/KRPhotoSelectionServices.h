#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

// The photo selection window the edit page opens over the main window: the user chooses the photos
// of the design (the photo list of KRPhotoListServices). The program installs its window here.
// Main thread only.
class KRPhotoSelectionServices
{
public:
    // Called once when the window ends: true on OK, with the option bits of the selection.
    using Completion = std::function<void(bool ok, quint64 optionFlags)>;

    virtual ~KRPhotoSelectionServices() = default;

    // The installed services; without them the window ends at once unchosen (KRInstalledService
    // logs the omission).
    static KRPhotoSelectionServices& shared();
    // Installs the services (null: none).
    static void install(std::shared_ptr<KRPhotoSelectionServices> services);

    virtual void showPhotoSelection(const Completion& completion) = 0;
};
