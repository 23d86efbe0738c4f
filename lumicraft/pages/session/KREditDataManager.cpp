/*
 * Holds the state of the one open design and controls how it is replaced. Both loads prepare the
 * new design aside, have the printer set up for it, and only then install it in mLoadedProject and
 * derive mEditMode from its first page. The capability queries work out their answers from
 * mEditMode and the loaded pages at each call. They dereference mLoadedProject without a check, so
 * every path that sets it stores an object, if only an empty project.
 */
#include "KREditDataManager.h"

#include "KREditSessionPresenter.h"
#include "KRIdentifier.h"
#include "KRNavigationServices.h"
#include "KRPath.h"
#include "KRPhotoListServices.h"
#include "KRPrinterServices.h"
#include "KRPrivateTemporaryRoot.h"
#include "KRProjectInfoStore.h"

#include <QSet>

namespace {

const QString invalidateTemplateAlert = QStringLiteral("alert_invalidate_template");
const QString invalidateFileAlert = QStringLiteral("alert_invalidate_file");
const QString cannotBePrintedAlert = QStringLiteral("alert_cannnot_be_printed");
const QString defaultEventTrigger = QStringLiteral("Edit");
const QString temporaryFolderAlert = QStringLiteral("alert_temporary_folder_unavailable");

// A design or project is opened in the private temporary root: when none can be made, that is
// what the user is told, not that the file is damaged. True when it was told.
bool toldTemporaryFolderUnavailable()
{
    // Chosen anew after a load has failed: a usable path here means the load failed for another
    // reason, and the caller shows its own alert.
    const KRPrivateTemporaryRoot root = KRPrivateTemporaryRoot::choose();
    if (!root.path.isEmpty())
        return false;
    KREditSessionPresenter::shared().showAlertWithReason(temporaryFolderAlert, root.failureReason());
    return true;
}

}  // namespace

KREditDataManager::KREditDataManager()
{
    // The shared pointers start out null, and reset() gives both an object before any query can
    // dereference them.
    reset();
}

KREditDataManager& KREditDataManager::sharedManager()
{
    static KREditDataManager shared;
    return shared;
}

void KREditDataManager::reset()
{
    // Covers the load type, project, edit mode and thumbnail flag. The project information is left
    // alone there, so it is replaced separately below.
    resetLoadedProject();
    mNotUpdateEditCount = 0;
    mIsEdited = false;
    mIsNotUpdateEdit = false;
    mIsCreateByVer3OrlaterPage = true;
    mIsShowGridLine = false;
    mIsShowDate = false;
    mProjectInfo = std::make_shared<KRProjectInfo>();
    mAnalyticsEventTrigger.clear();
    mAnalyticsEventType.clear();
    mEngagement = KREngagement::none;
    mIsLoading = false;
}

// ---- Loading

bool KREditDataManager::loadSelectedTemplate()
{
    bool loaded = false;
    const QString path = KRNavigationServices::shared().selectedContentsObjectPath().value_or(QString());
    // Capturing loaded by reference works because the completion runs before this call returns.
    loadTemplateWithContentsInfo(path, true, [&](bool ok, const std::shared_ptr<KRTemplateInfo>& templateInfo) {
        loaded = ok;
        if (!ok)
            return;
        // Replaces the pages inside the existing project object. The pages must be in place before
        // updateEditMode(), which reads the first one.
        mLoadedProject->setTemplates({templateInfo});
        mLoadType = loadTypeTemplate;
        updateEditMode();
    });
    return loaded;
}

