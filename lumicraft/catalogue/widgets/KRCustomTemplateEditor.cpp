#include "KRCustomTemplateEditor.h"

#include "KRAlertController.h"
#include "KRCategoryInfo.h"
#include "KRContentsManager.h"
#include "KRCustomPaperView.h"
#include "KRCustomPhotoFrame.h"
#include "KRNavigationServices.h"
#include "KRObjectOperation.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"
#include "KRPrinterManager.h"
#include "KRTemplateInfo.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRUndoRedoManager.h"
#include "ViewRenderer.h"

#include <QUuid>

#include <cmath>

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPrintUnitsPerInch = 360.0;

double roundedToTenth(double value)
{
    return std::round(value * 10.0) / 10.0;
}

}  // namespace

// The edit model's page list and current page while the paper stands in for them.
struct KRCustomTemplateEditor::SavedPageList
{
    QList<std::shared_ptr<KRPageData>> pages;
    qint64 currentIndex = -1;
};

const QStringList& KRCustomTemplateEditor::photoPaperSizeIDs()
{
    static const QStringList ids{QStringLiteral("LB"), QStringLiteral("KG")};
    return ids;
}

KRCustomTemplateEditor::KRCustomTemplateEditor() = default;

KRCustomTemplateEditor::~KRCustomTemplateEditor()
{
    restorePageList();
}

QString KRCustomTemplateEditor::baseTemplatePath()
{
    return KRContentsManager::resourcePath() + QStringLiteral("/templates/BaseTemplate/CustomBaseTemplate.lcpx");
}

bool KRCustomTemplateEditor::loadBaseTemplate()
{
    mEditMode = editModeNew;
    mNewTemplateName.clear();
    mTemplateInfo = KRTemplateInfo::initWithTemplatePath(baseTemplatePath());
    return mTemplateInfo != nullptr;
}

bool KRCustomTemplateEditor::loadTemplateWithPath(const QString& path)
{
    mEditMode = editModeEdit;
    mTemplateInfo = KRTemplateInfo::initWithTemplatePath(path);
    return mTemplateInfo != nullptr;
}

QList<KRCustomTemplateEditor::PaperSizeItem> KRCustomTemplateEditor::paperSizeItems() const
{
    QList<PaperSizeItem> items;
    if (!mTemplateInfo || !mTemplateInfo->paperSizeList())
        return items;
    const KRPrinterManager& printer = KRPrinterManager::sharedManager();
    const QList<QorSettingData> offered = printer.allPaperSizeList().value_or(QList<QorSettingData>());
    for (const auto& variant : *mTemplateInfo->paperSizeList()) {
        const QString shortName = variant ? variant->paperSizeId().value_or(QString()) : QString();
        if (!photoPaperSizeIDs().contains(shortName))
            continue;
        const int64_t paperSizeID = printer.paperSizeIDWithSN(shortName);
        const auto paper = std::find_if(offered.cbegin(), offered.cend(),
                                        [paperSizeID](const QorSettingData& entry) { return entry.value() == paperSizeID; });
        if (paper != offered.cend())
            items.append({paper->displayName(), paperSizeID});
    }
    return items;
}

std::optional<int64_t> KRCustomTemplateEditor::defaultPaperSizeID(const QList<PaperSizeItem>& items, bool inJapan) const
{
    if (items.isEmpty())
        return std::nullopt;
    if (mEditMode == editModeNew) {
        const int64_t preferred = KRPrinterManager::sharedManager().paperSizeIDWithSN(inJapan ? QStringLiteral("LB")
                                                                                              : QStringLiteral("KG"));
        for (const PaperSizeItem& item : items) {
            if (item.paperSizeID == preferred)
                return preferred;
        }
    }
    return items.first().paperSizeID;
}

std::shared_ptr<KRTemplatePaperSizeObject> KRCustomTemplateEditor::editTemplatePaperInfo(int64_t paperSizeID) const
{
    if (!mTemplateInfo || !mTemplateInfo->paperSizeList())
        return nullptr;
    const QString shortName = KRPrinterManager::sharedManager().paperSizeSNWithPaperSizeID(paperSizeID);
    for (const auto& variant : *mTemplateInfo->paperSizeList()) {
        if (!variant || variant->paperSizeId() != shortName)
            continue;
        if (mEditMode == editModeEdit)
            return variant;
        auto turned = variant->clone();
        turned->changeOrientation(pageDefaultOrientation());
        return turned;
    }
    return nullptr;
}

