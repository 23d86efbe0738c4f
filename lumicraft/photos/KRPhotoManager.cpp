/*
 * Holds the chosen photos beside the frame mapping and brings the list into line with it. Edits
 * are made on a copy that is stored when complete, and checks come before that, so a refused call
 * leaves both untouched. Placing or moving a photo changes the mapping first and then rebuilds the
 * list from it, while bulk adding, swapping and deleting by position touch the list alone. Mapping
 * edits need a page list from initMapplingWithPageDataList() first.
 */
#include "KRPhotoManager.h"

#include "KREditDataManager.h"

#include <algorithm>

namespace {
const std::shared_ptr<KRPhotoManager>& sharedInstance()
{
    // Held by a shared pointer because installShared() hands this same instance to the services.
    static const auto manager = std::make_shared<KRPhotoManager>();
    return manager;
}
}  // namespace

KRPhotoManager& KRPhotoManager::sharedManager()
{
    return *sharedInstance();
}

void KRPhotoManager::installShared()
{
    KRPhotoListServices::install(sharedInstance());
}

qsizetype KRPhotoManager::photoSelectionLimit() const
{
    return KREditDataManager::sharedManager().isCardDuplexMode() ? cardDuplexPhotoLimit : defaultPhotoLimit;
}

bool KRPhotoManager::addImages(const ImageList& images, bool isAllowSame)
{
    const qsizetype limit = photoSelectionLimit();
    // Entries that would be skipped count too: with 98 listed and a limit of 100, an offer of 3 is
    // refused even if 2 are duplicates. A full list refuses even an empty offer.
    if (mSelectedImages.size() >= limit || mSelectedImages.size() + images.size() > limit)
        return false;
    ImageList working = mSelectedImages;
    for (const auto& image : images) {
        if (!image)
            continue;
        const bool listed = std::any_of(working.cbegin(), working.cend(),
                                        [&](const auto& entry) { return entry->imagePath() == image->imagePath(); });
        if (!listed || isAllowSame)
            working.append(image);
    }
    mSelectedImages = working;
    return true;
}

bool KRPhotoManager::addImages(const QList<Image>& images, bool isAllowSame)
{
    ImageList entries;
    for (const Image& image : images) {
        auto entry = std::make_shared<KRImageData>(image.imagePath);
        if (!image.imageID.isEmpty())
            entry->setImageID(image.imageID);
        entries.append(entry);
    }
    return addImages(entries, isAllowSame);
}

bool KRPhotoManager::addImage(const std::shared_ptr<KRImageData>& image, bool isAllowSame, qsizetype pageIndex,
                              qsizetype frameIndex)
{
    // The slot is checked before anything is appended, so a bad position leaves the list as it
    // was.
    if (!image || !isSlot(pageIndex, frameIndex) || !addImages(ImageList{image}, isAllowSame))
        return false;
    // An id already in the slot is overwritten, and the sort then drops its photo from the list
    // unless another slot still holds it.
    setMappingImageID(image->imageID(), pageIndex, frameIndex);
    sortSelectedImageToMapping();
    return true;
}

bool KRPhotoManager::addImage(const Image& image, bool isAllowSame, qsizetype pageIndex, qsizetype frameIndex)
{
    auto entry = std::make_shared<KRImageData>(image.imagePath);
    entry->setImageID(image.imageID);
    return addImage(entry, isAllowSame, pageIndex, frameIndex);
}

bool KRPhotoManager::exchangeAtIndex(qsizetype index, qsizetype otherIndex)
{
    const auto inside = [this](qsizetype i) { return i >= 0 && i < mSelectedImages.size(); };
    if (!inside(index) || !inside(otherIndex))
        return false;
    ImageList working = mSelectedImages;
    working.swapItemsAt(index, otherIndex);
    mSelectedImages = working;
    return true;
}

bool KRPhotoManager::deleateAtIndexs(const QSet<qsizetype>& indexes)
{
    QList<qsizetype> ordered(indexes.cbegin(), indexes.cend());
    if (std::any_of(ordered.cbegin(), ordered.cend(), [this](qsizetype i) { return i < 0 || i >= mSelectedImages.size(); }))
        return false;
    // Highest position first: removing 3 and then 1 keeps both valid, whereas removing 1 first
    // would move the entry at 3 to 2.
    std::sort(ordered.begin(), ordered.end(), std::greater<>());
    ImageList working = mSelectedImages;
    for (const qsizetype index : ordered)
        working.removeAt(index);
    mSelectedImages = working;
    return true;
}

