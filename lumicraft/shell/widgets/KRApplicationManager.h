#pragma once

#include "KRLetGoAnswer.h"
#include "KRMainViewController.h"
#include "KRMainWindowShell.h"
#include "KRProjectSaving.h"

#include <QDateTime>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class KRContentsObjectInfo;
class KRScheme;
class KRUsageTracker;
class QMainWindow;

// The application-wide coordinator of the main program: the main window's content, the modal
// status the menus follow, the save check before anything that would drop the edited design,
// opening and saving project files, menu commands, link requests (design selection, or a named
// design in the edit page), and the usage tracking of the session. It is the application shell the
// windows, sheets and pages talk to. Main thread only.
class KRApplicationManager : public KRMainWindowShell
{
public:
    using Completion = std::function<void(bool)>;
    using LetGoAnswered = std::function<void(KRLetGoAnswer)>;

    KRApplicationManager();
    ~KRApplicationManager() override;

    // The single instance, made on first use.
    static KRApplicationManager& sharedManager();
    // Installs the single instance as the application shell.
    static void installShared();

    // ---- Life cycle and window
    // Starts the usage tracker (with consent) and the usage clock.
    void appStartUp();
    // Ends and drops the usage tracker, then sends the end-of-use events (with consent).
    void appEnd();
    // The window sheets and alerts attach to, before setUpMainWindow.
    using KRMainWindowShell::setMainWindow;
    // Makes the main view controller the window's content and its toolbar the window's; false for none.
    bool setUpMainWindow(QMainWindow* window);
    KRMainViewController* mainViewController() const { return mMainViewController; }

    // ---- The application shell
    void changeModalStatus(unsigned status) override;
    bool keyDownEvent(const KRKeyEvent& event) override;
    bool keyUpEvent(const KRKeyEvent& event) override;
    void setMenuStatusWithPage(unsigned page) override;
    void editStringEnabled(bool enabled) override;
    std::optional<bool> menuItemEnabledWithKeyType(qint64 keyType) override;
    void setMenuItemEnabled(const QString& identifier, bool enabled) override;
    void setMenuItemHidden(const QString& identifier, bool hidden) override;

    // ---- Commands
    // Help, notices, new project, open, save and save as run here; any other type goes to the page.
    void menuItemEvent(const KRKeyEvent& event) override;
    void settingDidChange();
    void usageSituationSurveyDidChange();
    void updateMenuStatus();
    void wilQuitApp();

    // ---- Page moves
    void moveTopPage() override;
    // The purpose page, through the current page's going-back hook: leaving a design being edited
    // asks the save question there, once. answered learns letGo once the purpose page shows, else
    // why it does not (the question's answer, or noMainView); a caller acts only on letGo, so that a
    // user who stays keeps everything as it was.
    void moveTopPage(const LetGoAnswered& answered);
    void designSelectStartUpAction();
    void editStartUpAction();
    bool loatedPageView() const;
    // Carries out a link in the program's scheme, wherever it was followed (a start, a running
    // program, the notice sheet): an edit link opens the design it names and a select link its
    // purpose, each only once the design being edited has been let go, after one save question; a
    // user who cancels keeps the edit page and the design. A link to a design or purpose that is not
    // there (or not for the selected printer) asks nothing and ends as goTemplateEditWithScheme and
    // goDesignSelectWithScheme say. declined, when given, learns why a link
    // stopped there (never letGo). False, with nothing done, for any other operation: what that
    // means is the caller's.
    bool followLink(const KRScheme& scheme, const LetGoAnswered& declined = {});
    // The purpose a link names chosen, then its design page; a purpose whose designs are not chosen
    // (the photo book) is chosen on the purpose page instead. Nothing happens for a purpose the
    // catalogue lacks or the selected printer cannot print. The design being edited is let go first,
    // with one save question (the way to the purpose page asks it there); declined as followLink's.
    void goDesignSelectWithScheme(const KRScheme& scheme, const LetGoAnswered& declined = {});
    void goTemplateEditWithScheme(const KRScheme& scheme, bool canGoBack);
    // The design a link names; null when there is none (or its name is refused as a path).
    std::shared_ptr<KRContentsObjectInfo> selectTemplateInfoWithScheme(const KRScheme& scheme) const;

