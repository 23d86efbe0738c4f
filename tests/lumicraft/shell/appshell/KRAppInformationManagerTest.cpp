/*
 * Checks how a notice is chosen from a JSON list, shown in a sheet and recorded so that it does
 * not pop up again. The plain tests give lists straight to KRAppInformation and compare the entry
 * picked for a country. The fixture tests publish a list and a page on a local server, load the
 * list with KRAppInformationManager, ask for the sheet and close it by its button, then look at
 * the user's stored list and the logged events. Loading comes before showing, as the show calls
 * work on what was last loaded. Each show call ends in its completion, at once or after the sheet
 * has closed.
 */
#include "KRAppInformationManager.h"

#include "AnalyticsEndpoint.h"
#include "FakeWebPane.h"
#include "KRApplicationShellStandIn.h"
#include "KRInformationWindow.h"
#include "KRPath.h"
#include "KRScheme.h"
#include "WaitFor.h"
#include "network/KRNetworkUtils.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLocale>
#include <QPushButton>

#include <algorithm>

namespace {

// The server's list and the user's stored list share this form, so tests use it for both. A format
// version other than 1 makes a list that must be refused.
QByteArray informationJson(const QJsonArray& countries, int formatVersion = 1)
{
    return QJsonDocument(QJsonObject{{"formatVersion", formatVersion}, {"countries", countries}}).toJson();
}

QJsonObject entry(const char* country, const char* id, bool popUp = true)
{
    return {{"country", country}, {"informationId", id}, {"isNotification", popUp}};
}

// The support server and the analytics endpoint on one loopback server, a user in Japan who has
// consented, the notice sheet with a fake web pane, and a clock the test moves.
class KRAppInformationManagerTest : public AnalyticsEndpointTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the support address set below is taken from its
        // server.
        AnalyticsEndpointTest::SetUp();
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        // The country comes from the default locale, which is why the tests publish "JP" entries
        // for this user.
        QLocale::setDefault(QLocale(QStringLiteral("ja_JP")));
        KRServerSettings::setSupportServerBase(server.baseUrl());
        KRApplicationShell::install(shell);
        shell->mainWindow()->show();
        KRWebPaneFactory::install(panes);
        KRNetworkUtils::setBrowserOpener([this](const QUrl& url) { browser.append(url); });
        KRInformationWindow::setSchemeHandler([this](const KRScheme& scheme) { schemes.append(scheme.url()); });
        manager.setSheetPresenter(KRInformationWindow::present);
        // The clock reads a member that only closeAfter() moves, so reading times are exact and no
        // test has to sleep.
        manager.setClock([this] { return now; });
    }
    void TearDown() override
    {
        // These process-wide handlers hold a pointer to this fixture, so they are cleared before
        // it is destroyed.
        KRInformationWindow::setSchemeHandler({});
        KRNetworkUtils::setBrowserOpener({});
        KRWebPaneFactory::install(nullptr);
        KRApplicationShell::install(nullptr);
        KRServerSettings::setSupportServerBase(savedSupportBase);
        QLocale::setDefault(QLocale::c());
        qputenv("XDG_DATA_HOME", savedDataHome);
        AnalyticsEndpointTest::TearDown();
    }

    void publish(const QJsonArray& countries, int formatVersion = 1)
    {
        server.setReply("/appinfo/lumicraft/information/information.json",
                        TestHttpServer::Reply::ok(informationJson(countries, formatVersion), "application/json"));
    }
    void publishPage(const char* id)
    {
        // The page is published apart from the list, so a test can list a notice whose page does
        // not answer.
        server.setReply("/appinfo/lumicraft/information/" + QByteArray(id) + "/index.html",
                        TestHttpServer::Reply::ok("<html>notice</html>", "text/html"));
    }

    // Starts showing; answers whether a sheet came up (else the completion has run).
    bool showAndWaitForSheet(bool fromMenu)
    {
        // Reset before the call, because the completion may already run inside it when there is
        // nothing to show.
        completed = false;
        const int before = panes->made;
        if (fromMenu)
            manager.showInformation([this] { completed = true; });
        else
            manager.showNewInformation([this] { completed = true; });
        // The count of panes has to grow, so a sheet from an earlier call is not taken for a new
        // one. The wait ends on either outcome: a sheet is up, or the completion has run without
        // one.
        waitFor([&] { return completed || (panes->made > before && shell->hasAttachedSheet()); }, 20000);
        return !completed;
    }
    // Keeps the sheet open for the time, closes it, and waits for the completion.
    void closeAfter(std::chrono::milliseconds open)
    {
        // The clock moves before the click, so the manager sees the sheet open for exactly this
        // long.
        now += open;
        QDialog* shown = sheet();
        ASSERT_NE(shown, nullptr);
        shown->findChild<QPushButton*>("closeButton")->click();
        ASSERT_TRUE(waitFor([&] { return completed; }));
    }
    QDialog* sheet() const
    {
        for (QDialog* dialog : shell->mainWindow()->findChildren<QDialog*>("KRInformationWindow")) {
            // A closed sheet may remain a child of the window until it is deleted, so only a
            // visible one counts.
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
    QList<QJsonObject> infoLogs()
    {
        // Logged events are sent on their own time; draining first makes sure they have arrived
        // before they are counted.
        drain();
        QList<QJsonObject> logs;
        for (const QJsonObject& event : postedEvents()) {
            if (event.value("name").toString() == "info_log")
                logs.append(event.value("params").toObject());
        }
        return logs;
    }

    // Member initialisers run before SetUp(), so these two hold the values from before the test
    // changed them, ready for TearDown().
    const QString savedSupportBase = KRServerSettings::supportServerBase();
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    QTemporaryDir dataHome;  // the user's information folder
    std::shared_ptr<KRApplicationShellStandIn> shell = std::make_shared<KRApplicationShellStandIn>();
    std::shared_ptr<FakeWebPaneFactory> panes = std::make_shared<FakeWebPaneFactory>();
    KRAppInformationManager manager;
    std::chrono::milliseconds now{1000000};
    bool completed = false;
    QList<QUrl> browser;
    QStringList schemes;
};

}  // namespace

