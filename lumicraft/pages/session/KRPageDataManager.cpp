/*
 * Builds the page list from the session's loaded project and applies page changes to both the list
 * and the project. The builders make KRPageData entries, and setPageDataList() stores them and
 * sends their frame photo IDs to the photo list. Removing and swapping address the project's pages
 * by index alone, so they rely on both lists having the same order. Storing a list does not touch
 * the current index, so whoever builds a new list has to select a page afterwards.
 */
#include "KRPageDataManager.h"

#include "KRAddressStoreServices.h"
#include "KRCorrectionServices.h"
#include "KREditDataManager.h"
#include "KRNavigationServices.h"
#include "KRPage.h"
#include "KRPhotoListServices.h"
#include "KRTemplatePaperSizeObject.h"

#include <QJsonArray>

namespace {

KREditDataManager& session()
{
    return KREditDataManager::sharedManager();
}

std::shared_ptr<KRTemplateInfo> firstDesign()
{
    const auto& project = session().loadedProject();
    return project ? project->templateInfoWithIndex(0) : nullptr;
}

// An entry holding a copy of the first design, the chosen orientation applied when asked.
std::shared_ptr<KRPageData> entryOfFirstDesign(const std::shared_ptr<KRTemplateInfo>& design, bool applyOrientation)
{
    // Each entry gets its own copy, so turning the orientation here does not turn the project's
    // design, and several pages can start from one design.
    const std::shared_ptr<KRTemplateInfo> copy = design->clone();
    if (applyOrientation)
        KRPageDataManager::setSelectedPaperSelect(copy);
    return KRPageData::initWithTemplateInfo(copy);
}

// The management IDs of the photos in the image frames of a page's layout, in frame order.
QStringList frameManagementIDs(const std::shared_ptr<KRTemplateInfo>& record)
{
    QStringList ids;
    const auto layout = record ? record->editedPaperSize() : nullptr;
    if (!layout || !layout->imageFrames())
        return ids;
    for (const auto& frame : *layout->imageFrames()) {
        const auto photo = layout->framePhotoWithImageFrame(*frame);
        // A frame without a photo, or a photo without an ID, still adds an empty string, so that
        // the position in the list stays the frame's number. Three frames with photos in the first
        // and last give A, empty, B.
        ids.append(photo ? photo->manageID().value_or(QString()) : QString());
    }
    return ids;
}

}  // namespace

KRPageDataManager& KRPageDataManager::sharedManager()
{
    static KRPageDataManager manager;
    return manager;
}

void KRPageDataManager::reset()
{
    mPageDataList.clear();
    mCurrentPageIndex = -1;
}

void KRPageDataManager::setPageDataList(const QList<std::shared_ptr<KRPageData>>& list)
{
    mPageDataList = list;
    QList<QStringList> mapping;
    // Adds one row per page, an empty one for a page without image frames, so that the row number
    // equals the page index. Entries must not be null.
    for (const auto& entry : list)
        mapping.append(frameManagementIDs(entry->templateInfo()));
    KRPhotoListServices::shared().initMapplingWithPageDataList(mapping);
}

void KRPageDataManager::initProjectPages()
{
    setProjectPageEntries(projectPageEntries(session().loadedProject()));
}

QList<std::shared_ptr<KRPageData>> KRPageDataManager::projectPageEntries(const std::shared_ptr<KRTemplateProject>& project)
{
    QList<std::shared_ptr<KRPageData>> list;
    if (project) {
        for (const auto& design : project->templates()) {
            // The entry shares the project's own record here, unlike the template pages, which
            // start from copies.
            list.append(KRPageData::initWithTemplateInfo(design));
            design->checkPhotosExist();
        }
    }
    return list;
}

void KRPageDataManager::setProjectPageEntries(const QList<std::shared_ptr<KRPageData>>& entries)
{
    setPageDataList(entries);
    session().setNeedUpdateAllPageThumbnail(true);
}

void KRPageDataManager::initTemplatePages()
{
    switch (session().editMode()) {
    case KREditMode::idCard: setPageDataList(idCardPageList()); return;
    case KREditMode::postcardAddress: setPageDataList(addressPageList()); return;
    default:
        // Unlike the two cases above, which store even an empty list, a missing design stores
        // nothing here.
        if (const auto design = firstDesign())
            setPageDataList({entryOfFirstDesign(design, true)});
        return;
    }
}

QList<std::shared_ptr<KRPageData>> KRPageDataManager::idCardPageList() const
{
    const auto design = firstDesign();
    if (!design)
        return {};
    QList<std::shared_ptr<KRPageData>> list{entryOfFirstDesign(design, true)};
    const auto& info = session().projectInfo();
    const auto editInfo = info ? info->editInfo() : nullptr;
    const auto cardInfo = editInfo ? editInfo->cardEditInfo() : nullptr;
    // Missing project, edit or card information leads to a single side.
    if (cardInfo && cardInfo->editMode() == KRCardEditInfo::EditMode::twoSides)
        list.append(entryOfFirstDesign(design, true));
    return list;
}

