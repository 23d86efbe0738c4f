#pragma once

#include "KRAlertPresenter.h"

// Shows each alert as a KRAlertDialog over the application's main window.
class KRAlertDialogPresenter : public KRAlertPresenter
{
public:
    int runModal(KRAlert& alert) override;
};
