/*
 * Forwards the check on the calling thread, returning when the manager's call does.
 */
#include "KRTemplateUpdateCheck.h"

#include "KRTemplateDownloadManager.h"

void KRTemplateUpdateCheck::confirmTemplateUpdate()
{
    mManager.confirmTemplateUpdate();
}
