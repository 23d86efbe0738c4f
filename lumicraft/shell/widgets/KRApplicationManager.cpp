/*
 * Runs the program's menu commands, page moves, links, opening and saving through one shared
 * object that works on the main view and on the shared session, navigation and printer objects. A
 * save check stands between an edited design and steps such as opening a file, following a link or
 * quitting; it ends in a KRLetGoAnswer, which the Completion forms reduce to yes or no. While its
 * question is open, a further check is refused at once and deferred work waits for the end.
 * appStartUp() and setUpMainWindow() come first, because without a tracker or a main view many
 * calls here do nothing.
 */
#include "KRApplicationManager.h"

#include "KRAlertController.h"
#include "analytics/KRAnalytics4Manager.h"
#include "KRCategoryInfo.h"
#include "KRClipHandOff.h"
#include "KRConfig.h"
#include "KRContentsManager.h"
#include "KRContentsObjectInfo.h"
#include "KREditDataManager.h"
#include "KRFilePanels.h"
#include "KRInformationServices.h"
#include "KRManagePerContentsInfo.h"
#include "KRMainViewController.h"
#include "KRMenu.h"
#include "KRMenuItem.h"
#include "KRNavigationManager.h"
#include "network/KRNetworkUtils.h"
#include "KRPath.h"
#include "KRPrinterManager.h"
#include "KRSafePath.h"
#include "KRScheme.h"
#include "download/KRDownloadResult.h"
#include "download/KRTemplateDownloadServices.h"
#include "KRTemplateProject.h"
#include "KRUndecodableNameLink.h"
#include "KRUndoRedoManager.h"
#include "analytics/KRUsageTracker.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMainWindow>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>
#include <utility>

namespace {

// The longest quitting waits for the last usage records to be sent; a post stopped then ends within
// about a second more.
constexpr std::chrono::milliseconds quitSendingLimit{1000};

// The engagement after a save: saved, unless the session already printed. (The edited flag is the
// save's own: see KRProjectSaving.)
void noteSaved()
{
    KREditDataManager& session = KREditDataManager::sharedManager();
    // appEnd() sends this value with its closing event, so a save made after printing must not
    // replace printed.
    if (session.engagement() != KREngagement::printed)
        session.setEngagement(KREngagement::saved);
}

// The yes or no of a save check's answer: go on only when the design may be let go.
KRApplicationManager::LetGoAnswered answeringGoOn(const KRApplicationManager::Completion& completion)
{
    // Kept, saveFailed, otherQuestionOpen and noMainView all become false here; a caller that has
    // to tell the user the reason needs the LetGoAnswered form.
    return [completion](KRLetGoAnswer answer) { completion(answer == KRLetGoAnswer::letGo); };
}

// Returns the first category with this ID, or null when there are no template contents or none
// matches. Empty entries in the list are skipped.
std::shared_ptr<KRCategoryInfo> templateCategoryWithID(const QString& categoryId)
{
    const auto& contents = KRContentsManager::sharedManager().templateContentsInfo();
    if (!contents)
        return nullptr;
    for (const auto& category : contents->categories()) {
        if (category && category->categoryId() == categoryId)
            return category;
    }
    return nullptr;
}

}  // namespace

KRApplicationManager::KRApplicationManager()
    : KRMainWindowShell(nullptr)
{
    // The font list is built on a worker thread, published whole.
    KRApplicationShell::fonts();
}

// Defined here, where KRUsageTracker is a complete type, as deleting it through its unique_ptr
// requires.
KRApplicationManager::~KRApplicationManager() = default;

namespace {

// Built on the first call, and only once even if threads race for it. The static holds a reference
// of its own, so the object stays until the statics are destroyed, whoever else lets go of it.
const std::shared_ptr<KRApplicationManager>& sharedInstance()
{
    static const auto manager = std::make_shared<KRApplicationManager>();
    return manager;
}

}  // namespace

KRApplicationManager& KRApplicationManager::sharedManager()
{
    return *sharedInstance();
}