KROrientation KRCustomTemplateEditor::pageDefaultOrientation()
{
    const auto category = KRNavigationServices::shared().selectedCategoryInfo();
    return category && category->function() == KRTemplateFunction::idPhoto ? KROrientation::landscape : KROrientation::portrait;
}

void KRCustomTemplateEditor::initEditViewWithPaperInfo(const std::shared_ptr<KRTemplatePaperSizeObject>& variant,
                                                      ViewNode& editArea, ViewNode* belowView)
{
    if (mPaperView)
        mPaperView->removeFromSuperview();
    mPaperView = KRPage::create<KRCustomPaperView>(QRectF());
    const qsizetype below = belowView ? editArea.indexOfSubview(belowView) : -1;
    if (below >= 0)
        editArea.insertSubview(mPaperView, below);
    else
        editArea.addSubview(mPaperView);
    mPaperView->makeWithPaperSizeInfo(variant);

    KRPageDataManager& pages = KRPageDataManager::sharedManager();
    if (!mSavedPageList)
        mSavedPageList = std::make_unique<SavedPageList>(SavedPageList{pages.pageDataList(), pages.currentPageIndex()});
    auto page = KRPageData::initWithTemplateInfo(mTemplateInfo);
    page->setPageView(mPaperView);
    pages.setPageDataList({page});
    pages.selectTopPage();
}

bool KRCustomTemplateEditor::changePaperSize(int64_t paperSizeID, ViewNode& editArea, ViewNode* belowView)
{
    const auto chosen = editTemplatePaperInfo(paperSizeID);
    if (!chosen)
        return false;
    KRObjectOperation::sharedOperation().deselectAllObjects();
    KRUndoRedoManager::sharedManager().clearRecords();
    auto variant = chosen->clone();
    if (mPaperView) {
        const auto current = mPaperView->savePaperSizeObject();
        variant->setImageFrames(current ? current->imageFrames() : std::nullopt);
    }
    variant->adjustImageFrameToLimit();
    initEditViewWithPaperInfo(variant, editArea, belowView);
    return true;
}

void KRCustomTemplateEditor::restorePageList()
{
    if (!mSavedPageList)
        return;
    KRPageDataManager& pages = KRPageDataManager::sharedManager();
    pages.setPageDataList(mSavedPageList->pages);
    pages.changeCurrentPageWithIndex(mSavedPageList->currentIndex);
    mSavedPageList.reset();
}

bool KRCustomTemplateEditor::addNewPhotoFrame()
{
    if (!mPaperView)
        return false;
    return addPhotoFrame(KRCustomPhotoFrame::initWithPrintingFrame(QRectF(QPointF(0, 0), kNewFrameSize), mPaperView->previewScale()));
}

bool KRCustomTemplateEditor::duplicatePhotoFrame()
{
    const auto selected = selectedFrame();
    return selected && addPhotoFrame(std::dynamic_pointer_cast<KRCustomPhotoFrame>(selected->clone()));
}

bool KRCustomTemplateEditor::addPhotoFrame(const std::shared_ptr<KRCustomPhotoFrame>& frame)
{
    if (!mPaperView || !frame)
        return false;
    if (!mPaperView->addObjectToCenter(frame)) {
        KRAlertController::alertOverLimitImageFrame();
        return false;
    }
    KRObjectOperation::sharedOperation().select(frame, false);
    KRUndoRedoManager& undo = KRUndoRedoManager::sharedManager();
    if (undo.reserveUndoRecordWithType(KRUndoRecordType::add, {frame}))
        undo.decideReserveUndoRecord();
    return true;
}

std::shared_ptr<KRCustomPhotoFrame> KRCustomTemplateEditor::selectedFrame() const
{
    const KRObjectOperation& operation = KRObjectOperation::sharedOperation();
    if (operation.isMultipleSelected())
        return nullptr;
    const auto object = operation.selectedFirstObject();
    return object && object->objectClass() == KRObjectClass::CustomPhotoFrame
        ? std::static_pointer_cast<KRCustomPhotoFrame>(object)
        : nullptr;
}

bool KRCustomTemplateEditor::canSave() const
{
    return mPaperView && !mPaperView->customPhotoFrames().isEmpty();
}