TEST(KRAppInformation, theUsersEntryIsTheirCountryElseTheLastOtherAndOnlyFormatOneIsRead)
{
    struct Case
    {
        const char* why;
        QByteArray json;
        const char* country;
        const char* expectedId;  // null: no entry, or the list is refused
        bool refused = false;
    };
    const QJsonArray jpAndOther{entry("OTHER", "o1"), entry("JP", "j1")};
    const QJsonArray twoOthers{entry("OTHER", "o1"), entry("US", "u1"), entry("OTHER", "o2")};
    // The country's own entry wins wherever it stands: "j1" comes second and still beats "o1".
    // With two OTHER entries and the country DE, "o1" is found first and then replaced by "o2". In
    // the row of damaged entries one lacks a key, one has a number as identifier and one is a bare
    // string, which leaves only "o1".
    const Case cases[] = {
        {"own country first", informationJson(jpAndOther), "JP", "j1"},
        {"else the OTHER entry", informationJson(QJsonArray{entry("US", "u1"), entry("OTHER", "o1")}), "JP", "o1"},
        {"two OTHER entries: the later", informationJson(twoOthers), "DE", "o2"},
        {"no country: OTHER", informationJson(twoOthers), nullptr, "o2"},
        {"no match and no OTHER", informationJson(QJsonArray{entry("US", "u1")}), "JP", nullptr},
        {"entries missing a key or of a wrong type are dropped",
         informationJson(QJsonArray{QJsonObject{{"country", "JP"}, {"informationId", "j1"}},
                                    QJsonObject{{"country", "JP"}, {"informationId", 7}, {"isNotification", true}},
                                    "JP", entry("OTHER", "o1")}),
         "JP", "o1"},
        {"format 2 is refused whole", informationJson(jpAndOther, 2), "JP", nullptr, true},
        {"no countries array", R"({"formatVersion": 1})", "JP", nullptr, true},
        {"not JSON", "<html>", "JP", nullptr, true},
    };
    for (const Case& c : cases) {
        const auto list = KRAppInformation::initWithJsonData(c.json);
        // A refused list is null, while a list that was read but has nothing for the user is not.
        // The assertion stops at a mismatch because the list is used below.
        ASSERT_EQ(list == nullptr, c.refused) << c.why;
        if (!list)
            continue;
        const auto chosen = list->countryInfoWithCountryID(c.country ? std::optional<QString>(c.country) : std::nullopt);
        // A null expected identifier becomes a null QString, which equals the one used when no
        // entry was chosen.
        EXPECT_EQ(chosen ? chosen->informationId() : QString(), QString(c.expectedId)) << c.why;
    }
}

