/*
 * Tracks the current page, the pages behind it and the selections made on the way, and works out
 * from them which page comes next or before. The controller functions only build a page through
 * its registered factory; the move itself is made by fixdReplacePage, which updates the history
 * and the analytics transition. Arriving at the purpose page starts over: selections, history,
 * chosen photos, addresses and the loaded project are reset. The category tests read
 * mSelectedCategoryInfo and answer false while nothing is selected.
 */
#include "KRNavigationManager.h"

#include "KRAddressSelectionServices.h"
#include "KRCategoryInfo.h"
#include "KRContentsManager.h"
#include "KRContentsObjectInfo.h"
#include "KREditDataManager.h"
#include "KRPageTransitionTracker.h"
#include "KRPhotoListServices.h"

KRNavigationManager::KRNavigationManager()
{
    // Only the manager's own fields are set here; the full refreshSelectionAndCache would also
    // call the photo list, the address book and the edit data while this object is still being
    // built.
    refreshSelectionAndCacheFields();
}

namespace {
// Held as a shared pointer so that installShared can hand the services holder the same object that
// sharedManager returns. It is created at the first call.
const std::shared_ptr<KRNavigationManager>& sharedInstance()
{
    static const auto manager = std::make_shared<KRNavigationManager>();
    return manager;
}
}  // namespace

KRNavigationManager& KRNavigationManager::sharedManager()
{
    return *sharedInstance();
}

void KRNavigationManager::installShared()
{
    KRNavigationServices::install(sharedInstance());
}

void KRNavigationManager::registerPageFactory(Page page, PageFactory factory)
{
    mPageFactories[page] = std::move(factory);
}

std::unique_ptr<QObject> KRNavigationManager::makePage(Page page) const
{
    const auto factory = mPageFactories.find(page);
    // PageNone, a page without a factory and an empty factory all give null, so callers of the
    // controller functions have to expect it.
    if (page == PageNone || factory == mPageFactories.end() || !factory->second)
        return nullptr;
    return factory->second();
}

KRNavigationManager::Page KRNavigationManager::nextPage() const
{
    switch (mCurrentPage) {
    case PageNone: return PagePurposeSelection;
    case PagePurposeSelection:
        // The choice below depends on the category, so without one there is no way forward from
        // the purpose page.
        if (!mSelectedCategoryInfo)
            return PageNone;
        // The only place the design page is skipped.
        if (isSelectFixedContentsCategory() || isSkipLayoutSelectCategory())
            return PageEdit;
        // A category with two objects that is neither an ID card nor a photo book comes here; with
        // one object it would have gone straight to the edit page.
        return PageDesignSelection;
    case PageDesignSelection: return PageEdit;
    default: return PageNone;
    }
}

KRNavigationManager::Page KRNavigationManager::previousPage() const
{
    // last() must not be called on an empty list.
    if (mPreviousPages.isEmpty())
        return PageNone;
    // Only the design and purpose pages can be gone back to; anything else at the end of the
    // history counts as no previous page.
    switch (mPreviousPages.last()) {
    case PageDesignSelection: return PageDesignSelection;
    case PagePurposeSelection: return PagePurposeSelection;
    default: return PageNone;
    }
}

std::unique_ptr<QObject> KRNavigationManager::nextPageController() const
{
    return makePage(nextPage());
}
std::unique_ptr<QObject> KRNavigationManager::previousPageController() const
{
    return makePage(previousPage());
}
std::unique_ptr<QObject> KRNavigationManager::homePageController() const
{
    return makePage(PagePurposeSelection);
}
std::unique_ptr<QObject> KRNavigationManager::designSelectPageController() const
{
    return makePage(PageDesignSelection);
}
std::unique_ptr<QObject> KRNavigationManager::editPageController() const
{
    return makePage(PageEdit);
}

// Going from purpose to design to edit leaves the history {purpose, design}; a return to design
// removes the last item and leaves {purpose}. The target is taken from the caller and not checked
// against the history.
void KRNavigationManager::fixdReplacePage(quint64 page, bool isReturn)
{
    if (isReturn) {
        if (!mPreviousPages.isEmpty())
            mPreviousPages.removeLast();
    } else {
        // The page being left has to be stored before mCurrentPage is overwritten below.
        mPreviousPages.append(mCurrentPage);
    }
    mCurrentPage = page;
    // This applies in both directions. The refresh also empties the history, so a page appended
    // just above is gone again and the purpose page has no previous page.
    if (page == PagePurposeSelection) {
        refreshSelectionAndCache();
        KREditDataManager::sharedManager().resetLoadedProject();
    }
    // Comes last because the identifier is derived from mCurrentPage, which has to be the new page
    // by now.
    KRPageTransitionTracker::shared().setTransitionID(getAnalyticsTransitionID());
}

