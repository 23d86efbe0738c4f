#include "KRToolProgram.h"

#include "KRAlertController.h"
#include "KRApplicationShell.h"
#include "KRLocalization.h"
#include "KRMainWindowShell.h"
#include "KRPrintAnalytics.h"
#include "KRPrinterManagerFactory.h"
#include "KRToolPrinterManager.h"
#include "analytics/KRAnalytics4Manager.h"
#include "sdk/QorManager.h"

#include <QGuiApplication>

namespace {

constexpr char kToolNameKey[] = "tool_app_full_name";

class ToolPrinterManagerFactory : public KRPrinterManagerFactory
{
public:
    std::unique_ptr<KRPrinterManager> makeManager() override
    {
        return std::make_unique<KRToolPrinterManager>(QorManager::sharedManager());
    }
};

// The tool's prints go to the analytics component; it keeps no usage counts of its own.
class ToolPrintAnalytics : public KRPrintAnalytics
{
public:
    void sendPrint(const KRAnalyticsPrinterRecord& printer, const KRAnalyticsPrintAttribute& attribute,
                   const std::optional<QStringList>& customParams) override
    {
        KRAnalytics4Manager::sharedManager().sendPrint(printer, attribute, customParams);
    }
    void sendEditInfo(const KRAnalyticsEditInfo& editInfo) override
    {
        KRAnalytics4Manager::sharedManager().sendEditInfo(editInfo);
    }
    void incrementTodayUsagePV(quint64) override { }
};

}  // namespace

void KRToolProgram::installServices()
{
    KRPrinterManagerFactory::install(std::make_shared<ToolPrinterManagerFactory>());
    KRPrintAnalytics::install(std::make_shared<ToolPrintAnalytics>());
}

void KRToolProgram::nameProgram()
{
    QGuiApplication::setApplicationDisplayName(KRLocalizedString(QLatin1String(kToolNameKey)));
    KRAlertController::setWindowTitleKey(QLatin1String(kToolNameKey));
}

void KRToolProgram::installWindowServices(QWidget* toolWindow)
{
    KRApplicationShell::install(std::make_shared<KRMainWindowShell>(toolWindow));
}
