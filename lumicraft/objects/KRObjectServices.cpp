#include "KRObjectServices.h"

#include "KRInstalledService.h"

namespace {
// Before the object operations are installed: nothing is selected, no editor opens, no drag
// begins, and no frame lies on a disc.
class UnsetObjectServices : public KRObjectServices
{
public:
    bool select(const std::shared_ptr<KRObject>&, bool) override { return false; }
    void deselect(const std::shared_ptr<KRObject>&) override { }
    void otherDeselect(const std::shared_ptr<KRObject>&) override { }
    void deselectAllObjects() override { }
    void didDoubleClick(const std::shared_ptr<KRObject>&) override { }
    void editSelectObject() override { }
    bool rectInDisc(const QRectF&, double) override { return false; }
    bool mouseDraggedEdit(const ViewEvent&, KREditKind, ViewNode*) override { return false; }
    void continueMouseDraggedEdit(const ViewEvent&) override { }
    void endMouseDraggedEdit(const ViewEvent&) override { }
};
}  // namespace

KRObjectServices& KRObjectServices::shared()
{
    return KRInstalledService<KRObjectServices>::shared<UnsetObjectServices>("KRObjectServices");
}

void KRObjectServices::install(std::shared_ptr<KRObjectServices> services)
{
    KRInstalledService<KRObjectServices>::install(std::move(services));
}