// Recording a shown notice drops the first entry of its country and appends it, over a list read with
// repeated countries and "OTHER" entries, through enough recordings that most of the list is
// replaced several times: after each, the list, its written form and the entry chosen for each
// country are those of a plain list that does each step by hand.
TEST(KRAppInformation, recordingANoticeDropsTheFirstEntryOfItsCountryAndAppendsItKeepingTheOrder)
{
    const QStringList countries{"JP", "US", "OTHER", "DE", "FR"};
    QJsonArray read;
    // Multiplying by 7 spreads the five countries over twelve entries: JP gets r0, r5 and r10,
    // OTHER gets r1, r6 and r11. Each country therefore occurs at least twice, and dropping the
    // first differs from dropping all.
    for (int index = 0; index < 12; ++index)
        read.append(entry(qPrintable(countries[(index * 7) % countries.size()]), qPrintable(QString("r%1").arg(index))));
    const auto list = KRAppInformation::initWithJsonData(informationJson(read));
    ASSERT_TRUE(list);
    QList<std::pair<QString, QString>> expected;  // country, id
    for (const QJsonValue& value : read)
        expected.append({value["country"].toString(), value["informationId"].toString()});
    const auto idsOf = [](const QList<std::shared_ptr<KRInformationCountry>>& entries) {
        QList<std::pair<QString, QString>> ids;
        for (const auto& entry : entries)
            ids.append({entry->country(), entry->informationId()});
        return ids;
    };
    for (int step = 0; step < 60; ++step) {
        // Steps 8, 17, 26 and so on bring a new name, the others go round the five countries. Step
        // 0 records JP: r0 goes, s0 is appended, and r5 is now the first JP entry. A known country
        // keeps the length, a new one adds 1, so twelve entries end as eighteen.
        SCOPED_TRACE(step);
        // Mostly countries of the list, now and then a new one.
        const QString country = step % 9 == 8 ? QString("N%1").arg(step) : countries[(step * 3) % countries.size()];
        const QString id = QString("s%1").arg(step);
        list->updateWithCountryInfo(std::make_shared<KRInformationCountry>(country, id, true));
        const auto first = std::find_if(expected.begin(), expected.end(), [&](const auto& e) { return e.first == country; });
        if (first != expected.end())
            expected.erase(first);
        expected.append({country, id});

        ASSERT_EQ(idsOf(list->countries()), expected);
        // The written form is read back through the normal reader, so an entry written in a form
        // that the reader drops would show up here.
        const auto written = KRAppInformation::initWithJsonData(QJsonDocument(list->dictionaryRepresentation()).toJson());
        ASSERT_TRUE(written);
        EXPECT_EQ(idsOf(written->countries()), expected);
        // "XX" is in no list and must fall back to OTHER; the country just recorded covers the new
        // names as well.
        for (const QString& asked : countries + QStringList{"XX", country}) {
            QString chosen;
            for (const auto& [entryCountry, entryId] : expected) {
                // The first entry of the country ends the search, while OTHER entries keep
                // replacing each other. Asking for "OTHER" itself takes this branch, so it gets
                // the first such entry and not the last.
                if (entryCountry == asked) {
                    chosen = entryId;
                    break;
                }
                if (entryCountry == "OTHER")
                    chosen = entryId;
            }
            const auto found = list->countryInfoWithCountryID(asked);
            EXPECT_EQ(found ? found->informationId() : QString(), chosen) << asked.toStdString();
        }
    }
}

