/*
 * Holds the state of an editing session: the open project, how it was loaded, the edit mode and
 * whether there are unsaved edits. Templates and saved projects come in by separate methods, but
 * both set up the printer before their pages are installed, and then derive the edit mode from the
 * first page's function number. The queries answer from that mode, from a scan of the pages, or
 * both. The project and the project information are kept non-null, so the methods use them without
 * a check.
 */
#include "KREditDataManager.h"

#include "KREditSessionPresenter.h"
#include "KRIdentifier.h"
#include "KRNavigationServices.h"
#include "KRPath.h"
#include "KRPhotoListServices.h"
#include "KRPrinterServices.h"
#include "KRProjectInfoStore.h"

#include <QSet>

namespace {

const QString invalidateTemplateAlert = QStringLiteral("alert_invalidate_template");
const QString invalidateFileAlert = QStringLiteral("alert_invalidate_file");
const QString cannotBePrintedAlert = QStringLiteral("alert_cannnot_be_printed");
const QString defaultEventTrigger = QStringLiteral("Edit");

}  // namespace

// reset() creates the project and project information that the other methods dereference.
KREditDataManager::KREditDataManager()
{
    reset();
}

// The instance is made on the first call, and the language guarantees that this happens once even
// with several threads.
KREditDataManager& KREditDataManager::sharedManager()
{
    static KREditDataManager shared;
    return shared;
}

// The suspension count is cleared too, so a setIsNotUpdateEdit(true) still open loses its effect;
// its late matching false does no harm, as the count stops at zero.
void KREditDataManager::reset()
{
    resetLoadedProject();
    m_notUpdateEditCount = 0;
    m_isEdited = false;
    m_isNotUpdateEdit = false;
    m_isCreateByVer3OrlaterPage = true;
    m_isShowGridLine = false;
    m_isShowDate = false;
    m_projectInfo = std::make_shared<KRProjectInfo>();
    m_analyticsEventTrigger.clear();
    m_analyticsEventType.clear();
    m_engagement = 0;
    m_isLoading = false;
}

// ---- Loading

bool KREditDataManager::loadSelectedTemplate()
{
    // The completion below runs before loadTemplateWithContentsInfo returns. That is why it may
    // capture this local by reference and why the result is final at the return.
    bool loaded = false;
    const QString path = KRNavigationServices::shared().selectedContentsObjectPath().value_or(QString());
    loadTemplateWithContentsInfo(path, true, [&](bool ok, const std::shared_ptr<KRTemplateInfo>& templateInfo) {
        loaded = ok;
        if (!ok)
            return;
        // The pages go in before updateEditMode, which reads the first of them. The present
        // project object is kept and only its pages are replaced.
        m_loadedProject->setTemplates({templateInfo});
        m_loadType = loadTypeTemplate;
        updateEditMode();
    });
    return loaded;
}

// Checks the template, then the paper size, then the printer. The first failure shows its alert
// and reports false with a null template; each path calls didFinish once, if it is set.
void KREditDataManager::loadTemplateWithContentsInfo(const QString& contentsObjectPath, bool setPrintSetting,
                                                     const TemplateLoadCompletion& didFinish)
{
    auto finish = [&](bool ok, const std::shared_ptr<KRTemplateInfo>& templateInfo) {
        if (didFinish)
            didFinish(ok, templateInfo);
    };
    auto fail = [&](const QString& alert) {
        KREditSessionPresenter::shared().showAlert(alert);
        finish(false, nullptr);
    };
    const auto templateInfo = contentsObjectPath.isEmpty() ? nullptr : KRTemplateInfo::initWithTemplatePath(contentsObjectPath);
    if (!templateInfo)
        return fail(invalidateTemplateAlert);
    const auto paperSizeId = KRNavigationServices::shared().selectedPaperSizeID();
    // The edit size has to be applied before the template is handed to the printer settings below.
    if (!paperSizeId || !templateInfo->changeEditSize(*paperSizeId))
        return fail(invalidateTemplateAlert);
    if (setPrintSetting && !KRPrinterServices::shared().setPrinterSettingWithTemplate(templateInfo))
        return fail(cannotBePrintedAlert);
    finish(true, templateInfo);
}

