#include "KREditSessionObjectContext.h"

#include "KREditDataManager.h"
#include "KRObjectOperation.h"
#include "KRPage.h"

KREditSessionObjectContext::KREditSessionObjectContext(const QSizeF& paperSize, const QRectF& pagePrintingFrame,
                                                       bool createdByVer3OrLater, bool printOnly)
    : mPage(Page{KRCoordinateConverter(paperSize), pagePrintingFrame, createdByVer3OrLater, printOnly})
{
}

KREditMode KREditSessionObjectContext::editMode() const
{
    return KREditDataManager::sharedManager().editMode();
}

bool KREditSessionObjectContext::isCreateByVer3OrlaterPage() const
{
    return mPage ? mPage->createdByVer3OrLater : KREditDataManager::sharedManager().isCreateByVer3OrlaterPage();
}

void KREditSessionObjectContext::setIsEdited(bool edited)
{
    KREditDataManager::sharedManager().setIsEdited(edited);
}

KRCoordinateConverter KREditSessionObjectContext::coordinateConverter() const
{
    return mPage ? mPage->converter : KRCoordinateConverter::converter();
}

bool KREditSessionObjectContext::isPrintOnlyPage() const
{
    return mPage && mPage->printOnly;
}

QRectF KREditSessionObjectContext::pagePrintingFrame() const
{
    if (mPage)
        return mPage->printingFrame;
    const std::shared_ptr<KRPage> current = KRObjectOperation::sharedOperation().currentPage();
    return current ? current->printingFrame() : QRectF();
}
