#pragma once

#include "KRDownloadResult.h"
#include "KRTemplateUpdateMode.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

class KRContentsObjectInfo;

// What the selection screens and the link requests ask of the template download and update
// manager: single design downloads, the files of one design into its folder, the update flags of the
// last update check and the update window. The selection screens install their download sheets here
// (KRTemplateDownloadWindowServices); without them the answers are Offline's, which downloads
// nothing. Main thread only.
class KRTemplateDownloadServices
{
public:
    using DownloadCompletion = std::function<void(KRDownloadResult result)>;

    virtual ~KRTemplateDownloadServices() = default;

    // The installed services; without them, Offline's answers (KRInstalledService logs the omission).
    static KRTemplateDownloadServices& shared();
    // Installs the services (null: none).
    static void install(std::shared_ptr<KRTemplateDownloadServices> services);

    // Makes sure the design's file is on disk; the completion runs once, at once when it already is.
    virtual void downloadTemplateWithInfo(const std::shared_ptr<KRContentsObjectInfo>& design,
                                          const DownloadCompletion& didFinish)
        = 0;
    // Fetches the files of one design into its folder; didFinish gets done when every file is
    // there, else the failure.
    virtual void downloadTemplateFiles(const QStringList& fileNames, const QString& directory, quint64 contentsType,
                                       const DownloadCompletion& didFinish)
        = 0;
    // What a run without the server answers: done when every file is already in the folder, else
    // cancelled.
    static KRDownloadResult resultWithoutServer(const QStringList& fileNames, const QString& directory);
    // What the last update check found.
    virtual bool isNeedApplicationUpdate() = 0;
    virtual bool isUpdateCategory() = 0;
    virtual void resetUpdateflags() = 0;
    // The update offer's answers.
    enum class UpdateAnswer : int {
        answerLater = 0,
        answerUpdateNow = 1,
    };
    using enum UpdateAnswer;
    // Shows the update offer as a sheet; the handler gets answerUpdateNow or answerLater.
    virtual void showTemplateUpdateWindow(KRTemplateUpdateMode mode, const std::function<void(UpdateAnswer answer)>& handler)
        = 0;
    // Downloads every template update, then runs the completion.
    virtual void updateTemplates(const std::function<void()>& completion) = 0;
    // Opens the application's download page in the default browser.
    virtual void openApplicationDownloadPage() = 0;
    // The page is a server link (KRNetworkUtils), resolved through the redirect service off the
    // interface thread; nothing opens when it cannot be resolved.
    static void openApplicationDownloadPageInBrowser();

    // Without a content server: a design or files on disk are done, any other is cancelled;
    // no update is ever found; the application download page still opens.
    class Offline;
};

class KRTemplateDownloadServices::Offline : public KRTemplateDownloadServices
{
public:
    void downloadTemplateWithInfo(const std::shared_ptr<KRContentsObjectInfo>& design,
                                  const DownloadCompletion& didFinish) override;
    void downloadTemplateFiles(const QStringList& fileNames, const QString& directory, quint64 contentsType,
                               const DownloadCompletion& didFinish) override;
    bool isNeedApplicationUpdate() override { return false; }
    bool isUpdateCategory() override { return false; }
    void resetUpdateflags() override { }
    void showTemplateUpdateWindow(KRTemplateUpdateMode, const std::function<void(UpdateAnswer)>& handler) override;
    void updateTemplates(const std::function<void()>& completion) override;
    void openApplicationDownloadPage() override { openApplicationDownloadPageInBrowser(); }
};