void KREditDataManager::loadTemplateWithContentsInfo(const QString& contentsObjectPath, bool setPrintSetting,
                                                     const TemplateLoadCompletion& didFinish)
{
    auto finish = [&](bool ok, const std::shared_ptr<KRTemplateInfo>& templateInfo) {
        if (didFinish)
            didFinish(ok, templateInfo);
    };
    // The completion follows the alert, so the caller hears of the failure only after showAlert()
    // has returned.
    auto fail = [&](const QString& alert) {
        KREditSessionPresenter::shared().showAlert(alert);
        finish(false, nullptr);
    };
    const auto templateInfo = contentsObjectPath.isEmpty() ? nullptr : KRTemplateInfo::initWithTemplatePath(contentsObjectPath);
    // Asked only once reading has failed. The helper has then shown its own alert, so this path
    // goes to finish rather than fail, which would show a second one.
    if (!templateInfo && toldTemporaryFolderUnavailable())
        return finish(false, nullptr);
    if (!templateInfo)
        return fail(invalidateTemplateAlert);
    const auto paperSizeId = KRNavigationServices::shared().selectedPaperSizeID();
    if (!paperSizeId || !templateInfo->changeEditSize(*paperSizeId))
        return fail(invalidateTemplateAlert);
    // Comes last because the shared printer settings should follow a design already switched to
    // the chosen paper size. Without setPrintSetting the printer is not touched.
    if (setPrintSetting && !KRPrinterServices::shared().setPrinterSettingWithTemplate(templateInfo))
        return fail(cannotBePrintedAlert);
    finish(true, templateInfo);
}

bool KREditDataManager::loadProjectWithPath(const QString& path)
{
    // The project opens on the side; the project information the reader installs is put back
    // unless the whole open succeeds.
    const auto previousProjectInfo = mProjectInfo;
    // Returns false in every case, so that each failing step can end with return fail(...). An
    // empty alert means there is nothing to show, for instance because the user has already been
    // told.
    auto fail = [&](const QString& alert) {
        mProjectInfo = previousProjectInfo;
        if (!alert.isEmpty())
            KREditSessionPresenter::shared().showAlert(alert);
        return false;
    };
    auto project = std::make_shared<KRTemplateProject>(path);
    if (!project->open())
        return fail(toldTemporaryFolderUnavailable() ? QString() : invalidateFileAlert);
    const auto firstPage = project->templateInfoWithIndex(0);
    if (!firstPage)
        return fail(QString());
    // The sheet covers just the printer setup. It is closed before the result is tested, so both
    // outcomes close it and the alert does not appear while it is up.
    startLoading();
    const bool printable = KRPrinterServices::shared().setPrinterSettingWithTemplate(firstPage);
    endLoading();
    if (!printable)
        return fail(cannotBePrintedAlert);
    // From here on nothing can refuse the project. The order matters: updateEditMode() reads
    // mLoadedProject, and setLoadedProjectData() branches on the mode just derived.
    mLoadedProject = project;
    mLoadType = loadTypeProject;
    updateEditMode();
    setLoadedProjectData();
    return true;
}

void KREditDataManager::resetLoadedProject()
{
    mLoadType = loadTypeNone;
    mLoadedProject = std::make_shared<KRTemplateProject>();
    mEditMode = KREditMode::layout;
    mNeedUpdateAllPageThumbnail = false;
}

void KREditDataManager::setLoadedProjectData()
{
    KRNavigationServices& navigation = KRNavigationServices::shared();
    navigation.refreshSelectionAndCache();
    // A photo book takes its category, paper size and orientation from the first page and returns
    // before the photo list is touched, in step with isManagePhotoListMode().
    if (mEditMode == KREditMode::photoBook) {
        const auto firstPage = mLoadedProject->templateInfoWithIndex(0);
        if (!firstPage)
            return;
        navigation.selectRootCategoryOfTemplateID(firstPage->templateId().value_or(QString()));
        if (const auto& layout = firstPage->editedPaperSize()) {
            navigation.setSelectedPaperSizeID(layout->paperSizeId());
            navigation.setSelectedOrientation(layout->orientation());
        }
        return;
    }
    KRPhotoListServices& photoList = KRPhotoListServices::shared();
    // The list is rebuilt from the pages, so entries of the previous design must go first.
    photoList.removeAllSelectedImage();
    for (const auto& page : mLoadedProject->templates()) {
        const auto layout = page ? page->editedPaperSize() : nullptr;
        if (!layout || !layout->photos())
            continue;
        for (const auto& photo : *layout->photos()) {
            if (!photo || photo->frameIndex() == -1)
                continue;
            // Each photo gets a fresh ID, even when two frames use the same file. The same ID goes
            // to the list entry and to the photo, which ties the two together.
            const KRPhotoListServices::Image image{photo->imagePath().value_or(QString()), KRIdentifier::newUUIDString()};
            photoList.addImages({image}, true);
            photo->setManageID(image.imageID);
        }
    }
}