bool KREditDataManager::loadProjectWithPath(const QString& path)
{
    // The project opens on the side; the project information the reader installs is put back
    // unless the whole open succeeds.
    const auto previousProjectInfo = m_projectInfo;
    auto fail = [&](const QString& alert) {
        m_projectInfo = previousProjectInfo;
        if (!alert.isEmpty())
            KREditSessionPresenter::shared().showAlert(alert);
        return false;
    };
    auto project = std::make_shared<KRTemplateProject>(path);
    if (!project->open())
        return fail(invalidateFileAlert);
    const auto firstPage = project->templateInfoWithIndex(0);
    // A project that opens but has no first page fails without an alert.
    if (!firstPage)
        return fail(QString());
    startLoading();
    const bool printable = KRPrinterServices::shared().setPrinterSettingWithTemplate(firstPage);
    // The loading sheet is ended before the result is examined, so it is never left up on failure
    // or behind the alert.
    endLoading();
    if (!printable)
        return fail(cannotBePrintedAlert);
    // Until this point the project being edited has not been replaced, so a failed open leaves it
    // in place.
    m_loadedProject = project;
    m_loadType = loadTypeProject;
    // The mode must be set first, because setLoadedProjectData branches on it.
    updateEditMode();
    setLoadedProjectData();
    return true;
}

void KREditDataManager::resetLoadedProject()
{
    m_loadType = loadTypeNone;
    m_loadedProject = std::make_shared<KRTemplateProject>();
    m_editMode = editModeLayout;
    m_needUpdateAllPageThumbnail = false;
}

