#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// What the link requests ask of the template download manager: fetch the files of one design
// into its folder. The download manager installs itself here. Main thread.
class KRTemplateDownloadServices
{
public:
    virtual ~KRTemplateDownloadServices() = default;

    // The installed services; without one, a stand-in that fetches nothing: result 0 when every file
    // is already in the folder, else 1 (as a failed download).
    static KRTemplateDownloadServices& shared();
    static void install(std::shared_ptr<KRTemplateDownloadServices> services);

    // didFinish gets 0 when every file is there, else the failure code (1 cancelled, 2 network, 3 other).
    // What a run without the server answers: 0 when every file is already in the folder, else 1.
    static qint64 resultWithoutServer(const QStringList& fileNames, const QString& directory);

    virtual void downloadTemplateFiles(const QStringList& fileNames, const QString& directory, quint64 contentsType,
                                       const std::function<void(qint64 result)>& didFinish)
        = 0;
};
