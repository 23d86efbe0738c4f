/*
 * Carries out the selection window's actions on the selected-photo list and gathers option bits
 * for them. New files and copies both go through addOrAlert, which shows the limit alert when the
 * list refuses them. Bits are set but not cleared, and can be set even when the list stays as it
 * was; addPaths sets none.
 */
#include "KRPhotoSelectionActions.h"

#include "KRAlertController.h"
#include "KREditDataManager.h"
#include "KRLocalization.h"
#include "KRPhotoManager.h"

#include <algorithm>

namespace {

bool addOrAlert(KRPhotoManager& photos, const KRPhotoManager::ImageList& images, bool isAllowSame)
{
    if (photos.addImages(images, isAllowSame))
        return true;
    KRAlertController::alertOverLimitPhotos(photos.photoSelectionLimit());
    return false;
}

}  // namespace

KRPhotoSelectionActions::KRPhotoSelectionActions(KRPhotoManager& photos)
    : mPhotos(photos)
{
}

bool KRPhotoSelectionActions::addPaths(const QStringList& paths)
{
    KRPhotoManager::ImageList images;
    for (const QString& path : paths)
        images.append(std::make_shared<KRImageData>(path));
    return addOrAlert(mPhotos, images, false);
}

void KRPhotoSelectionActions::selectAll()
{
    mOptionFlags |= selectAllFlag;
}

std::optional<qsizetype> KRPhotoSelectionActions::move(const QList<int>& selectedPositions, bool up)
{
    if (selectedPositions.isEmpty())
        return std::nullopt;
    mOptionFlags |= orderChangedFlag;
    const qsizetype from = *std::min_element(selectedPositions.begin(), selectedPositions.end());
    const qsizetype last = mPhotos.selectedImages().size() - 1;
    // In a list of 3, moving 0 up or 2 down clamps back to the start position, so nothing is
    // exchanged. The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs
    // bounds in order.
    const qsizetype to = std::clamp<qsizetype>(up ? from - 1 : from + 1, 0, std::max<qsizetype>(last, 0));
    if (to == from || !mPhotos.exchangeAtIndex(from, to))
        return std::nullopt;
    return to;
}

bool KRPhotoSelectionActions::duplicate(const QList<int>& selectedPositions)
{
    QList<int> positions = selectedPositions;
    // The selection can arrive in any order, while the copies are to follow the list's order.
    std::sort(positions.begin(), positions.end());
    KRPhotoManager::ImageList copies;
    const KRPhotoManager::ImageList& list = mPhotos.selectedImages();
    for (int position : positions) {
        if (position >= 0 && position < list.size())
            copies.append(list[position]->copy());
    }
    mOptionFlags |= duplicateFlag;
    // Copies name files already in the list, so the same file has to be allowed here, unlike in
    // addPaths.
    return addOrAlert(mPhotos, copies, true);
}

void KRPhotoSelectionActions::remove(const QList<int>& selectedPositions)
{
    // All positions go over in one call, as removing them one by one would shift the later ones.
    mPhotos.deleateAtIndexs(QSet<qsizetype>(selectedPositions.begin(), selectedPositions.end()));
    mOptionFlags |= deselectFlag;
}

std::optional<QString> KRPhotoSelectionActions::numberLabelWithIndex(qsizetype position)
{
    if (!KREditDataManager::sharedManager().isCardDuplexMode() || position < 1 || position > 4)
        return std::nullopt;
    const QString side = KRLocalizedString(position % 2 == 1 ? QStringLiteral("card_front") : QStringLiteral("card_back"));
    // Two positions share a card: 3 is a front and 4 a back, and both give number 2, as (3 + 1) /
    // 2 and (4 + 1) / 2 in whole numbers.
    return KRStringWithFormat(QStringLiteral("%@ - %@"), {side, QString::number((position + 1) / 2)});
}
