/*
 * Puts the edit session's requests on screen and hands the answers back in two ways: the delete
 * questions return a bool directly, while the photo chooser and the trimming sheet answer through
 * the caller's callback. The one state kept between calls is the loading sheet's controller, which
 * startLoading fills and endLoading checks.
 */
#include "KRSheetEditSessionPresenter.h"

#include "KRAdditionalImageObject.h"
#include "KRAlertController.h"
#include "KRFilePanels.h"
#include "KRLoadingWindowController.h"
#include "KRLocalization.h"
#include "KRTrimWindowController.h"
#include "KRUtil.h"

KRSheetEditSessionPresenter::KRSheetEditSessionPresenter() = default;

KRSheetEditSessionPresenter::~KRSheetEditSessionPresenter() = default;

void KRSheetEditSessionPresenter::showAlert(const QString& key)
{
    KRAlertController::alertWithLocalizationKey(key);
}

void KRSheetEditSessionPresenter::showAlertWithReason(const QString& key, const QString& reason)
{
    KRAlertController::alertSyncWithTitle(KRLocalizedString(key), reason);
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
    // A result other than KRConfirmResultDelete counts as no.
    return KRAlertController::confDeleteItem() == KRConfirmResultDelete;
}

bool KRSheetEditSessionPresenter::confirmDeleteProtrudingItem()
{
    return KRAlertController::confDeleteProtrudingItem() == KRConfirmResultDelete;
}

void KRSheetEditSessionPresenter::openSelectPhoto(const std::function<void(const QString& path)>& didFinish)
{
    KRFilePanels::openSelectPhoto(false, [didFinish](KRModalResponse response, const QList<QUrl>& urls) {
        // A cancelled panel, or an ok without a file, still calls didFinish, with an empty string,
        // so the caller must test the path.
        didFinish(response == KRModalResponse::ok && !urls.isEmpty() ? urls.first().toLocalFile() : QString());
    });
}

void KRSheetEditSessionPresenter::trimImageObject(const std::shared_ptr<KRObject>& image,
                                                  const std::function<void(bool finished)>& didFinish)
{
    // The static cast below does no check of its own and relies on this class test.
    if (!image || image->objectClass() != KRObjectClass::AdditionalImage) {
        didFinish(false);
        return;
    }
    // The sheet's controller lives until its completion has run.
    auto controller = std::make_shared<KRTrimWindowController>();
    controller->trimWithImageObject(std::static_pointer_cast<KRAdditionalImageObject>(image),
                                    [controller, didFinish](bool finished) mutable {
                                        // didFinish runs before the captured pointer is dropped,
                                        // so the controller still exists while the caller handles
                                        // the result.
                                        didFinish(finished);
                                        controller.reset();
                                    });
}
