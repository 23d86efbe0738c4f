#pragma once

#include "download/KRTemplateDownloadServices.h"

#include <QUrl>

class KRTemplateDownloadManager;

// The template downloads and updates of the program, through the download sheets: the update run
// over the manager's update list (recording what finished and rebuilding the postcode table), the
// files of a design on demand, and the update prompt. Transfers and server look-ups run off the
// interface thread; failures become the retry questions and notices of the download results.
// Main thread only.
class KRTemplateDownloadWindowServices : public KRTemplateDownloadServices
{
public:
    // The postcode table rebuilt is the address book's of the process (KRAddressDataManager).
    explicit KRTemplateDownloadWindowServices(KRTemplateDownloadManager& manager);

    void downloadTemplateWithInfo(const std::shared_ptr<KRContentsObjectInfo>& design, const DownloadCompletion& didFinish) override;
    void downloadTemplateFiles(const QStringList& fileNames, const QString& directory, quint64 contentsType,
                               const DownloadCompletion& didFinish) override;
    bool isNeedApplicationUpdate() override;
    bool isUpdateCategory() override;
    void resetUpdateflags() override;
    void showTemplateUpdateWindow(KRTemplateUpdateMode mode, const std::function<void(UpdateAnswer answer)>& handler) override;
    void updateTemplates(const std::function<void()>& completion) override;
    void openApplicationDownloadPage() override { openApplicationDownloadPageInBrowser(); }

private:
    void runFileDownload(const QUrl& base, const QStringList& fileNames, const QString& directory, quint64 contentsType,
                         const DownloadCompletion& didFinish);
    void askToRetryUpdate(const std::function<void()>& completion);
    // Hands the postcode list to the address book; records the table once rebuilt, then removes
    // the list's folder.
    void updatePostcodeDictionary(const QString& postcodeCSVPath);

    KRTemplateDownloadManager& mManager;
};