// Resets this object's state without calling other objects, which is why the constructor can use
// it. mCurrentPage is not touched; fixdReplacePage sets it.
void KRNavigationManager::refreshSelectionAndCacheFields()
{
    mSelectedCategoryInfo.reset();
    mSchemedSubCategoryID.reset();
    mSelectedContentsInfo.reset();
    mSelectedPaperSizeID.reset();
    mIsSchemeToSupportGoback = false;
    mSelectedOrientation = KROrientation::portrait;
    mPreviousPages.clear();
}

void KRNavigationManager::refreshSelectionAndCache()
{
    refreshSelectionAndCacheFields();
    KRPhotoListServices::shared().removeAllSelectedImage();
    KRAddressSelectionServices::shared().deselectAllAddressData();
    KREditDataManager::sharedManager().setAnalyticsCacheDefault();
}

// Pages without an identifier give a null string, which fixdReplacePage passes on to the tracker
// as it is.
QString KRNavigationManager::getAnalyticsTransitionID() const
{
    switch (mCurrentPage) {
    case PagePurposeSelection: return QStringLiteral("Top");
    case PageDesignSelection: return QStringLiteral("FrameSelect");
    case PageEdit: return QStringLiteral("Edit");
    default: return QString();
    }
}

bool KRNavigationManager::isSelectedCategoryWithID(const QString& categoryId) const
{
    return mSelectedCategoryInfo && mSelectedCategoryInfo->categoryId() == categoryId;
}

bool KRNavigationManager::isSelectedCategoryWithPrefix(const QString& prefix) const
{
    // The category may have no identifier, so it is tested before it is dereferenced. The
    // comparison in isSelectedCategoryWithID needs no such test, as an empty optional equals no
    // string.
    return mSelectedCategoryInfo && mSelectedCategoryInfo->categoryId()
        && mSelectedCategoryInfo->categoryId()->startsWith(prefix);
}

bool KRNavigationManager::isSelectedCategoryWithFunctionID(KRTemplateFunction function) const
{
    return mSelectedCategoryInfo && mSelectedCategoryInfo->function() == function;
}

bool KRNavigationManager::isSelectSimpleEditCategory() const
{
    return isSelectedCategoryWithID("LA_SP");
}
bool KRNavigationManager::isSelectFreeLayoutCategory() const
{
    return isSelectedCategoryWithID("LA_FL");
}
bool KRNavigationManager::isSelectIDCardCategory() const
{
    return isSelectedCategoryWithPrefix("IC");
}
bool KRNavigationManager::isSelectPhotoBookCategory() const
{
    return isSelectedCategoryWithFunctionID(KRTemplateFunction::photoBook);
}
bool KRNavigationManager::isIDPhotoCategory() const
{
    return isSelectedCategoryWithFunctionID(KRTemplateFunction::idPhoto);
}

bool KRNavigationManager::isSelectFixedContentsCategory() const
{
    // With exactly one object there is nothing to choose between, so nextPage skips the design
    // page. A category with no objects does not count as fixed.
    return isSelectIDCardCategory() || (mSelectedCategoryInfo && mSelectedCategoryInfo->objects().size() == 1);
}

bool KRNavigationManager::isSkipLayoutSelectCategory() const
{
    return mSelectedCategoryInfo && skipsLayoutSelect(*mSelectedCategoryInfo);
}

bool KRNavigationManager::skipsLayoutSelect(const KRCategoryInfo& category)
{
    // Takes the category as an argument, so it can also be asked about one that is not selected.
    return category.function() == KRTemplateFunction::photoBook;
}

bool KRNavigationManager::isSelectableOrientationCategory()
{
    return isSelectFreeLayoutCategory() || isSelectIDCardCategory() || isSelectPhotoBookCategory()
        || isSelectedCategoryWithID("LA_PL");
}

bool KRNavigationManager::isCustomTemplateSupportCategory() const
{
    return isIDPhotoCategory();
}

std::optional<QString> KRNavigationManager::selectedContentsObjectPath()
{
    if (!mSelectedContentsInfo)
        return std::nullopt;
    // An empty path is reported as none, so callers have a single case to test.
    const QString path = mSelectedContentsInfo->objectPath();
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

void KRNavigationManager::selectRootCategoryOfTemplateID(const QString& templateId)
{
    // The result replaces the earlier selection whatever it is; if it is null, no category is
    // selected and nextPage gives PageNone on the purpose page.
    mSelectedCategoryInfo = KRContentsManager::sharedManager().belongRootCategoryInfoToWhichTemplateID(templateId);
}
