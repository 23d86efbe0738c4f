/*
 * Passes installing and lookup on to KRInstalledService, with a default that judges by the files
 * in the folder alone. That default calls didFinish before downloadTemplateFiles returns, so
 * callers must be ready for the result during the call itself.
 */
#include "KRTemplateDownloadServices.h"

#include "KRInstalledService.h"
#include "KRSafePath.h"

#include <QFileInfo>

namespace {
// Without the download manager only the files already on disk are there.
class UnsetTemplateDownloadServices : public KRTemplateDownloadServices
{
public:
    void downloadTemplateFiles(const QStringList& fileNames, const QString& directory, quint64,
                               const std::function<void(qint64)>& didFinish) override
    {
        didFinish(resultWithoutServer(fileNames, directory));
    }
};
}  // namespace

qint64 KRTemplateDownloadServices::resultWithoutServer(const QStringList& fileNames, const QString& directory)
{
    // An empty list gives 0. The first name without a usable path, or whose path is not a regular
    // file, ends the search with 1.
    for (const QString& name : fileNames) {
        const QString path = KRSafePath::childPath(directory, name);
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return 1;
    }
    return 0;
}

KRTemplateDownloadServices& KRTemplateDownloadServices::shared()
{
    return KRInstalledService<KRTemplateDownloadServices>::shared<UnsetTemplateDownloadServices>("KRTemplateDownloadServices");
}

void KRTemplateDownloadServices::install(std::shared_ptr<KRTemplateDownloadServices> services)
{
    KRInstalledService<KRTemplateDownloadServices>::install(std::move(services));
}
