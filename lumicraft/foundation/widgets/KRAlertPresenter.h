#pragma once

#include "KRAlert.h"

// Shows an alert modally and answers the button pressed (1000 + index), filling in the
// suppression check box's state. Called on the main thread only. The application uses
// KRAlertDialogPresenter; tests install one that answers without a screen.
class KRAlertPresenter
{
public:
    virtual ~KRAlertPresenter() = default;
    virtual int runModal(KRAlert& alert) = 0;
};
