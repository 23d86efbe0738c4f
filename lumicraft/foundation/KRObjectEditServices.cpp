#include "KRObjectEditServices.h"

#include "KRInstalledService.h"

namespace {
// Before the edit session is installed: nothing is selected and no undo record is taken.
class UnsetObjectEditServices : public KRObjectEditServices
{
public:
    KRObjectList selectedObjects() override { return {}; }
    void selectObjectDidEdit() override { }
    bool reserveUndoRecordWithType(KRUndoRecordType, const KRObjectList&) override { return false; }
    void decideReserveUndoRecord() override { }
    void cancelReserveUndoRecord() override { }
};
}  // namespace

KRObjectEditServices& KRObjectEditServices::shared()
{
    return KRInstalledService<KRObjectEditServices>::shared<UnsetObjectEditServices>("KRObjectEditServices");
}

void KRObjectEditServices::install(std::shared_ptr<KRObjectEditServices> services)
{
    KRInstalledService<KRObjectEditServices>::install(std::move(services));
}
