#pragma once

#include <QString>

#include <memory>

// What the edit session shows the user: alerts by their localisation key and the loading sheet
// over the main window. The interface layer installs its presenter here; until then (and in tests)
// KREditSessionPresenterStandIn records the calls. Main thread only.
class KREditSessionPresenter
{
public:
    virtual ~KREditSessionPresenter() = default;

    // The installed presenter; a stand-in is made on first use when none is.
    static KREditSessionPresenter& shared();
    // Replaces the presenter (null reinstalls a fresh stand-in on next use).
    static void install(std::shared_ptr<KREditSessionPresenter> presenter);

    // Shows the alert of the key ("alert_invalidate_template", ...) and returns once dismissed.
    virtual void showAlert(const QString& key) = 0;
    // Shows the loading sheet on the main window and returns at once.
    virtual void startLoading() = 0;
    // Closes the loading sheet and lets pending drawing complete.
    virtual void endLoading() = 0;
};