// Brings the rest of the program into line with the opened project. A photo book selects its
// category, paper size and orientation; the other modes rebuild the list of selected photos from
// the pages.
void KREditDataManager::setLoadedProjectData()
{
    KRNavigationServices& navigation = KRNavigationServices::shared();
    navigation.refreshSelectionAndCache();
    if (m_editMode == editModePhotoBook) {
        const auto firstPage = m_loadedProject->templateInfoWithIndex(0);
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
    // Clearing first keeps photos of the previous project out of the new list.
    photoList.removeAllSelectedImage();
    for (const auto& page : m_loadedProject->templates()) {
        const auto layout = page ? page->editedPaperSize() : nullptr;
        if (!layout || !layout->photos())
            continue;
        for (const auto& photo : *layout->photos()) {
            // Photos with frame index -1 are left out of the list.
            if (!photo || photo->frameIndex() == -1)
                continue;
            // Each photo gets a fresh identifier, even when two share one image path.
            const KRPhotoListServices::Image image{photo->imagePath().value_or(QString()), KRIdentifier::newUUIDString()};
            photoList.addImages({image}, true);
            // The same identifier goes on the page's photo, which ties it to its entry in the
            // list.
            photo->setManageID(image.imageID);
        }
    }
}

void KREditDataManager::setAnalyticsCacheDefault()
{
    m_analyticsEventTrigger = defaultEventTrigger;
    m_analyticsEventType.clear();
}

// ---- Edit mode

void KREditDataManager::updateEditMode()
{
    const auto firstPage = m_loadedProject->templateInfoWithIndex(0);
    // Without a first page the function counts as 0, which selects the layout mode.
    updateEditModeWithFunction(firstPage ? firstPage->function() : 0);
}

// Numbers 2 to 6 are stored as they are, so the edit mode constants must keep those values; 1, 7,
// 8 and 9 are mapped by name. Thus 4 gives mode 4, 8 gives the photo book, and 0 or 12 gives the
// layout mode.
void KREditDataManager::updateEditModeWithFunction(qint64 function)
{
    switch (function) {
    case 1: m_editMode = editModeCard; break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: m_editMode = quint64(function); break;
    case 7: m_editMode = editModeIDCard; break;
    case 8: m_editMode = editModePhotoBook; break;
    case 9: m_editMode = editModeIDPhoto; break;
    default: m_editMode = editModeLayout; break;
    }
}

// ---- Loading sheet

void KREditDataManager::startLoading()
{
    // The flag goes up before the presenter is called and, in endLoading, comes down after it, so
    // it covers both calls.
    m_isLoading = true;
    KREditSessionPresenter::shared().startLoading();
}

void KREditDataManager::endLoading()
{
    KREditSessionPresenter::shared().endLoading();
    m_isLoading = false;
}

// ---- Unsaved edits

void KREditDataManager::setIsEdited(bool isEdited)
{
    // While updates are suspended, both marking and clearing the edited state are ignored.
    if (m_notUpdateEditCount == 0)
        m_isEdited = isEdited;
}

// Suspensions nest: after true, true, false the count is 1 and edits are still ignored, although
// m_isNotUpdateEdit already reads false. A surplus false cannot take the count below zero.
void KREditDataManager::setIsNotUpdateEdit(bool isNotUpdateEdit)
{
    m_isNotUpdateEdit = isNotUpdateEdit;
    if (isNotUpdateEdit)
        ++m_notUpdateEditCount;
    else if (m_notUpdateEditCount > 0)
        --m_notUpdateEditCount;
}

// ---- Queries

bool KREditDataManager::anyTemplate(const std::function<bool(const KRTemplateInfo&)>& test) const
{
    // Null pages are skipped, and a project without pages gives false.
    for (const auto& page : m_loadedProject->templates()) {
        if (page && test(*page))
            return true;
    }
    return false;
}

// What counts is having pages, not m_loadType: a fresh, empty project is not loaded.
bool KREditDataManager::isLoadedProject() const
{
    return !m_loadedProject->templates().isEmpty();
}

bool KREditDataManager::canSave() const
{
    if (m_editMode == editModePostcardAddress || m_editMode == editModeQuickEdit || !isLoadedProject())
        return false;
    // One page that forbids saving blocks the whole project; a page without restriction
    // information does not.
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
    return m_editMode == editModeLayout || m_editMode == editModeCharacterNenga || m_editMode == editModePhotoBook;
}

bool KREditDataManager::canUsePageList() const
{
    return m_editMode == editModePhotoBook;
}

bool KREditDataManager::isSinglePageMode() const
{
    return m_editMode == editModeDiscLabel;
}

bool KREditDataManager::isCardDuplexMode() const
{
    if (m_editMode != editModeIDCard)
        return false;
    // Either level of the edit information may be absent, which counts as not duplex.
    const auto editInfo = m_projectInfo->editInfo();
    const auto cardEditInfo = editInfo ? editInfo->cardEditInfo() : nullptr;
    return cardEditInfo && cardEditInfo->editMode() != 0;
}

bool KREditDataManager::canPageMove() const
{
    return !isSinglePageMode() && !isCardDuplexMode();
}

bool KREditDataManager::canShowDate() const
{
    switch (m_editMode) {
    case editModeDiscLabel:
    case editModeIndexPrint:
    case editModePostcardAddress:
    case editModeIDCard: return false;
    // In the remaining modes a date needs at least one page with an image frame.
    default: return canUsePhotoSelect();
    }
}

bool KREditDataManager::isManagePhotoListMode() const
{
    return m_editMode != editModePhotoBook;
}

// Type 1 on any page outranks type 2, whatever the page order: pages of types 2, 0, 1 give 1.
qint64 KREditDataManager::projectBorderType() const
{
    if (anyTemplate([](const KRTemplateInfo& page) { return page.borderType() == 1; }))
        return 1;
    if (anyTemplate([](const KRTemplateInfo& page) { return page.borderType() == 2; }))
        return 2;
    return 0;
}

// Keeps the sizes that every page and the selected printer support, in the first page's order.
// With A, B, C on the first page and C, A on the second, A and C remain; a printer without C
// leaves A.
QStringList KREditDataManager::availablePapaerSizeIds() const
{
    const auto& pages = m_loadedProject->templates();
    if (pages.isEmpty() || !pages.first())
        return {};
    QStringList ids = pages.first()->supportPaperSizeIDs();
    ids.removeDuplicates();
    for (const auto& page : pages) {
        // A null page supports nothing and so empties the list.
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
    // Only an opened project has a job name of its own; templates use the default.
    if (m_loadType == loadTypeProject)
        return m_loadedProject->jobName();
    return KRPath::getDefaultJobName();
}

// ---- Fields

void KREditDataManager::setLoadedProject(const std::shared_ptr<KRTemplateProject>& project)
{
    // Null becomes an empty project, which keeps the unchecked uses valid. The load type and edit
    // mode stay as they were, so call updateEditMode afterwards if the mode should follow the new
    // pages.
    m_loadedProject = project ? project : std::make_shared<KRTemplateProject>();
}

void KREditDataManager::setProjectInfo(const std::shared_ptr<KRProjectInfo>& projectInfo)
{
    // isCardDuplexMode dereferences this without a check, so null is replaced here as well.
    m_projectInfo = projectInfo ? projectInfo : std::make_shared<KRProjectInfo>();
}
