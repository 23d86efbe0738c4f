/*
 * Hands out and replaces the program's one custom template editor through KRInstalledService, with
 * Unavailable answering "not saved" while none is installed.
 */
#include "KRCustomTemplateEditorServices.h"

#include "KRInstalledService.h"

KRCustomTemplateEditorServices& KRCustomTemplateEditorServices::shared()
{
    return KRInstalledService<KRCustomTemplateEditorServices>::shared<Unavailable>("KRCustomTemplateEditorServices");
}

void KRCustomTemplateEditorServices::install(std::shared_ptr<KRCustomTemplateEditorServices> services)
{
    KRInstalledService<KRCustomTemplateEditorServices>::install(std::move(services));
}