// Gives the shell the same instance sharedManager() returns, so both routes meet the same main
// view, tracker and save question.
void KRApplicationManager::installShared()
{
    KRApplicationShell::install(sharedInstance());
}

// ---- Life cycle and window

void KRApplicationManager::appStartUp()
{
    // With the setting off no tracker is made, and the counting methods at the end of the file
    // then do nothing.
    if (KRConfig::isUsageSituationSurvey()) {
        mTracker = std::make_unique<KRUsageTracker>();
        mTracker->startTracking();
        mTracker->sendUnsentDailyUsage();
        mTracker->sendUnsentMonthlyUsage();
    }
    // Set whatever the setting says: appEnd() reads the setting afresh, and if it was turned on
    // meanwhile the runtime is needed although there is no tracker.
    mStartDate = QDateTime::currentDateTime();
}

// Moving the tracker into a local empties the member first, so counts arriving from here on are
// ignored. The sending block captures locals by reference and therefore has to finish before this
// method returns.
void KRApplicationManager::appEnd()
{
    // The tracker's worker writes into the user's settings: it ends here, not when the statics go.
    // Its last work may wait for a send, so it ends within the deadline too.
    const std::unique_ptr<KRUsageTracker> tracker = std::move(mTracker);
    KRAnalytics4Manager& analytics = KRAnalytics4Manager::sharedManager();
    // A slow endpoint never holds up quitting: what is not sent by then goes at the next start.
    analytics.sendWithinDeadline(quitSendingLimit, [&] {
        // Comes before the test of the setting, so a tracker started earlier is ended even if the
        // user has since turned the setting off.
        if (tracker)
            tracker->endTracking();
        if (!KRConfig::isUsageSituationSurvey())
            return;
        // Seconds with a fraction: 90500 ms gives 90.5. The runtime is 0 when appStartUp() never
        // ran, since the start date is then invalid.
        const double runtime = mStartDate.isValid() ? mStartDate.msecsTo(QDateTime::currentDateTime()) / 1000.0 : 0;
        const KREngagement engagement = KREditDataManager::sharedManager().engagement();
        // The exit event goes only for a session whose engagement is still none; after a save, for
        // example, just the two events below are sent.
        if (engagement == KREngagement::none) {
            const auto& category = KRNavigationManager::sharedManager().selectedCategoryInfo();
            analytics.sendExit(tracker ? tracker->currentPageID() : std::nullopt,
                               category ? category->categoryId() : std::nullopt, runtime);
        }
        analytics.sendScreenTransition(tracker ? tracker->transitionCounters() : QVariantMap());
        analytics.sendAppEnd(engagement, runtime, tracker ? tracker->photoSelectCount() : 0);
    });
}

bool KRApplicationManager::setUpMainWindow(QMainWindow* window)
{
    if (!window)
        return false;
    setMainWindow(window);
    // The window owns the controller as its parent and central widget, so nothing here deletes it.
    // A null window has already returned false with nothing changed.
    auto* controller = new KRMainViewController(window);
    mMainViewController = controller;
    window->setCentralWidget(controller);
    window->addToolBar(controller->toolbar());
    return true;
}

// ---- The application shell

void KRApplicationManager::changeModalStatus(unsigned status)
{
    // What is still open decides (a nested window or sheet keeps the menus modal).
    KRMainWindowShell::changeModalStatus(status);
    KRMenu::modalMenuStatus(modalStatus() != ModalStatusNone);
    updateMenuStatus();
}

// The result says whether the key was dealt with, and a disabled item's key counts as dealt with.
// Menu commands without a case of their own in menuItemEvent() come through here too, so the item
// and its key end in the same handler.
bool KRApplicationManager::keyDownEvent(const KRKeyEvent& event)
{
    // A key whose menu item is disabled does nothing, as the item does.
    if (const KRMenuItem* item = KRMenu::menuItemWithKeyType(event.type()); item && !item->isEnabled())
        return true;
    return mMainViewController && mMainViewController->keyDownEvent(event);
}

bool KRApplicationManager::keyUpEvent(const KRKeyEvent& event)
{
    return mMainViewController && mMainViewController->keyUpEvent(event);
}

