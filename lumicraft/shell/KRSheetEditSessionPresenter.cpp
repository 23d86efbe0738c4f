/*
 * Answers the edit session's requests with the shell's dialogs, panels and loading sheet. Starts
 * are not counted: two startLoading() calls need one endLoading().
 */
#include "KRSheetEditSessionPresenter.h"

#include "KRAlertController.h"
#include "KRFilePanels.h"
#include "KRLoadingWindowController.h"
#include "KRUtil.h"

KRSheetEditSessionPresenter::KRSheetEditSessionPresenter() = default;

// Defined here because the header only forward-declares KRLoadingWindowController, and unique_ptr
// needs the complete type to delete it.
KRSheetEditSessionPresenter::~KRSheetEditSessionPresenter() = default;

void KRSheetEditSessionPresenter::showAlert(const QString& key)
{
    KRAlertController::alertWithLocalizationKey(key);
}

void KRSheetEditSessionPresenter::startLoading()
{
    if (!mLoadingWindowController)
        mLoadingWindowController = KRLoadingWindowController::beginLoadingSheet();
}

void KRSheetEditSessionPresenter::endLoading()
{
    if (!mLoadingWindowController)
        return;
    KRLoadingWindowController::endLoadingSheet(mLoadingWindowController);
    KRUtil::waitDrawingUpdateOfCurrentRunLoop();
}

bool KRSheetEditSessionPresenter::confirmDeleteItem()
{
    return KRAlertController::confDeleteItem() == KRConfirmResultDelete;
}

bool KRSheetEditSessionPresenter::confirmDeleteProtrudingItem()
{
    return KRAlertController::confDeleteProtrudingItem() == KRConfirmResultDelete;
}

void KRSheetEditSessionPresenter::openSelectPhoto(const std::function<void(const QString& path)>& didFinish)
{
    KRFilePanels::openSelectPhoto(false, [didFinish](int response, const QList<QUrl>& urls) {
        // Cancelling, an empty selection and a URL that is not a local file all reach didFinish as
        // an empty path, so the caller must test for that.
        didFinish(response == KRFilePanels::kResponseOK && !urls.isEmpty() ? urls.first().toLocalFile() : QString());
    });
}