bool KRPhotoManager::deleateAtImageID(const QString& imageID)
{
    if (imageID.isEmpty())
        return false;
    ImageList working = mSelectedImages;
    const auto found
        = std::find_if(working.begin(), working.end(), [&](const auto& entry) { return entry->imageID() == imageID; });
    // An id with no entry still counts as success, and its slot is cleared all the same.
    if (found != working.end())
        working.erase(found);
    mSelectedImages = working;
    deleteMappingImageID(imageID);
    return true;
}

void KRPhotoManager::removeAllSelectedImage()
{
    mSelectedImages = ImageList();
}

std::shared_ptr<KRImageData> KRPhotoManager::imageDataWithImageID(const QString& imageID) const
{
    const auto found = std::find_if(mSelectedImages.cbegin(), mSelectedImages.cend(),
                                    [&](const auto& entry) { return entry->imageID() == imageID; });
    return found == mSelectedImages.cend() ? nullptr : *found;
}

void KRPhotoManager::initMapplingWithPageDataList(const QList<QStringList>& managementIDsOfPages)
{
    // The photo list keeps its order here; sortSelectedImageToMapping() applies the new mapping.
    mMapping = managementIDsOfPages;
}

bool KRPhotoManager::isSlot(qsizetype pageIndex, qsizetype frameIndex) const
{
    return mMapping && pageIndex >= 0 && pageIndex < mMapping->size() && frameIndex >= 0
        && frameIndex < mMapping->at(pageIndex).size();
}

void KRPhotoManager::setMappingImageID(const QString& imageID, qsizetype pageIndex, qsizetype frameIndex)
{
    if (!isSlot(pageIndex, frameIndex))
        return;
    Mapping mapping = *mMapping;
    mapping[pageIndex][frameIndex] = imageID;
    mMapping = mapping;
}

void KRPhotoManager::deleteMappingImageID(const QString& imageID)
{
    const qsizetype pageIndex = mapPageIndexWithImageID(imageID);
    // The lookup gives 0 without a mapping, so that case is tested on its own; an unknown id gives
    // the page count. Past this check indexOf() finds the id.
    if (!mMapping || pageIndex >= mMapping->size())
        return;
    Mapping mapping = *mMapping;
    mapping[pageIndex][mapping[pageIndex].indexOf(imageID)] = QString("");
    mMapping = mapping;
}

qsizetype KRPhotoManager::mapPageIndexWithImageID(const QString& imageID) const
{
    if (!mMapping)
        return 0;
    for (qsizetype page = 0; page < mMapping->size(); ++page)
        if (mMapping->at(page).contains(imageID))
            return page;
    return mMapping->size();
}

void KRPhotoManager::replaceToImageID(const QString& imageID, qsizetype frameIndex)
{
    const qsizetype pageIndex = mapPageIndexWithImageID(imageID);
    // An unknown id fails here too, so indexOf() below finds its slot. Moving A to slot 2 turns A,
    // B, C into C, B, A.
    if (!isSlot(pageIndex, frameIndex))
        return;
    Mapping mapping = *mMapping;
    mapping[pageIndex].swapItemsAt(mapping[pageIndex].indexOf(imageID), frameIndex);
    mMapping = mapping;
    sortSelectedImageToMapping();
}

// Filters as well as orders: a listed photo that no slot holds is dropped, and without a mapping
// the list ends up empty. Empty slots and ids without an entry leave no gap. Pages A, B and C, D
// give A, C, B, D in duplex mode, else A, B, C, D.
void KRPhotoManager::sortSelectedImageToMapping()
{
    ImageList sorted;
    const auto place = [&](const QString& imageID) {
        if (auto entry = imageID.isEmpty() ? nullptr : imageDataWithImageID(imageID))
            sorted.append(entry);
    };
    if (mMapping && !mMapping->isEmpty()) {
        if (KREditDataManager::sharedManager().isCardDuplexMode()) {
            // Front and back of each card stand together: slot by slot across the pages.
            for (qsizetype slot = 0; slot < mMapping->first().size(); ++slot)
                for (const QStringList& page : *mMapping)
                    if (slot < page.size())
                        place(page.at(slot));
        } else {
            for (const QStringList& page : *mMapping)
                for (const QString& imageID : page)
                    place(imageID);
        }
    }
    // Stored last, because place() looks the entries up in the old list.
    mSelectedImages = sorted;
}
