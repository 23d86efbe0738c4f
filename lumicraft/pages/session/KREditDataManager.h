#pragma once

#include "KREditMode.h"
#include "KRProjectInfo.h"
#include "KRTemplateInfo.h"
#include "KRTemplateProject.h"
#include "analytics/KRAnalyticsKinds.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The edit session of the one open design: the project being edited (one design per page), its
// project information, how it was loaded and the edit mode its design's function selects. Loads a
// chosen template or a project file, answers the capability queries asked before a command is
// offered, and carries the unsaved-edits flag (with a suspend counter), the grid and date switches,
// the coordinate form of the page being built and the analytics labels.
//
// One session for the process; the template model reaches its project information through
// KREditSessionProjectInfoStore, which the programs install. Main thread only.
class KREditDataManager
{
public:
    // How the design was loaded.
    enum LoadType : quint64 {
        loadTypeNone = 0,
        loadTypeTemplate = 1,
        loadTypeProject = 2,
    };

    // Called once with the outcome of a template load; the design only on success.
    using TemplateLoadCompletion = std::function<void(bool ok, const std::shared_ptr<KRTemplateInfo>& templateInfo)>;

    static KREditDataManager& sharedManager();
    // Back to the state at start (for tests).
    void reset();

    // ---- Loading
    // Loads the design chosen in navigation with the printer set up for it. On success the loaded
    // project's page list becomes that one design, the load type 1 and the edit mode follows it;
    // on failure nothing changes. Answers the outcome.
    bool loadSelectedTemplate();
    // Reads the template file and makes navigation's chosen paper size its edited layout; with
    // setPrintSetting, sets the selected printer up for it. On a failure shows one alert. The
    // completion runs exactly once, before the call returns.
    void loadTemplateWithContentsInfo(const QString& contentsObjectPath, bool setPrintSetting,
                                      const TemplateLoadCompletion& didFinish);
    // Opens a project file into a new project and sets the printer up for its first page; only when
    // all of that worked does it replace the loaded project (load type 2). A failure leaves the
    // session as it was; an unreadable file or a refused printer setting shows one alert.
    bool loadProjectWithPath(const QString& path);
    // Nothing loaded: load type 0, an empty project, edit mode 0; the project information is kept.
    void resetLoadedProject();
    // Registers the opened project with navigation and the photo list.
    void setLoadedProjectData();
    void setAnalyticsCacheDefault();

    // ---- Edit mode
    // From the function of the loaded project's first design, or layout without one.
    void updateEditMode();
    // The mode of the same name; layout for a function outside the list.
    void updateEditModeWithFunction(KRTemplateFunction function);

    // ---- Loading sheet
    // Shows the loading sheet on the main window through the installed presenter.
    void startLoading();
    // Closes it again and lets pending drawing complete.
    void endLoading();

    // ---- Unsaved edits
    // Stores the flag only while no suspension is open.
    void setIsEdited(bool isEdited);
    bool isEdited() const { return mIsEdited; }
    // YES opens a suspension of setIsEdited, NO closes one (never below none).
    void setIsNotUpdateEdit(bool isNotUpdateEdit);
    // A suspension of setIsEdited for as long as it lives, closed however its scope is left: what
    // changes meanwhile is no edit of the user's.
    class NotAnEdit
    {
    public:
        explicit NotAnEdit(KREditDataManager& session)
            : mSession(session)
        {
            mSession.setIsNotUpdateEdit(true);
        }
        ~NotAnEdit() { mSession.setIsNotUpdateEdit(false); }
        NotAnEdit(const NotAnEdit&) = delete;
        NotAnEdit& operator=(const NotAnEdit&) = delete;

    private:
        KREditDataManager& mSession;
    };
    bool isNotUpdateEdit() const { return mIsNotUpdateEdit; }
    quint64 notUpdateEditCount() const { return mNotUpdateEditCount; }

    // ---- Queries
    bool isLoadedProject() const;
    bool canSave() const;
    bool canUsePhotoSelect() const;
    bool canAutoDuplex() const;
    bool canUsePageList() const;
    bool isSinglePageMode() const;
    bool isCardDuplexMode() const;
    bool canPageMove() const;
    bool canShowDate() const;
    bool isManagePhotoListMode() const;
    // Bordered when any design is, else borderless when any design is, else either.
    KRBorderType projectBorderType() const;
    // The paper sizes every design and the selected printer support (in the first design's order).
    QStringList availablePapaerSizeIds() const;
    // The loaded project's name for a project file, else the next free default project name.
    QString printJobName() const;

    // ---- Fields
    quint64 loadType() const { return mLoadType; }
    void setLoadType(quint64 loadType) { mLoadType = loadType; }
    const std::shared_ptr<KRTemplateProject>& loadedProject() const { return mLoadedProject; }
    // None installs an empty project.
    void setLoadedProject(const std::shared_ptr<KRTemplateProject>& project);
    const std::shared_ptr<KRProjectInfo>& projectInfo() const { return mProjectInfo; }
    // None installs a new record.
    void setProjectInfo(const std::shared_ptr<KRProjectInfo>& projectInfo);
    KREditMode editMode() const { return mEditMode; }
    void setEditMode(KREditMode editMode) { mEditMode = editMode; }
    bool needUpdateAllPageThumbnail() const { return mNeedUpdateAllPageThumbnail; }
    void setNeedUpdateAllPageThumbnail(bool need) { mNeedUpdateAllPageThumbnail = need; }
    bool isCreateByVer3OrlaterPage() const { return mIsCreateByVer3OrlaterPage; }
    void setIsCreateByVer3OrlaterPage(bool created) { mIsCreateByVer3OrlaterPage = created; }
    bool isShowGridLine() const { return mIsShowGridLine; }
    void setIsShowGridLine(bool show) { mIsShowGridLine = show; }
    bool isShowDate() const { return mIsShowDate; }
    void setIsShowDate(bool show) { mIsShowDate = show; }
    const QString& analyticsEventTrigger() const { return mAnalyticsEventTrigger; }
    void setAnalyticsEventTrigger(const QString& trigger) { mAnalyticsEventTrigger = trigger; }
    const QString& analyticsEventType() const { return mAnalyticsEventType; }
    void setAnalyticsEventType(const QString& type) { mAnalyticsEventType = type; }
    // 0 none, 1 printed, 2 saved.
    KREngagement engagement() const { return mEngagement; }
    void setEngagement(KREngagement engagement) { mEngagement = engagement; }
    // Whether the loading sheet is shown.
    bool isLoading() const { return mIsLoading; }

private:
    KREditDataManager();
    bool anyTemplate(const std::function<bool(const KRTemplateInfo&)>& test) const;

    quint64 mNotUpdateEditCount = 0;
    bool mIsEdited = false;
    bool mIsNotUpdateEdit = false;
    bool mNeedUpdateAllPageThumbnail = false;
    bool mIsCreateByVer3OrlaterPage = true;
    bool mIsShowGridLine = false;
    bool mIsShowDate = false;
    quint64 mLoadType = loadTypeNone;
    std::shared_ptr<KRTemplateProject> mLoadedProject;
    std::shared_ptr<KRProjectInfo> mProjectInfo;
    KREditMode mEditMode = KREditMode::layout;
    QString mAnalyticsEventTrigger;
    QString mAnalyticsEventType;
    KREngagement mEngagement = KREngagement::none;
    bool mIsLoading = false;
};
