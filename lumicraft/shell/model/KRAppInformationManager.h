#pragma once

#include "KRAppInformation.h"
#include "KRInformationServices.h"

#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// The information notices the maker publishes per country on its support server. At start-up the
// server's list and the user's list of notices already shown are read; on the purpose page a new
// notice of the user's country that is marked to pop up is shown once in a sheet, and the menu
// shows the current notice at any time. Every showing is recorded in the user's list and reported
// to analytics (with whether the notice was open for at least five seconds and the last link the
// user followed out of it). A notice whose page does not answer is not shown and not recorded.
//
// loadInformation() runs on a thread of the start-up's server checks; everything else on the main thread. The
// page check runs on a worker thread, so the interface never waits for the server.
class KRAppInformationManager : public KRInformationServices
{
public:
    // Shows the notice page in a sheet; `closed` runs once the sheet has ended, with the address of
    // the last link the user followed out of the page (none when none). False when no sheet could
    // be shown (no web pane).
    using SheetPresenter
        = std::function<bool(const QUrl& page, std::function<void(const std::optional<QString>& redirectURL)> closed)>;
    using Clock = std::function<std::chrono::milliseconds()>;

    // A notice open this long counts as read.
    static constexpr std::chrono::milliseconds kReadingTime{5000};

    KRAppInformationManager();

    // ---- Information services
    void loadInformation() override;
    bool haveNotification() override;
    void showNewInformation(const std::function<void()>& completion) override;
    void showInformation(const std::function<void()>& completion) override;

    // The sheet notices are shown in (the shell's notice window); without one no notice is shown.
    void setSheetPresenter(SheetPresenter presenter) { mPresenter = std::move(presenter); }
    // Replaces the clock that times how long a notice stays open (tests); empty: the steady clock.
    void setClock(Clock clock);

    std::shared_ptr<KRAppInformation> serverInfo() const;
    std::shared_ptr<KRAppInformation> localInfo() const;

    // "/appinfo/lumicraft/information/information.json" on the support server.
    static QUrl serverInformationURL();
    // The notice's page; in debug mode the debug setting "TestInfoURL" replaces it.
    static QUrl informationURLWithCountryInfo(const KRInformationCountry& entry);
    // "information.json" in the user's information folder.
    static QString localInfoJsonPath();

private:
    // Shows the entry when its page answers; `shown` gets the read flag and the followed link once
    // the sheet has closed, `notShown` runs when no sheet could be shown.
    void showInformationWithCountryInfo(const std::shared_ptr<KRInformationCountry>& entry,
                                        std::function<void(bool isRead, const std::optional<QString>& redirectURL)> shown,
                                        std::function<void()> notShown);
    void presentPage(const std::shared_ptr<KRInformationCountry>& entry, const QUrl& page,
                     const std::function<void(bool, const std::optional<QString>&)>& shown,
                     const std::function<void()>& notShown);
    void saveLocalInfo();
    std::shared_ptr<KRInformationCountry> serverCurrentCountryInfo() const;
    std::shared_ptr<KRInformationCountry> localCurrentCountryInfo() const;
    static std::optional<QString> currentCountryCode();

    mutable std::mutex mMutex;
    std::shared_ptr<KRAppInformation> mServerInfo;
    std::shared_ptr<KRAppInformation> mLocalInfo;
    SheetPresenter mPresenter;
    Clock mClock;
};
