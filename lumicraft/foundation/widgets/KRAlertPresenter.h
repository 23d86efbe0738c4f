#pragma once

#include "KRAlert.h"

#include <memory>

// Shows an alert modally and answers the button pressed (1000 + index), filling in the
// suppression check box's state. Called on the main thread only. While none is installed the
// alerts are dialogs (KRAlertDialogPresenter); tests install one that answers without a screen.
class KRAlertPresenter
{
public:
    virtual ~KRAlertPresenter() = default;
    virtual int runModal(KRAlert& alert) = 0;

    // The installed presenter, else the dialogs.
    static KRAlertPresenter& shared();
    // Installs the presenter (null: the dialogs again).
    static void install(std::shared_ptr<KRAlertPresenter> presenter);
};
