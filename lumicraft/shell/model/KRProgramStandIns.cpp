#include "KRProgramStandIns.h"

#include "KRTemplateDownloadServices.h"
#include "KRTemplateUpdateServices.h"
#include "WNLog.h"

#include <mutex>

namespace {

// Notes once per service that the stand-in answered.
template<class Service>
void noteStandIn(const char* service)
{
    static std::once_flag noted;
    std::call_once(noted, [service] {
        WNLog::sharedObject().writeLog(QStringLiteral("I:%1 answers without a server (stand-in)").arg(QLatin1String(service)));
    });
}

class StandInDownloads : public KRTemplateDownloadServices::Offline
{
public:
    void downloadTemplateWithInfo(const std::shared_ptr<KRContentsObjectInfo>& design,
                                  const DownloadCompletion& didFinish) override
    {
        noteStandIn<StandInDownloads>("template downloads");
        Offline::downloadTemplateWithInfo(design, didFinish);
    }
    void downloadTemplateFiles(const QStringList& fileNames, const QString& directory, quint64 contentsType,
                               const std::function<void(qint64)>& didFinish) override
    {
        noteStandIn<StandInDownloads>("template downloads");
        Offline::downloadTemplateFiles(fileNames, directory, contentsType, didFinish);
    }
};

class StandInUpdateCheck : public KRTemplateUpdateServices
{
public:
    void confirmTemplateUpdate() override { noteStandIn<StandInUpdateCheck>("template update check"); }
};

}  // namespace

void KRProgramStandIns::install()
{
    KRTemplateDownloadServices::install(std::make_shared<StandInDownloads>());
    KRTemplateUpdateServices::install(std::make_shared<StandInUpdateCheck>());
}