QList<std::shared_ptr<KRPageData>> KRPageDataManager::addressPageList() const
{
    const auto design = firstDesign();
    if (!design)
        return {};
    const QList<KRAddressDataInfo> addresses = KRAddressStoreServices::shared().selectedAddressList();
    if (addresses.isEmpty())
        return {entryOfFirstDesign(design, false)};
    QList<std::shared_ptr<KRPageData>> list;
    for (const KRAddressDataInfo& address : addresses) {
        std::shared_ptr<KRPageData> entry = entryOfFirstDesign(design, false);
        // The entry is not loaded yet, so this also drops the address texts kept in its copied
        // layout, and the first build takes them from this address. Three selected addresses give
        // three pages.
        entry->setPageAddressData(address);
        list.append(entry);
    }
    return list;
}

void KRPageDataManager::saveAddressEditData()
{
    KRAddressStoreServices& book = KRAddressStoreServices::shared();
    for (const std::shared_ptr<KRPageData>& entry : mPageDataList) {
        // Must come before the write, since it puts the loaded view's adjustments into the entry's
        // address. For an entry that is not loaded it does nothing, and the address is written as
        // last stored.
        entry->cashAddressEditData();
        if (entry->pageAddressData())
            book.editAddressDataWithAddressInfo(*entry->pageAddressData());
    }
}

void KRPageDataManager::setSelectedPaperSelect(const std::shared_ptr<KRTemplateInfo>& record)
{
    KRNavigationServices& navigation = KRNavigationServices::shared();
    // While no navigation is installed the category test answers false and the record keeps its
    // orientation.
    if (record && navigation.isSelectableOrientationCategory())
        record->changeOrientation(navigation.selectedOrientation());
}

void KRPageDataManager::addPageWithPageData(const std::shared_ptr<KRPageData>& entry, bool setSelectOrientation)
{
    if (!entry)
        return;
    const std::shared_ptr<KRTemplateInfo> record = entry->templateInfo();
    // Photos go, and the orientation is set, before setPageDataList() reads the frames for the
    // photo list's mapping.
    if (record && record->editedPaperSize())
        record->editedPaperSize()->removeFramePhotos();
    if (setSelectOrientation)
        setSelectedPaperSelect(record);
    // Edits a copy and stores it through setPageDataList(), so that the photo list receives a
    // mapping for the new set of pages.
    QList<std::shared_ptr<KRPageData>> list = mPageDataList;
    list.append(entry);
    setPageDataList(list);
    if (const auto& project = session().loadedProject())
        project->addTemplateInfo(entry->templateInfo());
}

void KRPageDataManager::removeCurrentPage()
{
    // Holds its own reference, because the entry is still used after it has left the list.
    const std::shared_ptr<KRPageData> removed = currentPageData();
    if (!removed)
        return;
    removeCacheWithTemplateInfo(removed->templateInfo());
    QList<std::shared_ptr<KRPageData>> list = mPageDataList;
    list.removeAt(mCurrentPageIndex);
    // Uses the same index as the list removal above, so it has to run before the index can be
    // moved below.
    if (const auto& project = session().loadedProject())
        project->removeTemplateInfoWithIndex(mCurrentPageIndex);
    // Only a loaded entry has slots to empty: a view built now would have none.
    if (removed->isLoaded())
        removed->pageView()->photoSlots().removePhotoFrameObject();
    setPageDataList(list);
    // With three pages, removing index 2 leaves two, so the index falls back to 1. Removing index
    // 0 keeps 0, which now names the page that followed. Removing the single page gives -1.
    if (quint64(mCurrentPageIndex) >= quint64(mPageDataList.size()))
        selectLastPage();
}

void KRPageDataManager::removeCacheWithTemplateInfo(const std::shared_ptr<KRTemplateInfo>& record)
{
    const auto layout = record ? record->editedPaperSize() : nullptr;
    if (!layout || !layout->photos())
        return;
    for (const auto& photo : *layout->photos()) {
        // The corrected images are looked up by management ID, so photos without one are passed
        // over.
        if (photo->manageID())
            KRCorrectionServices::shared().removeGeneratedVivoraImageWithManagementID(*photo->manageID());
    }
}

void KRPageDataManager::updatePaggeListWithNewPageList(const QList<std::shared_ptr<KRPageData>>& newList)
{
    // Runs from the end so that a removal shifts just the entries already checked. Entries are
    // compared by pointer, so newList must hold the same objects as the list; a clone would count
    // as a different page.
    for (qsizetype index = mPageDataList.size() - 1; index >= 0; --index) {
        if (!newList.contains(mPageDataList.at(index))) {
            // removeCurrentPage() works on the current index, so it is pointed at the entry first.
            mCurrentPageIndex = index;
            removeCurrentPage();
        }
    }
    // After each step the positions up to this one are final. From A B C to C A B: position 0
    // swaps with 2 and gives C B A, position 1 swaps with 2 and gives C A B, position 2 swaps with
    // itself. That last swap also makes index 2 current. An entry not in the list is skipped, so
    // nothing is added here.
    for (qsizetype position = 0; position < newList.size(); ++position) {
        const qsizetype found = mPageDataList.indexOf(newList.at(position));
        if (found >= 0)
            exchangePageAtIndex(position, found);
    }
}