TEST_F(KRAppInformationManagerTest, aNewNoticePopsUpOnceIsRecordedAndCountsAsReadAfterFiveSeconds)
{
    publish({entry("OTHER", "o1"), entry("JP", "j1")});
    publishPage("j1");
    manager.loadInformation();
    ASSERT_TRUE(manager.haveNotification());

    ASSERT_TRUE(showAndWaitForSheet(false));
    // One address in the list means the page was loaded once, and for the JP entry although OTHER
    // stands first.
    EXPECT_EQ(panes->last->loaded, QList<QUrl>{server.url("/appinfo/lumicraft/information/j1/index.html")});
    // One millisecond short of the reading time, which must still count as not read. The second
    // showing lasts exactly kReadingTime and counts as read, so the limit itself is included.
    closeAfter(std::chrono::milliseconds(4999));
    const auto stored = KRAppInformation::initWithJsonContentsOfFile(KRAppInformationManager::localInfoJsonPath());
    ASSERT_TRUE(stored);
    // Only the notice that was shown is stored, not the server's whole list.
    ASSERT_EQ(stored->countries().size(), 1);
    EXPECT_EQ(stored->countries().first()->informationId(), "j1");

    EXPECT_FALSE(showAndWaitForSheet(false)) << "the same notice pops up once";
    ASSERT_TRUE(showAndWaitForSheet(true)) << "the menu shows it again";
    closeAfter(KRAppInformationManager::kReadingTime);

    const auto logs = infoLogs();
    ASSERT_EQ(logs.size(), 2);
    EXPECT_EQ(logs[0], (QJsonObject{{"info_id", "j1"}, {"info_type", "PopUp"}, {"info_read", "NotRead"}, {"info_redirect", "None"}}));
    EXPECT_EQ(logs[1], (QJsonObject{{"info_id", "j1"}, {"info_type", "Menu"}, {"info_read", "Read"}, {"info_redirect", "None"}}));

    // A later start reads the shown notice back and stays quiet.
    KRAppInformationManager later;
    // A new manager knows of the notice only through the stored file. It needs no clock, since no
    // sheet opens.
    later.setSheetPresenter(KRInformationWindow::present);
    later.loadInformation();
    bool done = false;
    later.showNewInformation([&] { done = true; });
    // Checked without waiting: with nothing to show, the completion runs inside the call.
    EXPECT_TRUE(done);
}

