/*
 * Joins the template download manager to the sheets and alerts. A design request becomes a file
 * request, which looks up the server on a pool thread and returns to the main thread to open a
 * download sheet. An update run takes its server and its list from the manager, then hands back
 * the finished entries and any postcode list. Each sheet is created without a parent and deletes
 * itself later from its own completion. Retries start again from the public method, so the server
 * and the network are checked afresh.
 */
#include "KRTemplateDownloadWindowServices.h"

#include "KRAddressDataManager.h"
#include "KRAlertController.h"
#include "KRContentsObjectInfo.h"
#include "download/KRDownloadResult.h"
#include "KRPath.h"
#include "download/KRPostcodeUpdateInfo.h"
#include "download/KRTemplateDownloadManager.h"
#include "KRTemplateDownloadWindow.h"
#include "KRTemplateUpdateWindow.h"
#include "KRUtil.h"
#include "network/KRNetworkEnvironment.h"

#include <QFileInfo>
#include <QThreadPool>

namespace {
using enum KRDownloadResult;
}

KRTemplateDownloadWindowServices::KRTemplateDownloadWindowServices(KRTemplateDownloadManager& manager)
    : mManager(manager)
{
}

void KRTemplateDownloadWindowServices::downloadTemplateWithInfo(const std::shared_ptr<KRContentsObjectInfo>& design,
                                                                const DownloadCompletion& didFinish)
{
    // This case calls didFinish before the method returns, so a caller must have its state ready
    // beforehand.
    if (design && design->isDownloaded()) {
        if (didFinish)
            didFinish(done);
        return;
    }
    // A null design also ends up here. Without a file name there is nothing to ask the server for,
    // so the request counts as cancelled.
    if (!design || !design->fileName()) {
        if (didFinish)
            didFinish(cancelled);
        return;
    }
    downloadTemplateFiles({*design->fileName()}, design->contentsGroupDirectoryPath(), KRContentsObjectInfo::builtIn, didFinish);
}

void KRTemplateDownloadWindowServices::downloadTemplateFiles(const QStringList& fileNames, const QString& directory,
                                                             quint64 contentsType, const DownloadCompletion& didFinish)
{
    // The server base may take the redirect service a while to name: asked off the interface thread.
    KRTemplateDownloadManager* manager = &mManager;
    // The pool step and the main thread step both use this object, so it must stay alive until the
    // look-up has come back.
    QThreadPool::globalInstance()->start([this, manager, fileNames, directory, contentsType, didFinish] {
        const std::optional<QUrl> base
            = KRNetworkEnvironment::isNetworkAvailable() ? manager->getServerURLWithContentsType(contentsType) : std::nullopt;
        KRUtil::executeMainThread([this, base, fileNames, directory, contentsType, didFinish] {
            // The base is empty both when there is no network and when the manager cannot name a
            // server; both give the same notice and cancel the request.
            if (!base) {
                KRAlertController::alertTemplateDownloadNetworkDisconnect();
                if (didFinish)
                    didFinish(cancelled);
                return;
            }
            runFileDownload(*base, fileNames, directory, contentsType, didFinish);
        });
    });
}

void KRTemplateDownloadWindowServices::runFileDownload(const QUrl& base, const QStringList& fileNames, const QString& directory,
                                                       quint64 contentsType, const DownloadCompletion& didFinish)
{
    auto* window = new KRTemplateDownloadWindow(base, KRTemplateDownloadWindow::modeFiles, contentsType);
    window->downloadTemplateWithFiles(fileNames, directory,
                                      [this, window, fileNames, directory, contentsType, didFinish](KRDownloadResult code) {
                                          // The completion is called from the window's own code,
                                          // so the window may only be deleted once control is back
                                          // in the event loop.
                                          window->deleteLater();
                                          // A retry passes didFinish on instead of calling it, so
                                          // the caller hears once, after the last attempt.
                                          // Declining turns the failure into cancelled; a caller
                                          // therefore does not receive transferFailed from here.
                                          if (code == transferFailed) {
                                              if (KRAlertController::confTemplateRoadError() == KRConfirmResultRetry) {
                                                  downloadTemplateFiles(fileNames, directory, contentsType, didFinish);
                                                  return;
                                              }
                                              code = cancelled;
                                          } else if (code == localStepFailed) {
                                              // Unlike a failed transfer, a failed local step
                                              // offers no retry, and its code reaches the caller
                                              // unchanged.
                                              KRAlertController::alertTemplateCopyError();
                                          }
                                          if (didFinish)
                                              didFinish(code);
                                      });
}