bool KRPageDataManager::exchangePageAtIndex(qsizetype index, qsizetype withIndex)
{
    const qsizetype count = mPageDataList.size();
    if (index < 0 || withIndex < 0 || index >= count || withIndex >= count)
        return false;
    QList<std::shared_ptr<KRPageData>> list = mPageDataList;
    list.swapItemsAt(index, withIndex);
    setPageDataList(list);
    if (const auto& project = session().loadedProject())
        project->exchangeTemplateAtIndex(index, withIndex);
    // The page that stood at index is now at withIndex, so the selection follows it.
    changeCurrentPageWithIndex(withIndex);
    return true;
}

void KRPageDataManager::updateAllPageThumbnail()
{
    if (!session().canUsePageList())
        return;
    for (const auto& entry : mPageDataList)
        entry->updatePageThumbnail();
    // Cleared after the whole list has been rendered; when the page list is not offered, the early
    // return leaves the mark set.
    session().setNeedUpdateAllPageThumbnail(false);
}

std::shared_ptr<KRPageData> KRPageDataManager::currentPageData() const
{
    // As an unsigned number -1 becomes the largest value, so one comparison covers both a negative
    // index and one past the end.
    if (quint64(mCurrentPageIndex) >= quint64(mPageDataList.size()))
        return nullptr;
    return mPageDataList.at(mCurrentPageIndex);
}

void KRPageDataManager::selectTopPage()
{
    // On an empty list 0 is already past the end, so currentPageData() still answers null.
    mCurrentPageIndex = 0;
}

void KRPageDataManager::selectLastPage()
{
    mCurrentPageIndex = mPageDataList.size() - 1;
}

void KRPageDataManager::changeCurrentPageWithIndex(qint64 index)
{
    if (quint64(index) >= quint64(mPageDataList.size()))
        selectLastPage();
    else
        mCurrentPageIndex = index;
}

void KRPageDataManager::moveCurrentPage(bool forward)
{
    // Both ends lead to the last page. With three pages, forward from 2 asks for 3 and stays at 2,
    // while backward from 0 asks for -1 and lands on 2.
    changeCurrentPageWithIndex(mCurrentPageIndex + (forward ? 1 : -1));
}

void KRPageDataManager::changeAllPagePaperSize(const QString& paperSizeId)
{
    // Each call unloads its entry, so no page is loaded afterwards and the page to be shown has to
    // be loaded again.
    for (const auto& entry : mPageDataList)
        entry->changePaperSizeWitnSN(paperSizeId);
}

void KRPageDataManager::changePageLayout(qint64 orientation)
{
    // Cast as it stands, so the caller must pass a KROrientation number, 0 for portrait or 1 for
    // landscape.
    const auto turned = KROrientation(orientation);
    if (session().isCardDuplexMode()) {
        for (const auto& entry : mPageDataList)
            entry->changePageLayout(turned);
    } else if (const auto entry = currentPageData()) {
        entry->changePageLayout(turned);
    }
}

void KRPageDataManager::changeEnableCardSelect(KRCardSelect choice)
{
    const auto enable = [choice](const std::shared_ptr<KRPageData>& entry) {
        const auto record = entry->templateInfo();
        const auto layout = record ? record->editedPaperSize() : nullptr;
        // A page without a record, layout or work data is passed over, which lets both branches
        // below use this without checks.
        if (layout && layout->workData())
            layout->workData()->setEnableWorkSpacesWithEnableCardSelect(choice);
    };
    if (session().isCardDuplexMode()) {
        for (const auto& entry : mPageDataList)
            enable(entry);
    } else if (const auto entry = currentPageData()) {
        enable(entry);
    }
}

quint64 KRPageDataManager::numberOfPrintPages() const
{
    if (session().editMode() != KREditMode::idCard)
        return quint64(mPageDataList.size());
    quint64 count = 0;
    for (const auto& entry : mPageDataList) {
        // Regenerates the record of a loaded page, so content just placed in the view is counted
        // too.
        const auto record = entry->templateInfo();
        const auto layout = record ? record->editedPaperSize() : nullptr;
        if (!layout || !layout->workData() || !layout->workData()->enableWorkSpaces())
            continue;
        for (const auto& number : *layout->workData()->enableWorkSpaces()) {
            // A card counts when it is both enabled and edited. With cards 1, 2 and 3 enabled and
            // content on 1 and 3, the page adds 2; with no content it adds nothing.
            if (layout->hasEditedWithWorkNumber(number.toInteger()))
                ++count;
        }
    }
    return count;
}

QList<std::shared_ptr<KRTemplateInfo>> KRPageDataManager::allPageSaveTemplateData() const
{
    QList<std::shared_ptr<KRTemplateInfo>> records;
    // An entry without a record adds null, so the result has as many elements as there are pages
    // and keeps their indexes.
    for (const auto& entry : mPageDataList)
        records.append(entry->templateInfo());
    return records;
}
