#pragma once

#include "KREditSessionPresenter.h"

#include <memory>

class KRLoadingWindowController;

// What the edit session shows, on screen: its alerts and the object commands' questions through
// KRAlertController, the photo chooser (KRFilePanels) and the loading sheet
// (KRLoadingWindowController) and the trimming sheet over the main window. Main thread only.
class KRSheetEditSessionPresenter : public KREditSessionPresenter
{
public:
    KRSheetEditSessionPresenter();
    ~KRSheetEditSessionPresenter() override;

    void showAlert(const QString& key) override;
    void showAlertWithReason(const QString& key, const QString& reason) override;
    // A second start while the sheet is shown keeps the one sheet.
    void startLoading() override;
    // Ends the sheet with return code 1, then lets pending drawing complete; nothing without a sheet.
    void endLoading() override;
    bool confirmDeleteItem() override;
    bool confirmDeleteProtrudingItem() override;
    void openSelectPhoto(const std::function<void(const QString& path)>& didFinish) override;
    // The trimming sheet (KRTrimWindowController) over a free image; false at once for any other object.
    void trimImageObject(const std::shared_ptr<KRObject>& image, const std::function<void(bool finished)>& didFinish) override;

private:
    std::unique_ptr<KRLoadingWindowController> mLoadingWindowController;
};
