#pragma once

#include "KRAlert.h"

#include <memory>

// Shows an alert modally and answers the button pressed (1000 + index), filling in the
// suppression check box's state. Called on the main thread only. The programs install the dialogs
// (KRAlertDialogPresenter) at start-up; tests install one that answers without a screen. Asked for
// while none is installed, it is logged as a missing service and the alerts are dialogs.
class KRAlertPresenter
{
public:
    virtual ~KRAlertPresenter() = default;
    virtual int runModal(KRAlert& alert) = 0;

    // The installed presenter, else (logged) the dialogs.
    static KRAlertPresenter& shared();
    // Installs the presenter (null: none).
    static void install(std::shared_ptr<KRAlertPresenter> presenter);
};
