#pragma once

#include <QString>

#include <memory>

// What the edit session shows the user: alerts by their localisation key and the loading sheet
// over the main window. The programs install their presenter here at start-up
// (KRSheetEditSessionPresenter). Main thread only.
class KREditSessionPresenter
{
public:
    virtual ~KREditSessionPresenter() = default;

    // The installed presenter; without one, the safe "no" (KRInstalledService logs the omission).
    static KREditSessionPresenter& shared();
    // Installs the presenter (null: none).
    static void install(std::shared_ptr<KREditSessionPresenter> presenter);

    // Shows the alert of the key ("alert_invalidate_template", ...) and returns once dismissed.
    virtual void showAlert(const QString& key) = 0;
    // Shows the loading sheet on the main window and returns at once.
    virtual void startLoading() = 0;
    // Closes the loading sheet and lets pending drawing complete.
    virtual void endLoading() = 0;
};
