#include "KRObjectContext.h"

#include "KRInstalledService.h"

namespace {
// Answers when nothing was installed: each question is logged as the programming error it is.
class UnsetObjectContext : public KRObjectContext
{
public:
    KREditMode editMode() const override
    {
        complain();
        return editModeLayout;
    }
    bool isCreateByVer3OrlaterPage() const override
    {
        complain();
        return true;
    }
    void setIsEdited(bool) override { complain(); }
    KRCoordinateConverter coordinateConverter() const override
    {
        complain();
        return KRCoordinateConverter();
    }
    QRectF pagePrintingFrame() const override
    {
        complain();
        return QRectF();
    }

private:
    static void complain() { KRReportMissingService("KRObjectContext"); }
};
}  // namespace

KRObjectContext& KRObjectContext::shared()
{
    return KRInstalledService<KRObjectContext>::shared<UnsetObjectContext>();
}

void KRObjectContext::install(std::shared_ptr<KRObjectContext> context)
{
    KRInstalledService<KRObjectContext>::install(std::move(context));
}
