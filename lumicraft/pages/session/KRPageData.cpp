/*
 * Moves a page between its template record and its page view, and renders thumbnails and print
 * views from that view. Loading builds the view from the record; clearing writes the view's state
 * back to the record before dropping it. The rendering methods share withPageView(), which lends
 * the loaded view or builds a passing one. The pair mIsLoaded and mPageView decides which side is
 * current.
 */
#include "KRPageData.h"

#include "KRDiskPage.h"
#include "KREditDataManager.h"
#include "KRIDCardPage.h"
#include "KRJacketPage.h"
#include "KRPage.h"
#include "KRUtil.h"
#include "ViewRenderer.h"

namespace {

// The page view class of the record's template function, not yet built.
std::shared_ptr<KRPage> pageViewForRecord(const std::shared_ptr<KRTemplateInfo>& record)
{
    // A null record fails each test and ends in the plain page.
    if (record && record->isDiscLabel())
        return KRPage::create<KRDiskPage>(QRectF());
    if (record && record->isDiscCase())
        return KRPage::create<KRJacketPage>(QRectF());
    if (record && record->isIDCard())
        return KRPage::create<KRIDCardPage>(QRectF());
    return KRPage::create(QRectF());
}

}  // namespace

std::shared_ptr<KRPageData> KRPageData::initWithTemplateInfo(const std::shared_ptr<KRTemplateInfo>& record)
{
    auto entry = std::make_shared<KRPageData>();
    entry->mTemplateInfo = record;
    return entry;
}

std::shared_ptr<KRTemplateInfo> KRPageData::templateInfo()
{
    // A view that is built but not loaded must not replace the record, and the loaded flag can be
    // set without a view, so both are tested.
    if (mIsLoaded && mPageView)
        mTemplateInfo = mPageView->templateDataForSaving();
    return mTemplateInfo;
}

std::shared_ptr<KRPage> KRPageData::pageView()
{
    // The class of page is settled here on first ask; a record set later does not change it until
    // the view is dropped.
    if (!mPageView)
        mPageView = pageViewForRecord(mTemplateInfo);
    return mPageView;
}

void KRPageData::initPageView()
{
    pageView()->addressSide().setPageAddressData(mPageAddressData);
    pageView()->makeWithTemplate(mTemplateInfo);
}

void KRPageData::loadPageView()
{
    initPageView();
    // Set before templateInfo() is called below, so that the record is first regenerated from the
    // new view and the version mark lands on the regenerated one.
    mIsLoaded = true;
    mPageView->setDisplayScale(1.0);
    if (const auto record = templateInfo())
        record->setIsCreatedByVer3Orlater(true);
}

void KRPageData::clearPageView()
{
    if (!mPageView)
        return;
    mPageView->removeFromSuperview();
    if (mIsLoaded) {
        // Runs while mIsLoaded is still true, so that withPageView() lends this view. Its other
        // path would reset mPageView, which the next line dereferences.
        updatePageThumbnail();
        mTemplateInfo = mPageView->templateDataForSaving();
    }
    mPageView.reset();
    mIsLoaded = false;
}

void KRPageData::withPageView(const std::function<void(KRPage& page)>& work, KRPageUse use)
{
    if (mIsLoaded && mPageView) {
        work(*mPageView);
        return;
    }
    setPageView(nullptr);  // a view left built earlier would be built a second time
    // pageView() also stores the page in mPageView, so initPageView() builds this same object with
    // the scale and use set below.
    const std::shared_ptr<KRPage> page = pageView();
    page->setPreviewScale(1.0);
    page->setPageUse(use);
    initPageView();
    work(*page);
    setPageView(nullptr);
}

void KRPageData::updatePageThumbnail()
{
    if (!KREditDataManager::sharedManager().canUsePageList())
        return;
    KRUtil::executeMainThreadSync([this] {
        const KREditDataManager::NotAnEdit notAnEdit(KREditDataManager::sharedManager());
        withPageView(
            [this](KRPage& page) {
                if (!mIsLoaded)
                    page.updateView();
                // Without a thumbnail view the previous image stays.
                if (const std::shared_ptr<KREditView> thumbnail = page.thumbnailView())
                    mPageThumbnail = ViewRenderer::renderImage(*thumbnail, PaintContext(PaintContext::Target::Thumbnail));
            },
            KRPageUse::thumbnailOnly);
    });
}

std::shared_ptr<KREditView> KRPageData::createPrintView(bool test)
{
    return printViewOf(test, [test](KRPage& page) { return test ? page.testPrintView() : page.printView(); });
}

std::shared_ptr<KREditView> KRPageData::createPaperPrintView()
{
    return printViewOf(false, [](KRPage& page) { return page.output().paperPrintView(); });
}

QList<std::shared_ptr<KREditView>> KRPageData::createCardSheets()
{
    QList<std::shared_ptr<KREditView>> sheets;
    // The sheets leave through the captured list; the null answer merely satisfies printViewOf(),
    // whose result is not used here.
    printViewOf(false, [&sheets](KRPage& page) {
        sheets = page.cardSheets();
        return nullptr;
    });
    return sheets;
}

std::shared_ptr<KREditView> KRPageData::printViewOf(bool test, const std::function<std::shared_ptr<KREditView>(KRPage&)>& make)
{
    std::shared_ptr<KREditView> printView;
    KRUtil::executeMainThreadSync([&] {
        // The copies a print view is made of are no edit of the user's: the unsaved state stays.
        const KREditDataManager::NotAnEdit notAnEdit(KREditDataManager::sharedManager());
        withPageView(
            [&](KRPage& page) {
                // A loaded page is taken as it stands; the outline choice and the update apply to
                // a passing view.
                if (!mIsLoaded) {
                    if (test)
                        page.setDrawsOutline(mEditingDrawOutline);
                    page.updateView();
                }
                printView = make(page);
            },
            KRPageUse::printOnly);
    });
    return printView;
}

void KRPageData::changePaperSizeWitnSN(const QString& paperSizeId)
{
    // Unloading first brings the view's state into the record. Were the page still loaded, the
    // next templateInfo() would overwrite the new layout with the view's save data.
    clearPageView();
    if (mTemplateInfo)
        mTemplateInfo->changeEditSize(paperSizeId);
}

void KRPageData::changePageLayout(KROrientation orientation)
{
    clearPageView();
    if (mTemplateInfo)
        mTemplateInfo->changeOrientation(orientation);
}

std::shared_ptr<KRPageData> KRPageData::clone()
{
    // Read through templateInfo() so that the copy includes what a loaded view holds. The
    // recipient and the outline choice are not carried over.
    const std::shared_ptr<KRTemplateInfo> record = templateInfo();
    return initWithTemplateInfo(record ? record->clone() : nullptr);
}