double KRCustomTemplateEditor::millimetresFromPrintUnits(double printUnits)
{
    return printUnits * kMillimetresPerInch / kPrintUnitsPerInch;
}

double KRCustomTemplateEditor::printUnitsFromMillimetres(double millimetres)
{
    return millimetres * kPrintUnitsPerInch / kMillimetresPerInch;
}

std::optional<KRDetailType> KRCustomTemplateEditor::detailTypeWithIdentifier(const QString& identifier)
{
    static const QList<std::pair<QString, KRDetailType>> fields{{QStringLiteral("width"), KRDetailType::width},
                                                                {QStringLiteral("height"), KRDetailType::height},
                                                                {QStringLiteral("origin_x"), KRDetailType::x},
                                                                {QStringLiteral("origin_y"), KRDetailType::y}};
    for (const auto& [name, type] : fields) {
        if (name == identifier)
            return type;
    }
    return std::nullopt;
}

bool KRCustomTemplateEditor::isRepresentableValue(KRDetailType detailType, double millimetres)
{
    if (!std::isfinite(millimetres) || !std::isfinite(printUnitsFromMillimetres(millimetres)))
        return false;
    const bool size = detailType == KRDetailType::width || detailType == KRDetailType::height;
    return !size || millimetres > 0.0;
}

QSizeF KRCustomTemplateEditor::minimumSizeMillimetres() const
{
    const auto frame = selectedFrame();
    const QSizeF size = frame ? frame->minPrintSize() : QSizeF(0, 0);
    return {roundedToTenth(millimetresFromPrintUnits(size.width())), roundedToTenth(millimetresFromPrintUnits(size.height()))};
}

QSizeF KRCustomTemplateEditor::maximumSizeMillimetres() const
{
    const auto frame = selectedFrame();
    const QSizeF size = frame ? frame->maxPrintSize() : QSizeF(0, 0);
    return {roundedToTenth(millimetresFromPrintUnits(size.width())), roundedToTenth(millimetresFromPrintUnits(size.height()))};
}

bool KRCustomTemplateEditor::changeDetail(const QString& identifier, double millimetres)
{
    const std::optional<KRDetailType> type = detailTypeWithIdentifier(identifier);
    if (!type || !selectedFrame() || !isRepresentableValue(*type, millimetres))
        return false;
    KRObjectOperation::sharedOperation().changeDetailWithType(*type, printUnitsFromMillimetres(millimetres));
    return true;
}

std::optional<QString> KRCustomTemplateEditor::customCategoryIDWithRootID(const std::optional<QString>& rootID)
{
    if (!rootID || rootID->isEmpty())
        return std::nullopt;
    return QStringLiteral("%1_%2").arg(*rootID, QStringLiteral("Custom"));
}

bool KRCustomTemplateEditor::saveTemplate(WNError* error)
{
    const auto root = KRNavigationServices::shared().selectedCategoryInfo();
    const std::optional<QString> rootID = root ? root->categoryId() : std::nullopt;
    if (!mTemplateInfo || !mPaperView || !rootID)
        return WNError::fail(error, 1, QStringLiteral("The template cannot be saved: no purpose is chosen for it."));
    auto saved = mTemplateInfo->clone();
    if (mEditMode == editModeNew) {
        if (mNewTemplateName.isEmpty())
            mNewTemplateName = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        const QString& uuid = mNewTemplateName;
        saved->setFunction(root->function());
        saved->setTemplateId(customCategoryIDWithRootID(rootID));
        saved->setFileName(uuid + QStringLiteral(".lcpx"));
        saved->setThumbnail(uuid + QStringLiteral(".png"));
        saved->setMediaTypeIds(QJsonArray{QStringLiteral("photo")});
    }
    saved->setPaperSizeList(KRRecordList<KRTemplatePaperSizeObject>{mPaperView->savePaperSizeObject()});
    if (!KRContentsManager::sharedManager().saveCustomTemplate(*saved, *rootID, thumbnailImage(), error))
        return false;
    mTemplateInfo = saved;
    return true;
}

QImage KRCustomTemplateEditor::thumbnailImage() const
{
    if (!mPaperView)
        return {};
    const auto thumbnail = mPaperView->thumbnailView();
    return ViewRenderer::renderImage(*thumbnail, PaintContext(PaintContext::Target::Screen));
}