void KRApplicationManager::setMenuStatusWithPage(unsigned page)
{
    KRMenu::setMenuStatusWithPage(page);
}

void KRApplicationManager::editStringEnabled(bool enabled)
{
    KRMenu::editStringEnabled(enabled);
}

std::optional<bool> KRApplicationManager::menuItemEnabledWithKeyType(qint64 keyType)
{
    const KRMenuItem* item = KRMenu::menuItemWithKeyType(keyType);
    // No such item is a different answer from a disabled one, hence the optional.
    if (item == nullptr)
        return std::nullopt;
    return item->isEnabled();
}

void KRApplicationManager::setMenuItemEnabled(const QString& identifier, bool enabled)
{
    KRMenu::setEnabled(enabled, identifier);
}

void KRApplicationManager::setMenuItemHidden(const QString& identifier, bool hidden)
{
    KRMenu::setHidden(hidden, identifier);
}

// ---- Commands

void KRApplicationManager::menuItemEvent(const KRKeyEvent& event)
{
    switch (event.type()) {
    case KRKeyTypeHelp: showHelp(); break;
    case KRKeyTypeShowInformation: KRInformationServices::shared().showInformation([] {}); break;
    // No save check is asked here: the edit page's going-back hook asks it on the way to the top
    // page.
    case KRKeyTypeNewProject:
        if (mMainViewController)
            mMainViewController->goHomePage();
        break;
    case KRKeyTypeOpen: fileOpen(); break;
    // Save and Duplicate drop the answer because no further step depends on it.
    case KRKeyTypeSave: overwriteProject([](bool) {}); break;
    case KRKeyTypeDuplicate: saveProject([](bool) {}); break;
    default: keyDownEvent(event); break;
    }
}

void KRApplicationManager::settingDidChange()
{
    if (mMainViewController)
        mMainViewController->settingDidChange();
}

void KRApplicationManager::usageSituationSurveyDidChange()
{
    if (mMainViewController)
        mMainViewController->usageSituationSurveyDidChange();
}

void KRApplicationManager::updateMenuStatus()
{
    if (mMainViewController)
        mMainViewController->updateMenuStatus();
}

// Called when the quit's save check has let the design go, before the main window is closed.
void KRApplicationManager::wilQuitApp()
{
    if (mMainViewController)
        mMainViewController->appQuit();
}

// ---- Page moves

void KRApplicationManager::moveTopPage()
{
    moveTopPage({});
}

void KRApplicationManager::moveTopPage(const LetGoAnswered& answered)
{
    if (!mMainViewController) {
        if (answered)
            answered(KRLetGoAnswer::noMainView);
        return;
    }
    // The edit page's going-back hook asks through saveCheck(), which answers it yes or no; how that
    // check ended comes here beside it. A move declined with no check asked lost its main view.
    auto asked = std::make_shared<std::optional<KRLetGoAnswer>>();
    // Shared, because the answer can come after this method has returned, for instance when a
    // running save has to end first. If the user keeps the design, saveCheck() stores kept here,
    // the page reports that it did not move, and the caller is told kept rather than a bare no.
    mAnswerOfNextCheck = [asked](KRLetGoAnswer answer) { *asked = answer; };
    mMainViewController->goHomePage([asked, answered](bool moved) {
        if (answered)
            answered(moved ? KRLetGoAnswer::letGo : asked->value_or(KRLetGoAnswer::noMainView));
    });
    // A page that lets go without asking leaves it for the next move.
    mAnswerOfNextCheck = nullptr;
}

void KRApplicationManager::designSelectStartUpAction()
{
    if (mMainViewController)
        mMainViewController->goDesignSelectionPage();
}

void KRApplicationManager::editStartUpAction()
{
    KREditDataManager& session = KREditDataManager::sharedManager();
    // A design that was not loaded as a project must not carry the project info of an earlier one
    // onto the edit page.
    if (session.loadType() != KREditDataManager::loadTypeProject)
        session.setProjectInfo(nullptr);
    if (mMainViewController)
        mMainViewController->goEditPage();
}

