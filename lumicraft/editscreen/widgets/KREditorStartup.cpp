/*
 * Puts three shared services in place at start-up, two of them built here and the third the
 * caller's catalogue, moved into its install call.
 */
#include "KREditorStartup.h"

#include "KREditSessionInspectorOperations.h"
#include "KRInspectorCatalogue.h"
#include "KRSheetEditSessionPresenter.h"

void KREditorStartup::installServices(std::shared_ptr<KRInspectorCatalogue> catalogue)
{
    KREditSessionPresenter::install(std::make_shared<KRSheetEditSessionPresenter>());
    KRInspectorOperations::install(std::make_shared<KREditSessionInspectorOperations>());
    KRInspectorCatalogue::install(std::move(catalogue));
}