void KREditDataManager::setAnalyticsCacheDefault()
{
    mAnalyticsEventTrigger = defaultEventTrigger;
    mAnalyticsEventType.clear();
}

// ---- Edit mode

void KREditDataManager::updateEditMode()
{
    const auto firstPage = mLoadedProject->templateInfoWithIndex(0);
    updateEditModeWithFunction(firstPage ? firstPage->function() : KRTemplateFunction::layout);
}

void KREditDataManager::updateEditModeWithFunction(KRTemplateFunction function)
{
    // None of these cases gives quickEdit; that mode has to be set through setEditMode().
    switch (function) {
    case KRTemplateFunction::card: mEditMode = KREditMode::card; break;
    case KRTemplateFunction::discLabel: mEditMode = KREditMode::discLabel; break;
    case KRTemplateFunction::discCase: mEditMode = KREditMode::discCase; break;
    case KRTemplateFunction::indexPrint: mEditMode = KREditMode::indexPrint; break;
    case KRTemplateFunction::postcardAddress: mEditMode = KREditMode::postcardAddress; break;
    case KRTemplateFunction::characterNenga: mEditMode = KREditMode::characterNenga; break;
    case KRTemplateFunction::idCard: mEditMode = KREditMode::idCard; break;
    case KRTemplateFunction::photoBook: mEditMode = KREditMode::photoBook; break;
    case KRTemplateFunction::idPhoto: mEditMode = KREditMode::idPhoto; break;
    case KRTemplateFunction::layout:
    default: mEditMode = KREditMode::layout; break;
    }
}

// ---- Loading sheet

void KREditDataManager::startLoading()
{
    // Set before the sheet opens and cleared after it has closed, so isLoading() is true during
    // both presenter calls. Calls are not counted: one endLoading() clears the flag however many
    // starts came before.
    mIsLoading = true;
    KREditSessionPresenter::shared().startLoading();
}

void KREditDataManager::endLoading()
{
    KREditSessionPresenter::shared().endLoading();
    mIsLoading = false;
}

// ---- Unsaved edits

void KREditDataManager::setIsEdited(bool isEdited)
{
    // A value passed during a suspension is dropped, not kept for later: with one suspension open,
    // setIsEdited(true) leaves the flag as it was, also after the suspension closes.
    if (mNotUpdateEditCount == 0)
        mIsEdited = isEdited;
}

void KREditDataManager::setIsNotUpdateEdit(bool isNotUpdateEdit)
{
    // Remembers just the last call. After two opens and one close it is false while the count is
    // still 1, which is why setIsEdited() tests the count.
    mIsNotUpdateEdit = isNotUpdateEdit;
    // The count is unsigned, so a close without an open must stop at 0 instead of wrapping round
    // to a huge value that would block setIsEdited().
    if (isNotUpdateEdit)
        ++mNotUpdateEditCount;
    else if (mNotUpdateEditCount > 0)
        --mNotUpdateEditCount;
}

// ---- Queries

bool KREditDataManager::anyTemplate(const std::function<bool(const KRTemplateInfo&)>& test) const
{
    for (const auto& page : mLoadedProject->templates()) {
        if (page && test(*page))
            return true;
    }
    return false;
}

bool KREditDataManager::isLoadedProject() const
{
    // Goes by the pages, not by mLoadType, so a project installed through setLoadedProject()
    // counts as well.
    return !mLoadedProject->templates().isEmpty();
}

bool KREditDataManager::canSave() const
{
    if (mEditMode == KREditMode::postcardAddress || mEditMode == KREditMode::quickEdit || !isLoadedProject())
        return false;
    // One page whose restriction forbids saving blocks the whole project; a page without
    // restriction information does not.
    return !anyTemplate(
        [](const KRTemplateInfo& page) { return page.restrictionInfo() && !page.restrictionInfo()->canSave(); });
}