bool KRApplicationManager::loatedPageView() const
{
    return mMainViewController && mMainViewController->loatedPageView();
}

// The result tells whether the link is of a kind handled here, not whether a design was opened.
// False sends the caller to the top page instead, so a link that was handled but led nowhere still
// returns true.
bool KRApplicationManager::followLink(const KRScheme& scheme, const LetGoAnswered& declined)
{
    switch (scheme.operationType()) {
    case KRScheme::OperationEdit: {
        // Checked before the question: a link that leads nowhere never asks to save the design being
        // edited, and ends as it does anywhere else. Without a main view the check answers that
        // (noMainView) and nothing is opened.
        const std::optional<LinkedDesign> design = mMainViewController ? designOfEditLink(scheme) : std::nullopt;
        if (mMainViewController && !design)
            return true;
        // The design is missing at this point only without a main view, and then the check answers
        // noMainView and never runs the first function, so reading *design there is valid.
        saveCheckBeforeShowing(KRWhenLetGo([this, scheme, design] { openDesignOfLink(scheme, *design, false); }, declined));
        return true;
    }
    case KRScheme::OperationSelect: goDesignSelectWithScheme(scheme, declined); return true;
    default: return false;
    }
}

// A link with no category, an unknown one, or one the selected printer does not support ends here
// quietly: no page moves and declined is not called.
void KRApplicationManager::goDesignSelectWithScheme(const KRScheme& scheme, const LetGoAnswered& declined)
{
    const QString categoryId = scheme.topCategoryID();
    if (categoryId.isEmpty())
        return;
    const auto category = templateCategoryWithID(categoryId);
    if (!category || !category->isSelectedPrinterSupport())
        return;
    const bool skipLayout = KRNavigationManager::skipsLayoutSelect(*category);
    // The purpose is chosen once the page it is chosen for shows (arriving on the purpose page clears
    // the choice); a user who stays where they are keeps their choice.
    const auto choose = [category, skipLayout, scheme] {
        KRNavigationManager& navigation = KRNavigationManager::sharedManager();
        navigation.setSelectedCategoryInfo(category);
        const QString subCategoryId = scheme.subCategoryID();
        // An empty ID is stored as absent, so a link without a subcategory also clears the one an
        // earlier link left.
        navigation.setSchemedSubCategoryID(subCategoryId.isEmpty() ? std::nullopt : std::optional<QString>(subCategoryId));
        navigation.setIsSchemeToSupportGoback(!skipLayout);
        KREditDataManager& session = KREditDataManager::sharedManager();
        session.setAnalyticsEventType(scheme.galleryPageID());
        session.setAnalyticsEventTrigger(QStringLiteral("Gallery"));
    };
    // A category without a layout choice stays on the top page, and the choice is made after the
    // move, since arriving there would wipe it. That move asks about the edited design through the
    // page's own hook.
    if (skipLayout) {
        moveTopPage(KRWhenLetGo(choose, declined));
        return;
    }
    // The design page comes forward, past the edit page's going-back hook: the question is asked here.
    saveCheckBeforeShowing(KRWhenLetGo(
        [this, choose] {
            // The reverse order of the top page case: the category is selected first, then the
            // design page is opened for it.
            choose();
            designSelectStartUpAction();
        },
        declined));
}