TEST_F(KRAppInformationManagerTest, onlyANewIdentifierMarkedToPopUpPopsUpWhileTheMenuAlwaysOffersIt)
{
    struct Case
    {
        const char* why;
        bool popUp;
        const char* shownBefore;  // identifier in the user's list, or null
        bool popsUp;
    };
    const Case cases[] = {
        {"not marked to pop up", false, nullptr, false},
        {"shown before", true, "j1", false},
        {"a newer notice", true, "j0", true},
    };
    publishPage("j1");
    for (const Case& c : cases) {
        publish({entry("JP", "j1", c.popUp)});
        // Each case starts without a stored list, as a sheet shown in an earlier case would have
        // recorded "j1".
        QFile::remove(KRAppInformationManager::localInfoJsonPath());
        if (c.shownBefore) {
            QDir().mkpath(KRPath::appInformationPath());
            // The file object ends with this block, which flushes and closes it before
            // loadInformation() reads the list.
            QFile file(KRAppInformationManager::localInfoJsonPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(informationJson({entry("JP", c.shownBefore)}));
        }
        manager.loadInformation();
        // True in every case: this tells whether the user has a notice at all, which the menu can
        // offer, and not whether it pops up.
        EXPECT_TRUE(manager.haveNotification()) << c.why;
        const bool shown = showAndWaitForSheet(false);
        EXPECT_EQ(shown, c.popsUp) << c.why;
        // A sheet left open would stand in the way of the next case.
        if (shown)
            closeAfter(std::chrono::milliseconds(0));
    }
}

TEST_F(KRAppInformationManagerTest, aPageThatDoesNotAnswerShowsNoSheetAndRecordsNothing)
{
    publish({entry("JP", "j1")});
    server.setReply("/appinfo/lumicraft/information/j1/index.html", TestHttpServer::Reply::withStatus(404));
    manager.loadInformation();
    EXPECT_FALSE(showAndWaitForSheet(false));
    EXPECT_FALSE(showAndWaitForSheet(true));
    // No pane was even made, so the page is tried before any sheet is built. As nothing is
    // recorded, the notice does not count as shown.
    EXPECT_EQ(panes->made, 0);
    EXPECT_FALSE(QFile::exists(KRAppInformationManager::localInfoJsonPath()));
    EXPECT_TRUE(infoLogs().isEmpty());
}

TEST_F(KRAppInformationManagerTest, aRefusedServerListOrNoNetworkMeansNoNoticesAndAnUnreadableLocalListCountsAsEmpty)
{
    // The entry and its page are both in order; the format number alone makes the list unusable.
    publish({entry("JP", "j1")}, 2);
    publishPage("j1");
    QDir().mkpath(KRPath::appInformationPath());
    QFile broken(KRAppInformationManager::localInfoJsonPath());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ not json");
    // Closed by hand so that the broken text is on disk before the list is loaded.
    broken.close();
    manager.loadInformation();
    EXPECT_FALSE(manager.haveNotification());
    ASSERT_TRUE(manager.localInfo());
    EXPECT_TRUE(manager.localInfo()->countries().isEmpty());

    publish({entry("JP", "j1")});
    // The server now has a good list, so only the lack of a network can be why there is no notice.
    KRNetworkEnvironment::setAvailabilityCheck([] { return false; });
    manager.loadInformation();
    EXPECT_FALSE(manager.haveNotification());
    KRNetworkEnvironment::setAvailabilityCheck([] { return true; });

    // Once shown, the notice is written over the unreadable list, so it does not pop up forever.
    manager.loadInformation();
    ASSERT_TRUE(showAndWaitForSheet(false));
    closeAfter(std::chrono::milliseconds(0));
    // Loading again reads the stored file afresh. The sheet stays away only if the shown notice
    // really replaced the broken text there.
    manager.loadInformation();
    EXPECT_FALSE(showAndWaitForSheet(false));
}

TEST_F(KRAppInformationManagerTest, linksGoToTheBrowserOnlyForTheWebAndTheProgramsOwnLinkClosesTheSheetAndOpensTheDesign)
{
    publish({entry("JP", "j1")});
    publishPage("j1");
    manager.loadInformation();
    ASSERT_TRUE(showAndWaitForSheet(true));
    // The pane belongs to the open sheet, so this reference is not used after the link that closes
    // the sheet.
    FakeWebPane& page = *panes->last;
    using Navigation = KRWebPane::Navigation;

    // The answer tells the pane whether to load the address itself: yes for the page's own parts,
    // no for everything that is blocked or handed on elsewhere.
    EXPECT_TRUE(page.follow(server.url("/appinfo/lumicraft/information/j1/style.css"), Navigation::Other));
    EXPECT_FALSE(page.follow(QUrl("file:///etc/passwd"), Navigation::Other));
    EXPECT_FALSE(page.follow(QUrl("file:///etc/passwd"), Navigation::LinkClick));
    EXPECT_FALSE(page.follow(QUrl("https://www.varnel.com/news"), Navigation::NewWindow));
    EXPECT_FALSE(page.follow(QUrl("https://www.varnel.com/shop"), Navigation::LinkClick));
    // Comparing the whole list also proves that neither file address reached the browser.
    EXPECT_EQ(browser, (QList<QUrl>{QUrl("https://www.varnel.com/news"), QUrl("https://www.varnel.com/shop")}));
    ASSERT_NE(sheet(), nullptr) << "web links leave the sheet open";

    const QString design = QStringLiteral("lumicraft://1/edit?TCA=LA&TID=LA_SP_0001");
    EXPECT_FALSE(page.follow(QUrl(design), Navigation::LinkClick));
    // The link is carried out once the sheet has ended.
    ASSERT_TRUE(waitFor([&] { return completed && !schemes.isEmpty(); }));
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(schemes, QStringList{design});
    const auto logs = infoLogs();
    ASSERT_EQ(logs.size(), 1);
    // The log names the link that ended the sheet, where a plain close logs "None".
    EXPECT_EQ(logs[0].value("info_redirect").toString(), design);
}

TEST_F(KRAppInformationManagerTest, withoutAWebPaneNoNoticeIsShownOrRecorded)
{
    // Replaces the fake factory from SetUp(). The count of panes can then no longer grow, so the
    // wait ends only through the completion.
    KRWebPaneFactory::install(std::make_shared<NoWebPaneFactory>());
    publish({entry("JP", "j1")});
    publishPage("j1");
    manager.loadInformation();
    EXPECT_FALSE(showAndWaitForSheet(false));
    // The notice was never seen, so it must not be stored as shown.
    EXPECT_FALSE(QFile::exists(KRAppInformationManager::localInfoJsonPath()));
}
