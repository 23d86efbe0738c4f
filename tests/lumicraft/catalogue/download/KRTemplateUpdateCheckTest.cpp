// The start-up update check against the test content server: what becomes due, what is deleted,
// when the application itself must be updated, the postcode record and the category groups.

#include "download/KRTemplateDownloadManager.h"
#include "TemplateDownloadTestSupport.h"

namespace {

// One row of the table: the server's state, the local state and what must be found afterwards.
// Members that a row leaves out keep their defaults, and the defaults are checked too. So a row
// without foldersAfter expects DesignTemplate to hold no folder, and one without localListAfter
// expects a local list that exists but names no directory, which is not the same as "-".
struct CheckCase
{
    const char* name = "";
    QByteArray serverList = {};
    QByteArray localList = {};          // empty: no local list
    QStringList localFolders = {};      // made in DesignTemplate before the check
    QByteArray version = "1.5.0";  // the application's
    // Becomes the default locale's territory. Rows that leave it out run as the United States,
    // where no postcode table may be scheduled.
    QLocale::Territory country = QLocale::UnitedStates;
    QJsonObject serverPostcode = {};    // empty: none served
    qint64 serverGroups = 0;       // version of the served group file, 0: none
    qint64 localGroups = 0;        // version of the local group file, 0: none
    // What the check leaves
    bool needApplicationUpdate = false;
    // Compared as a list, so the order counts: a postcode table has to come after the directories.
    QStringList due = {};
    // Sorted by name, because it is compared with a sorted directory listing.
    QStringList foldersAfter = {};
    QStringList localListAfter = {};  // "-": no local list written
    qint64 groupsAfter = 0;      // version of the local group file, 0: none
};

// The format and the version are separate values. Both formats the rows use, 1 and 2, come with
// version "2026.12", so between the two rows for Japan the format alone decides whether the table
// is scheduled or an application update is wanted.
QJsonObject postcode(qint64 formatVersion, const QString& version)
{
    return {{"formatVersion", formatVersion}, {"version", version}, {"directory", "postcode"}, {"size", 500},
            {"names", QJsonArray{QJsonObject{{"lang", "JA"}, {"name", "postcodes"}}}}};
}

// Starts from the built-in groups and replaces just the version, so the served and the local file
// of a row differ in nothing but that number.
QJsonObject groups(qint64 version)
{
    QJsonObject file = TestContentServer::builtInCategoryGroups();
    file.insert("version", version);
    return file;
}

class KRTemplateUpdateCheck : public DownloadHome
{
protected:
    // Files are left out, so updateinfo.json and _categoryGroupInfo.json do not appear in the
    // result. A folder that does not exist gives an empty list.
    QStringList foldersInDesignTemplate() const
    {
        return QDir(downloaded()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Returns 0 when the file cannot be opened, and also when it is not valid JSON or has no
    // version. An expected 0 therefore stands for "no usable group file".
    qint64 localGroupsVersion() const
    {
        QFile file(downloaded() + "/_categoryGroupInfo.json");
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object().value("version").toInteger() : 0;
    }
};

}  // namespace

// Runs one new manager per row over a home and a server that are filled again each time, then
// compares what the manager says and what lies on the disk.
TEST_F(KRTemplateUpdateCheck, decidesWhatIsDueDeletedAndFlaggedFromTheServerList)
{
    // The country is in lower case on purpose, as QLocale gives "JP" for Japan. The same value
    // serves the row that matches and the one that does not.
    const QJsonObject onlyJp{{"countries", QJsonArray{"jp"}}};
    // Designated initialisers must follow the order of the members in CheckCase. In the version
    // row, "1.10" beats the local "1.9" because 10 is greater than 9, though as text it would sort
    // lower. The server's "1.0" against the local "1.0.1" compares two numbers, finds them equal
    // and is not due. The server's "1.0.1" against "1.0" has a third number, which the local
    // version lacks, and is due.
    const QList<CheckCase> cases{
        {.name = "a list of format 8 asks for an application update and deletes nothing",
         .serverList = updateList(8, {entry("A", "1.0")}),
         .localList = updateList(7, {entry("B", "1.0")}),
         .localFolders = {"B"},
         .needApplicationUpdate = true,
         .foldersAfter = {"B"},
         .localListAfter = {"B"}},
        {.name = "an empty home takes every offered directory; never one not to update",
         .serverList = updateList(7, {entry("A", "1.0"), entry("N", "1.0", {{"notupdate", true}}), entry("C", "2.0")}),
         .due = {"A", "C"},
         .localListAfter = {"-"}},
        {.name = "a local list of format 6 is deleted whole and everything offered is due",
         .serverList = updateList(7, {entry("A", "1.0"), entry("B", "1.0")}),
         .localList = updateList(6, {entry("A", "1.0"), entry("X", "1.0")}),
         .localFolders = {"A", "X"},
         .due = {"A", "B"},
         .localListAfter = {}},
        {.name = "a directory the server no longer lists is deleted though nothing is due",
         .serverList = updateList(7, {entry("A", "1.0")}),
         .localList = updateList(7, {entry("A", "1.0"), entry("Z", "1.0")}),
         .localFolders = {"A", "Z"},
         .foldersAfter = {"A"},
         .localListAfter = {"A"}},
        {.name = "versions compare per number, as many as the server's",
         .serverList = updateList(7, {entry("V1", "1.10"), entry("V2", "1.0"), entry("V3", "1.0.1"), entry("V4", "1.2")}),
         .localList = updateList(7, {entry("V1", "1.9"), entry("V2", "1.0.1"), entry("V3", "1.0"), entry("V4", "1.2")}),
         .localFolders = {"V1", "V2", "V3", "V4"},
         .due = {"V1", "V3"},
         .foldersAfter = {"V1", "V2", "V3", "V4"},
         .localListAfter = {"V1", "V2", "V3", "V4"}},
        {.name = "application 1.4 may not take a directory for 1.5",
         .serverList = updateList(7, {entry("A", "1.0", {{"availableAppVersion", "1.5"}})}),
         .version = "1.4.2",
         .localListAfter = {"-"}},
        {.name = "application 1.5 and 2.0 may take a directory for 1.5",
         .serverList = updateList(7, {entry("A", "1.0", {{"availableAppVersion", "1.5"}}), entry("B", "1.0", {{"availableAppVersion", "1.5"}})}),
         .version = "2.0.0",
         .due = {"A", "B"},
         .localListAfter = {"-"}},
        {.name = "countries match without regard to case",
         .serverList = updateList(7, {entry("JP", "1.0", onlyJp)}),
         .country = QLocale::Japan,
         .due = {"JP"},
         .localListAfter = {"-"}},
        {.name = "a directory for other countries is not offered",
         .serverList = updateList(7, {entry("JP", "1.0", onlyJp)}),
         .localListAfter = {"-"}},
        {.name = "a directory that names a folder outside DesignTemplate is refused and touches nothing",
         .serverList = updateList(7, {entry("../outside", "2.0"), entry("", "2.0"), entry("a/b", "2.0")}),
         .localList = updateList(7, {entry("../outside", "1.0")}),
         .localFolders = {"../outside"},
         .localListAfter = {"../outside"}},
        {.name = "a postcode table of format 2 asks for an application update and is not scheduled",
         .serverList = updateList(7, {}),
         .country = QLocale::Japan,
         .serverPostcode = postcode(2, "2026.12"),
         .needApplicationUpdate = true,
         .localListAfter = {"-"}},
        {.name = "a newer postcode table is scheduled after the directories",
         .serverList = updateList(7, {entry("A", "1.0")}),
         .country = QLocale::Japan,
         .serverPostcode = postcode(1, "2026.12"),
         .due = {"A", "postcode"},
         .localListAfter = {"-"}},
        {.name = "the postcode table is asked in Japan only",
         .serverList = updateList(7, {}),
         .serverPostcode = postcode(1, "2026.12"),
         .localListAfter = {"-"}},
        {.name = "a newer group file replaces the local one",
         .serverList = updateList(7, {}),
         .serverGroups = 3,
         .localGroups = 2,
         .localListAfter = {"-"},
         .groupsAfter = 3},
        {.name = "an older or equal group file leaves the local one",
         .serverList = updateList(7, {}),
         .serverGroups = 2,
         .localGroups = 2,
         .localListAfter = {"-"},
         .groupsAfter = 2},
        {.name = "without a local group file the server's is taken",
         .serverList = updateList(7, {}),
         .serverGroups = 1,
         .localListAfter = {"-"},
         .groupsAfter = 1},
    };

    // The rows share the fixture's home and server, so each pass first has to replace all that the
    // pass before it left there.
    for (const CheckCase& row : cases) {
        // The expectations below are the same lines for all rows, so a failure needs the row's
        // name to be told apart.
        SCOPED_TRACE(row.name);
        QDir(home + "/data").removeRecursively();
        server.putFile("updateinfo.json", row.serverList);
        // A row without a postcode table serves an empty JSON object, which has neither a format
        // nor a version.
        server.putFile("updatepostcode.json", row.serverPostcode.isEmpty() ? QByteArray("{}") : QJsonDocument(row.serverPostcode).toJson());
        // The file is put again even when the row has no groups, otherwise the content of an
        // earlier row would still be served.
        server.putFile("_categoryGroupInfo.json", row.serverGroups ? QJsonDocument(groups(row.serverGroups)).toJson() : QByteArray());
        // Nothing is written for a row without a local list. That is what lets "-" show afterwards
        // that the check did not create one.
        if (!row.localList.isEmpty())
            writeText(downloaded() + "/updateinfo.json", row.localList);
        if (row.localGroups)
            writeJson(downloaded() + "/_categoryGroupInfo.json", groups(row.localGroups));
        // The folder "../outside" leads out of DesignTemplate, so it is made beside it and does
        // not appear in foldersInDesignTemplate().
        for (const QString& folder : row.localFolders)
            writeText(downloaded() + "/" + folder + "/templates/_info.json", "{}");
        setApplicationVersion(row.version);
        // The language is chosen to suit the country, since QLocale may fall back to another
        // territory for a pair it has no data for.
        setCountry(row.country == QLocale::Japan ? QLocale::Japanese : QLocale::English, row.country);
        // Without this, the first request looked at below would be that of the first row.
        server.clearRequests();

        KRTemplateDownloadManager manager;
        // The results are read straight after this call without any wait, so the check has to be
        // complete when it returns.
        manager.confirmTemplateUpdate();

        QStringList due;
        for (const auto& item : manager.updateList())
            due.append(item->directory());
        EXPECT_EQ(manager.isNeedApplicationUpdate(), row.needApplicationUpdate);
        EXPECT_EQ(due, row.due);
        // Follows the due list alone. Deleting a directory or replacing the group file must not
        // set it, as the rows with nothing due show.
        EXPECT_EQ(manager.isUpdateCategory(), !row.due.isEmpty());
        EXPECT_EQ(foldersInDesignTemplate(), row.foldersAfter);
        // Deleted directories leave the local list, but due ones are not entered by the check: V1
        // and V3 stay listed as before, and an empty home still has no list.
        EXPECT_EQ(localListDirectories(), row.localListAfter);
        EXPECT_EQ(localGroupsVersion(), row.groupsAfter);
        // Whatever the server says, nothing beside DesignTemplate is touched.
        if (row.localFolders.contains("../outside")) {
            EXPECT_TRUE(QFileInfo::exists(downloaded() + "/../outside/templates/_info.json"));
        }
        // The update list is read from the update base, asked without a version.
        EXPECT_EQ(server.requestedFiles().value(0), "u:updateinfo.json");
    }
}

// The lists are chosen so that a check that did run would show: A would become due, and Z, which
// the server does not list, would be deleted.
TEST_F(KRTemplateUpdateCheck, withoutNetworkOrAServerAddressNothingIsAskedOrChanged)
{
    server.putFile("updateinfo.json", updateList(7, {entry("A", "1.0")}));
    writeText(downloaded() + "/updateinfo.json", updateList(7, {entry("Z", "1.0")}));
    writeText(downloaded() + "/Z/templates/_info.json", "{}");

    KRNetworkEnvironment::setAvailabilityCheck([] { return false; });
    KRTemplateDownloadManager offline;
    offline.confirmTemplateUpdate();
    EXPECT_TRUE(server.http().requests().isEmpty());

    KRNetworkEnvironment::setAvailabilityCheck([] { return true; });
    // The redirect service sends to the maker's home page: no content server is named.
    WNUpdatelinkSettings::setHomePageDomain(server.homePageDomain() + "/u");
    // Made after the network is up again and the home page domain has changed, so the missing
    // server address is the one reason left to do nothing.
    KRTemplateDownloadManager unnamed;
    unnamed.confirmTemplateUpdate();
    EXPECT_FALSE(unnamed.updateItemServerURL());
    EXPECT_EQ(server.requestedFiles(), QStringList());

    // Both managers are still alive here, and the two causes must end in the same state.
    for (const KRTemplateDownloadManager* manager : {&offline, &unnamed}) {
        EXPECT_FALSE(manager->isUpdateCategory());
        EXPECT_TRUE(manager->updateList().isEmpty());
    }
    EXPECT_TRUE(QFileInfo::exists(downloaded() + "/Z"));
}