std::shared_ptr<KRContentsObjectInfo> KRApplicationManager::selectTemplateInfoWithScheme(const KRScheme& scheme) const
{
    const QString fileName = scheme.templateName();
    if (fileName.isEmpty())
        return nullptr;
    if (scheme.projectType() == KRScheme::ProjectType::artwell) {
        // The folder is named by the request: only a plain name inside the service's folder.
        const QString folder = KRSafePath::childPath(KRPath::artwellTemplatesPath(), scheme.templateID());
        if (folder.isEmpty())
            return nullptr;
        // An Artwell template is not looked up in the template contents. Its record is put
        // together from the link, with the link's paper size as the only one.
        const QJsonObject record{
            {QStringLiteral("fileName"), fileName},
            {QStringLiteral("thumbnail"), QString()},
            {QStringLiteral("paperSizeIds"), QJsonArray{scheme.paperSizeID()}},
            {QStringLiteral("newContents"), false},
        };
        auto object = KRContentsObjectInfo::initWithDictionary(record, folder + QLatin1Char('/'));
        // Set by hand because the record does not carry it; openDesignOfLink() passes this type to
        // the download.
        if (object)
            object->setContentsType(KRContentsObjectInfo::webService);
        return object;
    }
    const auto& contents = KRContentsManager::sharedManager().templateContentsInfo();
    if (!contents)
        return nullptr;
    // The first category that has the file name wins, so the order of the categories decides when
    // a name occurs in more than one.
    for (const auto& category : contents->categories()) {
        if (!category)
            continue;
        if (auto object = category->objectWithFileName(fileName))
            return object;
    }
    return nullptr;
}

// Opens the design without asking about one being edited, unlike followLink(); a caller has to
// settle that beforehand.
void KRApplicationManager::goTemplateEditWithScheme(const KRScheme& scheme, bool canGoBack)
{
    if (const auto design = designOfEditLink(scheme))
        openDesignOfLink(scheme, *design, canGoBack);
}

// Finds the template and paper size without touching the session or the navigation, which is why
// followLink() can call it before the save question. A failed Artwell link alerts the user, while
// any other one just gives no design.
std::optional<KRApplicationManager::LinkedDesign> KRApplicationManager::designOfEditLink(const KRScheme& scheme) const
{
    const bool artwell = scheme.projectType() == KRScheme::ProjectType::artwell;
    const auto object = selectTemplateInfoWithScheme(scheme);
    if (!object) {
        if (artwell)
            KRAlertController::alertCannnotBePrinted();
        return std::nullopt;
    }
    KRPrinterManager& printers = KRPrinterManager::sharedManager();
    if (artwell) {
        // The paper of an Artwell link is fixed, so an unsupported size refuses the design instead
        // of falling back to another as below.
        if (!printers.isSupportPaperSizeSelectedPrinter(scheme.paperSizeID())) {
            KRAlertController::alertSelectedPaperNotSupport();
            return std::nullopt;
        }
        return LinkedDesign{object, scheme.paperSizeID()};
    }
    const QStringList supported = printers.selectedPrinterSupportedSNList(object->paperSizeIds().value_or(QStringList()));
    if (supported.isEmpty())
        return std::nullopt;
    // The link's size is only a wish here: with sizes P and Q supported, a link naming Q gets Q,
    // and one naming R gets P, the first.
    return LinkedDesign{object, supported.contains(scheme.paperSizeID()) ? scheme.paperSizeID() : supported.first()};
}

void KRApplicationManager::openDesignOfLink(const KRScheme& scheme, const LinkedDesign& design, bool canGoBack)
{
    const bool artwell = scheme.projectType() == KRScheme::ProjectType::artwell;
    const auto& object = design.object;
    KRNavigationManager& navigation = KRNavigationManager::sharedManager();
    // The selection has to be in place before loading, because loadSelectedTemplate() takes no
    // argument and works from what is selected.
    navigation.setSelectedContentsInfo(object);
    navigation.setSelectedPaperSizeID(design.paperSizeId);
    navigation.setIsSchemeToSupportGoback(canGoBack);
    if (object->isDownloaded()) {
        loadSelectedTemplateForScheme(scheme);
        return;
    }
    const QString directory = artwell ? object->templateRootPath() : object->contentsGroupDirectoryPath();
    // The link is copied into the callback, which may run after this method has returned. Any
    // result other than done opens nothing, though the selection made above stays.
    KRTemplateDownloadServices::shared().downloadTemplateFiles({*object->fileName()}, directory, object->contentsType(),
                                                               [this, scheme](KRDownloadResult result) {
                                                                   if (result == KRDownloadResult::done)
                                                                       loadSelectedTemplateForScheme(scheme);
                                                               });
}

