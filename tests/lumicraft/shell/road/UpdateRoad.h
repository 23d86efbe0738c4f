#pragma once

#include "MainWindowRoad.h"

#include "KRLocalization.h"

#include "download/KRTemplateDownloadManager.h"
#include "TestContentServer.h"
#include "WNUpdatelinkSettings.h"

#include <QProgressBar>
#include <QPushButton>

// The road of a new user whose content server offers new designs: the program's start-up check
// finds the directory "2026_winter" (a new purpose, "IN_WINTER", and a stamp category) on a
// TestContentServer, the purpose page offers the update, the download sheet fetches it, and the new
// purpose and its designs appear; a design chosen there is fetched on demand. The redirect service
// settings point at the server while the road lives. Main thread only.
class UpdateRoad
{
public:
    static constexpr const char* purpose = "IN_WINTER";

    explicit UpdateRoad(MainWindowRoad& road)
        : mRoad(road)
        , mSavedRedirect(WNUpdatelinkSettings::redirectServiceBase())
        , mSavedDomain(WNUpdatelinkSettings::homePageDomain())
    {
        WNUpdatelinkSettings::setRedirectServiceBase(server.redirectServiceBase());
        WNUpdatelinkSettings::setHomePageDomain(server.homePageDomain());
    }
    ~UpdateRoad()
    {
        WNUpdatelinkSettings::setRedirectServiceBase(mSavedRedirect);
        WNUpdatelinkSettings::setHomePageDomain(mSavedDomain);
    }
    UpdateRoad(const UpdateRoad&) = delete;
    UpdateRoad& operator=(const UpdateRoad&) = delete;

    // Publishes the directory (its stamps arriving slowly enough to watch), runs the start-up check
    // and shows the main window with the network up; false when any step fails.
    bool start()
    {
        const QJsonArray names{QJsonObject{{"lang", "EN"}, {"name", "Winter index prints"}},
                               QJsonObject{{"lang", "JA"}, {"name", "冬のインデックスプリント"}}};
        const TestContentServer::Directory winter{
            .directory = "2026_winter",
            .version = "1.0",
            .categories = {{.part = "templates", .sourceId = "IN_INDEX", .id = purpose, .names = names},
                           {.part = "stamps", .sourceId = "ST_SEASON", .id = "ST_WINTER"}},
            .entry = {{"names", QJsonArray{QJsonObject{{"lang", "EN"}, {"name", "Winter designs"}},
                                           QJsonObject{{"lang", "JA"}, {"name", "冬のデザイン"}}}}}};
        if (!server.publish({winter}))
            return false;
        server.setSlowFile("2026_winter/stamps/ST_WINTER.zip");
        KRNetworkEnvironment::setAvailabilityCheck([] { return true; });
        KRTemplateDownloadManager::sharedManager().confirmTemplateUpdate();
        if (!KRTemplateDownloadManager::sharedManager().isUpdateCategory() || !mRoad.start())
            return false;
        KRNetworkEnvironment::setAvailabilityCheck([] { return true; });
        return true;
    }
    // The update prompt, once the purpose page shows it.
    QDialog* prompt() { return mRoad.shownSheet(QStringLiteral("KRTemplateUpdateWindow")); }
    static bool updateNow(QDialog* prompt) { return clickTitled(prompt, KRLocalizedString(QStringLiteral("button_template_update_now"))); }
    // The download sheet once its bar has moved.
    QDialog* downloadSheet()
    {
        QDialog* sheet = mRoad.shownSheet(QStringLiteral("KRTemplateDownloadWindow"));
        auto* bar = sheet ? sheet->findChild<QProgressBar*>() : nullptr;
        return bar && waitFor([&] { return bar->value() > 0; }, 30000) ? sheet : nullptr;
    }
    // Waits for the download sheet to close and the purpose page to offer the new purpose.
    bool waitForNewPurpose()
    {
        return waitFor(
            [&] {
                auto* purposes = mRoad.page<KRPurposeSelectionPageViewController>();
                return !mRoad.window().findChild<QDialog*>(QStringLiteral("KRTemplateDownloadWindow")) && purposes
                    && KRContentsManager::sharedManager().categoryInfoWithID(QLatin1String(purpose));
            },
            60000);
    }

    TestContentServer server;

private:
    static bool clickTitled(QWidget* parent, const QString& title)
    {
        for (QPushButton* button : parent ? parent->findChildren<QPushButton*>() : QList<QPushButton*>()) {
            if (button->text() == title) {
                button->click();
                return true;
            }
        }
        return false;
    }

    MainWindowRoad& mRoad;
    QString mSavedRedirect;
    QString mSavedDomain;
};