bool KREditDataManager::canUsePhotoSelect() const
{
    return anyTemplate(
        [](const KRTemplateInfo& page) { return page.editedPaperSize() && page.editedPaperSize()->hasImageFramesCount() > 0; });
}

bool KREditDataManager::canAutoDuplex() const
{
    return mEditMode == KREditMode::layout || mEditMode == KREditMode::characterNenga || mEditMode == KREditMode::photoBook;
}

bool KREditDataManager::canUsePageList() const
{
    return mEditMode == KREditMode::photoBook;
}

bool KREditDataManager::isSinglePageMode() const
{
    return mEditMode == KREditMode::discLabel;
}

bool KREditDataManager::isCardDuplexMode() const
{
    if (mEditMode != KREditMode::idCard)
        return false;
    // The card's sides are recorded in the project information, not in the pages. When any link of
    // that chain is missing the card counts as one-sided.
    const auto editInfo = mProjectInfo->editInfo();
    const auto cardEditInfo = editInfo ? editInfo->cardEditInfo() : nullptr;
    return cardEditInfo && cardEditInfo->editMode() != KRCardEditInfo::EditMode::oneSide;
}

bool KREditDataManager::canPageMove() const
{
    return !isSinglePageMode() && !isCardDuplexMode();
}

bool KREditDataManager::canShowDate() const
{
    switch (mEditMode) {
    case KREditMode::discLabel:
    case KREditMode::indexPrint:
    case KREditMode::postcardAddress:
    case KREditMode::idCard: return false;
    default: return canUsePhotoSelect();
    }
}

bool KREditDataManager::isManagePhotoListMode() const
{
    return mEditMode != KREditMode::photoBook;
}

KRBorderType KREditDataManager::projectBorderType() const
{
    // Two passes give bordered precedence over page order: pages borderless, bordered answer
    // bordered, while borderless, either answer borderless. No pages answer either.
    const auto anyOfType = [this](KRBorderType type) {
        return anyTemplate([type](const KRTemplateInfo& page) { return page.borderType() == type; });
    };
    if (anyOfType(KRBorderType::bordered))
        return KRBorderType::bordered;
    if (anyOfType(KRBorderType::borderless))
        return KRBorderType::borderless;
    return KRBorderType::either;
}

QStringList KREditDataManager::availablePapaerSizeIds() const
{
    const auto& pages = mLoadedProject->templates();
    if (pages.isEmpty() || !pages.first())
        return {};
    // Starts from the first page's sizes and only removes, which keeps their order. With A, B, C
    // on the first page, C, B on the second and a printer without B, the answer is C.
    QStringList ids = pages.first()->supportPaperSizeIDs();
    ids.removeDuplicates();
    for (const auto& page : pages) {
        // A null page supports nothing and so empties the result.
        const QStringList supported = page ? page->supportPaperSizeIDs() : QStringList();
        const QSet<QString> pageIds(supported.cbegin(), supported.cend());
        ids.removeIf([&](const QString& id) { return !pageIds.contains(id); });
    }
    KRPrinterServices& printer = KRPrinterServices::shared();
    ids.removeIf([&](const QString& id) { return !printer.isSupportPaperSizeSelectedPrinter(id); });
    return ids;
}

QString KREditDataManager::printJobName() const
{
    // A design loaded from a template has no project file behind it, so it takes the default name,
    // as does a session with nothing loaded.
    if (mLoadType == loadTypeProject)
        return mLoadedProject->jobName();
    return KRPath::getDefaultJobName();
}

// ---- Fields

void KREditDataManager::setLoadedProject(const std::shared_ptr<KRTemplateProject>& project)
{
    // Changes neither the load type nor the edit mode; a caller that needs them to match calls
    // setLoadType() and updateEditMode() as well.
    mLoadedProject = project ? project : std::make_shared<KRTemplateProject>();
}

void KREditDataManager::setProjectInfo(const std::shared_ptr<KRProjectInfo>& projectInfo)
{
    mProjectInfo = projectInfo ? projectInfo : std::make_shared<KRProjectInfo>();
}