void KRApplicationManager::loadSelectedTemplateForScheme(const KRScheme& scheme)
{
    KREditDataManager& session = KREditDataManager::sharedManager();
    // A failed load leaves the user on the current page, with the analytics values below
    // unchanged.
    if (!session.loadSelectedTemplate())
        return;
    session.setAnalyticsEventTrigger(scheme.projectType() == KRScheme::ProjectType::artwell ? QStringLiteral("Artwell")
                                                                                            : QStringLiteral("Gallery"));
    session.setAnalyticsEventType(scheme.galleryPageID());
    editStartUpAction();
}

// ---- Saving and opening

void KRApplicationManager::saveCheck(const Completion& completion)
{
    // The check a move to the top page waits for (see moveTopPage) tells it how it ended.
    const LetGoAnswered moveLearns = std::exchange(mAnswerOfNextCheck, nullptr);
    // The function is carried along by value, because the check may answer only after a running
    // save, when the member may already belong to another move.
    checkEditedDesign([moveLearns, goOn = answeringGoOn(completion)](KRLetGoAnswer answer) {
        // Must come before goOn: that call makes the page report its move, and moveTopPage() then
        // reads the answer stored here.
        if (moveLearns)
            moveLearns(answer);
        goOn(answer);
    });
}

// Without a main view needSaveCheck() is false and the plain check would let go, so a step that
// needs a page to show its result is answered noMainView instead.
void KRApplicationManager::saveCheckBeforeShowing(const LetGoAnswered& answered)
{
    if (!mMainViewController)
        answered(KRLetGoAnswer::noMainView);
    else
        checkEditedDesign(answered);
}

void KRApplicationManager::checkEditedDesign(const LetGoAnswered& answered)
{
    // Refused at once rather than queued, so one user answer never serves two steps. Work that
    // should wait uses deferUntilSaveQuestionEnds().
    if (mIsShowingSaveDialog) {
        answered(KRLetGoAnswer::otherQuestionOpen);
        return;
    }
    // A running save decides whether anything is left to save.
    if (mSaving.isSaving()) {
        // The whole check starts again afterwards, since the save may have left nothing to ask
        // about, or another question may have opened meanwhile.
        mSaving.whenSavesEnd([this, answered] { checkEditedDesign(answered); });
        return;
    }
    // Ends an edit still open in the page before needSaveCheck() looks at the edited flag.
    if (mMainViewController)
        mMainViewController->endEditing();
    if (!needSaveCheck()) {
        answered(KRLetGoAnswer::letGo);
        return;
    }
    // Raised before the alert opens, so that a check or hand-over arriving while it is up finds
    // the question open.
    mIsShowingSaveDialog = true;
    switch (KRAlertController::confEditAppTerminate()) {
    case KRConfirmResultDontSave: endSaveQuestion(answered, KRLetGoAnswer::letGo); break;
    case KRConfirmResultSave:
        // The flag stays up until the write ends. A cancelled save panel arrives as kept and a
        // failed write as saveFailed, so neither lets the design go.
        writeProject([this, answered](KRLetGoAnswer written) { endSaveQuestion(answered, written); });
        break;
    default: endSaveQuestion(answered, KRLetGoAnswer::kept); break;
    }
}

void KRApplicationManager::endSaveQuestion(const LetGoAnswered& answered, KRLetGoAnswer answer)
{
    // Lowered before the answer is given, because the answered step may start a check of its own,
    // which would otherwise be refused.
    mIsShowingSaveDialog = false;
    answered(answer);
    // The list is taken out first: work run here may meet a new question and defer itself again,
    // which must not change the list being walked.
    const QList<std::function<void()>> waiting = std::exchange(mAfterSaveQuestion, {});
    for (const auto& work : waiting)
        work();
}

// True means the work was kept and will run once the question has ended. False means it was not
// taken, and the caller goes on by itself.
bool KRApplicationManager::deferUntilSaveQuestionEnds(const std::function<void()>& work)
{
    if (mIsShowingSaveDialog)
        mAfterSaveQuestion.append(work);
    return mIsShowingSaveDialog;
}

