/*
 * Gives the inspectors one shared catalogue of stamp and background categories through
 * KRInstalledService. Until a catalogue is installed, shared() falls back on one with empty lists,
 * so callers need no null check.
 */
#include "KRInspectorCatalogue.h"

#include "KRInstalledService.h"

namespace {
class UnsetInspectorCatalogue : public KRInspectorCatalogue
{
public:
    KRCategoryInfoList stampCategories() override { return {}; }
    KRCategoryInfoList backgroundCategories() override { return {}; }
};
}  // namespace

KRInspectorCatalogue& KRInspectorCatalogue::shared()
{
    return KRInstalledService<KRInspectorCatalogue>::shared<UnsetInspectorCatalogue>("KRInspectorCatalogue");
}

void KRInspectorCatalogue::install(std::shared_ptr<KRInspectorCatalogue> catalogue)
{
    KRInstalledService<KRInspectorCatalogue>::install(std::move(catalogue));
}
