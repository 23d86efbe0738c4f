#pragma once

#include "KRAlertPresenter.h"

// Shows each alert as a KRAlertDialog over the application's main window; an alert of a start that
// ends before the program installed its shell has no parent window.
class KRAlertDialogPresenter : public KRAlertPresenter
{
public:
    int runModal(KRAlert& alert) override;
};