void KRApplicationManager::clipSaveCheck(const Completion& completion)
{
    const KREditDataManager& session = KREditDataManager::sharedManager();
    // Only a design open in quick edit gets the shorter question below; everything else goes
    // through the ordinary save check.
    if (!mMainViewController || !mMainViewController->isEditing() || session.editMode() != KREditMode::quickEdit) {
        saveCheck(completion);
        return;
    }
    if (mIsShowingSaveDialog) {
        completion(false);
        return;
    }
    mMainViewController->endEditing();
    // The clip as it opened, its photo placed, is no change of the user's: only an edit made on it
    // since (one that can be undone, or was and can be redone) is.
    const KRUndoRedoManager& undo = KRUndoRedoManager::sharedManager();
    // A clip just opened may be marked as edited but has nothing to undo or redo, so it is
    // replaced without asking. After one edit that was undone again, canRedo() is true and the
    // question comes.
    if (!session.isEdited() || !(undo.canUndo() || undo.canRedo())) {
        completion(true);
        return;
    }
    mIsShowingSaveDialog = true;
    const bool replace = KRAlertController::confReplaceEditedClip();
    // This question offers no saving, only replace or keep. It ends through endSaveQuestion() like
    // the other, so deferred work runs after it too.
    endSaveQuestion(answeringGoOn(completion), replace ? KRLetGoAnswer::letGo : KRLetGoAnswer::kept);
}

// All conditions must hold for the question to be asked; if one fails, the design is let go
// without asking. The main view is tested before it is used.
bool KRApplicationManager::needSaveCheck() const
{
    const KREditDataManager& session = KREditDataManager::sharedManager();
    return KRMenu::isEnableSaving() && mMainViewController && mMainViewController->isEditing() && session.canSave()
        && session.isEdited() && KRPrinterManager::sharedManager().selectedPrinterInfo() != nullptr;
}

void KRApplicationManager::overwriteProject(const Completion& completion)
{
    writeProject(answeringGoOn(completion));
}

void KRApplicationManager::writeProject(const LetGoAnswered& answered)
{
    KREditDataManager& session = KREditDataManager::sharedManager();
    const auto& project = session.loadedProject();
    // Only a design loaded or saved as a project, whose project does not ask for the panel, is
    // written over its own file. Otherwise the user names one.
    if (session.loadType() != KREditDataManager::loadTypeProject || !project || project->needsSavePanel()) {
        writeProjectAs(answered);
        return;
    }
    // The pages are collected from the view just before writing, so the file gets their present
    // state.
    if (mMainViewController)
        project->setTemplates(mMainViewController->saveTemplateData());
    mSaving.save(*project, [answered](const WNError& error) {
        if (error.isError()) {
            answered(KRLetGoAnswer::saveFailed);  // the save-failed alert was shown; the edits stay unsaved
            return;
        }
        noteSaved();
        answered(KRLetGoAnswer::letGo);
    });
}

void KRApplicationManager::saveProject(const Completion& completion)
{
    writeProjectAs(answeringGoOn(completion));
}

