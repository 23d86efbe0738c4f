#include "KRSheetEditSessionPresenter.h"

#include "KRAlertController.h"
#include "KRLoadingWindowController.h"
#include "KRUtil.h"

KRSheetEditSessionPresenter::KRSheetEditSessionPresenter() = default;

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
