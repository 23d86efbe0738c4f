/*
 * Answers layout objects from one of two sources: the page record fixed at construction when mPage
 * is set, otherwise the shared session state, read afresh at each call. The edit mode and the
 * edited flag use the session in both forms.
 */
#include "KREditSessionObjectContext.h"

#include "KREditDataManager.h"
#include "KRObjectOperation.h"
#include "KRPage.h"

KREditSessionObjectContext::KREditSessionObjectContext(const QSizeF& paperSize, const QRectF& pagePrintingFrame,
                                                       bool createdByVer3OrLater, KRPageUse use)
    : mPage(Page{KRCoordinateConverter(paperSize), pagePrintingFrame, createdByVer3OrLater, use})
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
    // Edits made through a page's own context reach the session's flag too, unless a NotAnEdit
    // suspension is open.
    KREditDataManager::sharedManager().setIsEdited(edited);
}

KRCoordinateConverter KREditSessionObjectContext::coordinateConverter() const
{
    return mPage ? mPage->converter : KRCoordinateConverter::converter();
}

KRPageUse KREditSessionObjectContext::pageUse() const
{
    return mPage ? mPage->use : KRPageUse::shown;
}

QRectF KREditSessionObjectContext::pagePrintingFrame() const
{
    if (mPage)
        return mPage->printingFrame;
    // Looked up at each call, since the current page can change; without one the frame is empty.
    const std::shared_ptr<KRPage> current = KRObjectOperation::sharedOperation().currentPage();
    return current ? current->printingFrame() : QRectF();
}