void KRApplicationManager::writeProjectAs(const LetGoAnswered& answered)
{
    KRFilePanels::saveProject([this, answered](KRModalResponse response, const QString& path) {
        // Closing the panel without a file counts as keeping the design, which also stops a quit
        // or page move that was waiting for this save.
        if (response != KRModalResponse::ok || path.isEmpty()) {
            answered(KRLetGoAnswer::kept);
            return;
        }
        KREditDataManager& session = KREditDataManager::sharedManager();
        const auto records
            = mMainViewController ? mMainViewController->saveTemplateData() : QList<std::shared_ptr<KRTemplateInfo>>();
        // A design loaded from a template keeps the session's project of an earlier design, with that
        // design's base: only a design opened or saved as a project has a base of its own.
        const auto& earlier = session.loadedProject();
        std::shared_ptr<KRTemplateInfo> base
            = session.loadType() == KREditDataManager::loadTypeProject && earlier ? earlier->baseTemplate() : nullptr;
        if (!base && !records.isEmpty())
            base = records.first();
        auto project = std::make_shared<KRTemplateProject>(path);
        // A clone, because the base may be the first page record, which also goes into the
        // templates; a later change to that page must not alter the base.
        project->setBaseTemplate(base ? base->clone() : nullptr);
        project->setTemplates(records);
        // The callback holds the new project and so keeps it alive until the save ends. The
        // session switches to it only on success.
        mSaving.save(*project, [project, answered](const WNError& error) {
            if (error.isError()) {
                answered(KRLetGoAnswer::saveFailed);  // not written: the loaded project and the edited flag stay
                return;
            }
            KREditDataManager& session = KREditDataManager::sharedManager();
            session.setLoadedProject(project);
            // From now on writeProject() treats the design as a project, and Save can write to the
            // chosen file without the panel.
            session.setLoadType(KREditDataManager::loadTypeProject);
            noteSaved();
            answered(KRLetGoAnswer::letGo);
        });
    });
}

// A quit from outside calls this to have its save check answered before it returns, even when that
// answer depends on a running save.
void KRApplicationManager::waitForSaves()
{
    mSaving.waitForSaves();
}

void KRApplicationManager::fileOpen()
{
    saveCheck([this](bool goOn) {
        if (!goOn)
            return;
        // Started from the event loop, so the panel opens only after the save question has fully
        // ended, with its deferred work run.
        QTimer::singleShot(0, [this] {
            const QString directory = KRConfig::savingLatestFolder().value_or(KRPath::libraryPath());
            KRFilePanels::beginFileOpenForWindow(mainWindow(), {QStringLiteral("discora2"), QStringLiteral("lcpx")}, directory,
                                                 false, [this](KRModalResponse response, const QList<QUrl>& urls) {
                                                     if (response != KRModalResponse::ok || urls.isEmpty())
                                                         return;
                                                     const QString path = KRUndecodableNameLink::readableLocalFile(urls.first());
                                                     // Loading waits until the panel's callback has
                                                     // returned. A file that fails to load leaves the
                                                     // user on the current page.
                                                     QTimer::singleShot(0, [this, path] {
                                                         if (KREditDataManager::sharedManager().loadProjectWithPath(path)
                                                             && mMainViewController)
                                                             mMainViewController->goEditPage();
                                                     });
                                                 });
        });
    });
}

// ---- Other services

void KRApplicationManager::showHelp()
{
    KRNetworkUtils::helpURLInBackground(mainWindow(), [](const std::optional<QUrl>& url) {
        if (!url) {
            KRAlertController::alertHelpUnreachable();
            return;
        }
        // The activity is recorded only when a help address was found; without one the user has
        // just seen the alert.
        KRNetworkUtils::openInBrowserWithURL(url);
        KRAnalytics4Manager::sharedManager().sendActivity(KRActivityType::showHelp, QStringLiteral("OnlineHelp"));
    });
}

// Also sent for a clip that was declined or could not be read, so it tells the tool to stop
// waiting, not that the clip was opened.
void KRApplicationManager::sendLoadDidFinishToTool()
{
    const QDBusMessage signal
        = QDBusMessage::createSignal(QLatin1String(KRClipHandOff::kApplicationPath), QLatin1String(KRClipHandOff::kInterface),
                                     QLatin1String(KRClipHandOff::kDidFinishLoadSignal));
    QDBusConnection::sessionBus().send(signal);
}

// appEnd() sends the page set last with the exit event.
void KRApplicationManager::setTransitionID(const QString& pageId)
{
    if (mTracker)
        mTracker->setCurrentPageID(pageId);
}

void KRApplicationManager::incrementPhotoSelectCount()
{
    // Without a tracker no count is kept, and appEnd() then reports 0 photos.
    if (mTracker)
        mTracker->setPhotoSelectCount(mTracker->photoSelectCount() + 1);
}

void KRApplicationManager::incrementTodayUsagePV(quint64 sheets)
{
    if (mTracker)
        mTracker->incrementTodayUsagePV(sheets);
}
