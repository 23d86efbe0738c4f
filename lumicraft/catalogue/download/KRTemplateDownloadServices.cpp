/*
 * Gives access to the download services of the process and supplies the Offline set, which
 * transfers nothing. Offline judges requests by what is already on disk and calls a given handler
 * before the method returns, so callers must be ready for an immediate answer.
 */
#include "KRTemplateDownloadServices.h"

#include "KRContentsObjectInfo.h"
#include "KRInstalledService.h"
#include "KRSafePath.h"
#include "KRUtil.h"
#include "network/KRNetworkUtils.h"

#include <QFileInfo>
#include <QThreadPool>

KRTemplateDownloadServices& KRTemplateDownloadServices::shared()
{
    return KRInstalledService<KRTemplateDownloadServices>::shared<Offline>("KRTemplateDownloadServices");
}

void KRTemplateDownloadServices::install(std::shared_ptr<KRTemplateDownloadServices> services)
{
    KRInstalledService<KRTemplateDownloadServices>::install(std::move(services));
}

void KRTemplateDownloadServices::Offline::downloadTemplateWithInfo(const std::shared_ptr<KRContentsObjectInfo>& design,
                                                                   const DownloadCompletion& didFinish)
{
    // A missing design counts as not downloaded, and cancelled lets the caller stop without a
    // transfer error.
    if (didFinish)
        didFinish(design && design->isDownloaded() ? KRDownloadResult::done : KRDownloadResult::cancelled);
}

// Answers done only if each named file already exists in the folder; an empty list therefore gives
// done.
KRDownloadResult KRTemplateDownloadServices::resultWithoutServer(const QStringList& fileNames, const QString& directory)
{
    for (const QString& name : fileNames) {
        const QString path = KRSafePath::childPath(directory, name);
        // An empty path means that childPath gave no usable path for the name, which is treated
        // like an absent file.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return KRDownloadResult::cancelled;
    }
    return KRDownloadResult::done;
}

void KRTemplateDownloadServices::Offline::downloadTemplateFiles(const QStringList& fileNames, const QString& directory, quint64,
                                                                const DownloadCompletion& didFinish)
{
    if (didFinish)
        didFinish(resultWithoutServer(fileNames, directory));
}

void KRTemplateDownloadServices::Offline::showTemplateUpdateWindow(KRTemplateUpdateMode,
                                                                   const std::function<void(UpdateAnswer)>& handler)
{
    if (handler)
        handler(answerLater);
}

void KRTemplateDownloadServices::Offline::updateTemplates(const std::function<void()>& completion)
{
    if (completion)
        completion();
}

void KRTemplateDownloadServices::openApplicationDownloadPageInBrowser()
{
    // The address is looked up on a pool thread so that the caller does not wait for it, and the
    // browser is opened from the main thread. The page is captured by value because the worker's
    // local variable may be gone by then.
    QThreadPool::globalInstance()->start([] {
        const std::optional<QUrl> page = KRNetworkUtils::applicationDownloadURL();
        KRUtil::executeMainThread([page] { KRNetworkUtils::openInBrowserWithURL(page); });
    });
}