bool KRTemplateDownloadWindowServices::isNeedApplicationUpdate()
{
    return mManager.isNeedApplicationUpdate();
}

bool KRTemplateDownloadWindowServices::isUpdateCategory()
{
    return mManager.isUpdateCategory();
}

void KRTemplateDownloadWindowServices::resetUpdateflags()
{
    mManager.resetUpdateflags();
}

void KRTemplateDownloadWindowServices::showTemplateUpdateWindow(KRTemplateUpdateMode mode,
                                                                const std::function<void(UpdateAnswer)>& handler)
{
    auto* window = new KRTemplateUpdateWindow(mode, mManager);
    window->beginModalSheet([window, handler](KRModalResponse response) {
        window->deleteLater();
        // Any response other than ok counts as later, so closing the offer in some other way does
        // not start an update.
        if (handler)
            handler(response == KRModalResponse::ok ? answerUpdateNow : answerLater);
    });
}

void KRTemplateDownloadWindowServices::updateTemplates(const std::function<void()>& completion)
{
    const std::optional<QUrl> base = mManager.updateItemServerURL();
    if (!base) {
        KRAlertController::errorAbnormalDetection();
        return;
    }
    if (!KRNetworkEnvironment::isNetworkAvailable()) {
        askToRetryUpdate(completion);
        return;
    }
    auto* window = new KRTemplateDownloadWindow(*base, KRTemplateDownloadWindow::modeUpdate, KRContentsObjectInfo::builtIn);
    window->updateTemplatesWithList(mManager.updateList(),
                                    [this, window, completion](const KRTemplateDownloadWindow::Entries& finished,
                                                               KRDownloadResult code, const QString& postcodeCSVPath) {
                                        window->deleteLater();
                                        // Only a notice: the steps below run for every result
                                        // code, so a run that stopped partway still has its
                                        // finished entries recorded.
                                        if (code == localStepFailed)
                                            KRAlertController::alertTemplateCopyError();
                                        // Items that did not finish keep their old local entry: the next start
                                        // offers them again.
                                        mManager.recordFinishedDirectories(finished);
                                        // The path is empty unless a postcode record finished in
                                        // this run; the present table is then left alone.
                                        if (!postcodeCSVPath.isEmpty())
                                            updatePostcodeDictionary(postcodeCSVPath);
                                        if (completion)
                                            completion();
                                        if (code == transferFailed)
                                            askToRetryUpdate(completion);
                                    });
}

void KRTemplateDownloadWindowServices::askToRetryUpdate(const std::function<void()>& completion)
{
    // While the network stays away, this and updateTemplates call each other, asking again each
    // time until the user declines.
    if (KRAlertController::alertTemplateNetworkError() == KRConfirmResultRetry)
        updateTemplates(completion);
}

void KRTemplateDownloadWindowServices::updatePostcodeDictionary(const QString& postcodeCSVPath)
{
    // The callback takes the manager and the folder by value and not this object, so it does not
    // depend on these services still being there.
    KRTemplateDownloadManager* manager = &mManager;
    // The folder that holds the list: for "staging/codes.csv" this is "staging". It is removed
    // whole later, so it must contain nothing that is still needed.
    const QString staging = QFileInfo(postcodeCSVPath).path();
    KRAddressDataManager& book = KRAddressDataManager::sharedManager();
    // The path has to be set before the rebuild is started, since updatePostcodeData is not given
    // it.
    book.setPostcodeCSVPath(postcodeCSVPath);
    book.updatePostcodeData([manager, staging](bool rebuilt) {
        // Recorded only after a successful rebuild, so a failed one is not noted as installed. The
        // folder goes in both cases, but not before this callback, because the list is the
        // rebuild's source.
        if (rebuilt)
            manager->recordInstalledPostcode();
        KRPath::removeDirectoryWithPath(staging);
    });
}
