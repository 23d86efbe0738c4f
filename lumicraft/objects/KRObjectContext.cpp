#include "KRObjectContext.h"

#include "KRInstalledService.h"

namespace {
// Before the edit session installs its context: layout mode, the version-3 form, zero paper, no
// page frame, nothing marked.
class UnsetObjectContext : public KRObjectContext
{
public:
    KREditMode editMode() const override { return KREditMode::layout; }
    bool isCreateByVer3OrlaterPage() const override { return true; }
    void setIsEdited(bool) override { }
    KRCoordinateConverter coordinateConverter() const override { return KRCoordinateConverter(); }
    QRectF pagePrintingFrame() const override { return QRectF(); }
};
}  // namespace

KRObjectContext& KRObjectContext::shared()
{
    return KRInstalledService<KRObjectContext>::shared<UnsetObjectContext>("KRObjectContext");
}

void KRObjectContext::install(std::shared_ptr<KRObjectContext> context)
{
    KRInstalledService<KRObjectContext>::install(std::move(context));
}
