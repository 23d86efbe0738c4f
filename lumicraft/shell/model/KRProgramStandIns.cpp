/*
 * Installs an information service that fetches nothing and just leaves a line in the log.
 */
#include "KRProgramStandIns.h"

#include "KRInformationServices.h"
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

class StandInNotices : public KRInformationServices
{
public:
    void loadInformation() override { noteStandIn<StandInNotices>("information notices"); }
};

}  // namespace

void KRProgramStandIns::install()
{
    KRInformationServices::install(std::make_shared<StandInNotices>());
}
