#pragma once

#include "KREditSessionPresenter.h"

#include <memory>

class KRLoadingWindowController;

// What the edit session shows, on screen: its alerts through KRAlertController and the loading
// sheet (KRLoadingWindowController) over the main window. Main thread only.
class KRSheetEditSessionPresenter : public KREditSessionPresenter
{
public:
    KRSheetEditSessionPresenter();
    ~KRSheetEditSessionPresenter() override;

    void showAlert(const QString& key) override;
    // A second start while the sheet is shown keeps the one sheet.
    void startLoading() override;
    // Ends the sheet with return code 1, then lets pending drawing complete; nothing without a sheet.
    void endLoading() override;

private:
    std::unique_ptr<KRLoadingWindowController> mLoadingWindowController;
};