    // ---- Saving and opening
    // Ends text editing, then asks whether to save unsaved edits; the completion gets true to go
    // on (saved, or not to be saved) and false to stop (cancelled, or the save failed).
    void saveCheck(const Completion& completion) override;
    // The save check before the main view shows another design: answered with how it ended, and
    // with noMainView, asking nothing, when there is no main view to show it in.
    void saveCheckBeforeShowing(const LetGoAnswered& answered);
    // While a save question is open, also one whose chosen save is being written (no modal window
    // shows then), keeps work to run once the step that asked has its answer, and answers true;
    // false, keeping nothing, when none is open.
    bool deferUntilSaveQuestionEnds(const std::function<void()>& work);
    bool needSaveCheck() const;
    // The save check before a clip from the quick-print tool replaces the open design: a clip
    // design edited on the edit page, which cannot be saved, is replaced only when the user says
    // so; any other design goes through saveCheck().
    void clipSaveCheck(const Completion& completion);
    void fileOpen();
    // Writes a project loaded from a file in place; otherwise as saveProject. False when nothing was
    // written. The file is written in the background (KRProjectSaving); the completion runs once it is.
    void overwriteProject(const Completion& completion);
    // Asks for a file and writes the project there; the new file becomes the loaded project only
    // once written. False when cancelled or not written.
    void saveProject(const Completion& completion);
    // Turns the event loop until no save runs and what waited for the saves has run.
    void waitForSaves();
    bool isShowingSaveDialog() const { return mIsShowingSaveDialog; }

    // ---- Other services
    void showHelp();
    // Tells the quick-print tool that its clip was taken up (or declined).
    void sendLoadDidFinishToTool() override;
    void setTransitionID(const QString& pageId) override;
    void incrementPhotoSelectCount() override;
    void incrementTodayUsagePV(quint64 sheets);
    KRUsageTracker* tracker() const { return mTracker.get(); }

private:
    // Where an edit link leads: the design it names and the paper it opens on.
    struct LinkedDesign
    {
        std::shared_ptr<KRContentsObjectInfo> object;
        QString paperSizeId;
    };
    // What an edit link leads to, before anything is let go; none when it leads nowhere: no such
    // design, or no paper of it the selected printer takes (a link of the web template service is
    // told so by an alert, a gallery link ends silently).
    std::optional<LinkedDesign> designOfEditLink(const KRScheme& scheme) const;
    // Selects the design and opens it in the edit page, once its file is on disk.
    void openDesignOfLink(const KRScheme& scheme, const LinkedDesign& design, bool canGoBack);
    void loadSelectedTemplateForScheme(const KRScheme& scheme);
    // The save check, answered with how it ended.
    void checkEditedDesign(const LetGoAnswered& answered);
    // The open question has an answer: the step that asked learns it, then what waited for the end.
    void endSaveQuestion(const LetGoAnswered& answered, KRLetGoAnswer answer);
    // overwriteProject and saveProject, answered letGo when written, kept when the user cancelled
    // the save panel and saveFailed when the file was not written (its alert said why).
    void writeProject(const LetGoAnswered& answered);
    void writeProjectAs(const LetGoAnswered& answered);

    QDateTime mStartDate;
    bool mIsShowingSaveDialog = false;
    QList<std::function<void()>> mAfterSaveQuestion;  // deferred until the open question ends
    // Set by moveTopPage for the one save check its page's going-back hook starts: how that check
    // ended, which the hook's yes or no does not carry.
    LetGoAnswered mAnswerOfNextCheck;
    KRProjectSaving mSaving;
    QPointer<KRMainViewController> mMainViewController;
    std::unique_ptr<KRUsageTracker> mTracker;
};
