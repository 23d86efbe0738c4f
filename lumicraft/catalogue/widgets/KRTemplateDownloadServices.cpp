/*
 * Access to the template services goes through a shared holder, with an offline implementation as
 * the fallback type. Its operations fetch nothing and run any given callback before they return.
 */
#include "KRTemplateDownloadServices.h"

#include "KRContentsObjectInfo.h"
#include "KRInstalledService.h"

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
    // A design that is already downloaded reports 0; a null one or one not yet downloaded reports
    // 1.
    if (didFinish)
        didFinish(design && design->isDownloaded() ? 0 : 1);
}

void KRTemplateDownloadServices::Offline::showTemplateUpdateWindow(quint64, const std::function<void(int)>& handler)
{
    // No window opens; the handler gets 0 at once.
    if (handler)
        handler(0);
}

void KRTemplateDownloadServices::Offline::updateTemplates(const std::function<void()>& completion)
{
    if (completion)
        completion();
}
