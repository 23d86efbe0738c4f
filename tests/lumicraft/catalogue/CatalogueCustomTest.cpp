/*
 * Drives the shared contents manager through saving, deleting and pruning templates, and checks
 * the files on disk as well as the catalogue that a later load builds. The fixture sets up one
 * root category, IP_PHOTO, and custom designs are saved under it in the category IP_PHOTO_Custom,
 * with their list in _info.json in the custom folder. Several tests rewrite that list by hand
 * between calls, so they depend on the manager reading it from disk again. The manager, the
 * template service and the stored pruning date are shared by the whole process, and tests that
 * replace them put them back.
 */
#include "CatalogueTestSupport.h"

#include "KRArtwellTemplateListService.h"
#include "KRConfig.h"
#include "KRPath.h"
#include "KRTemplateInfo.h"

#include <QProcess>

#include <sys/stat.h>

#include <functional>

namespace {

class CatalogueCustomTest : public CatalogueHome
{
protected:
    void SetUp() override
    {
        CatalogueHome::SetUp();
        QJsonObject root = rootCategory("IP_PHOTO", 4);
        root.insert("function", "IP");
        writeTypeFolder(resources() + "/templates", {root});
        // The machine-wide folder may be empty, but load() reports false when it is missing.
        QDir().mkpath(machineWide());
        ASSERT_TRUE(load());
    }
    void TearDown() override
    {
        // One test swaps in a packer that always fails. The manager outlives the test, so the
        // default tool is put back here, or later saves would fail too.
        KRContentsManager::sharedManager().setArchiveTool(KRArchiveTool());
        CatalogueHome::TearDown();
    }

    static KRTemplateInfo design(const QString& fileName, const QStringList& papers)
    {
        KRTemplateInfo info;
        info.setVersion(3);
        info.setTemplateId(QString("IP_PHOTO_Custom"));
        info.setFileName(fileName);
        // The thumbnail name follows from the file name: "A.lcpx" gives "A.png".
        info.setThumbnail(QString(fileName).replace(".lcpx", ".png"));
        info.setFunction(KRTemplateFunction::idPhoto);
        KRRecordList<KRTemplatePaperSizeObject> layouts;
        for (const QString& paper : papers) {
            auto layout = std::make_shared<KRTemplatePaperSizeObject>();
            layout->setPaperSizeId(paper);
            layouts.append(layout);
        }
        info.setPaperSizeList(layouts);
        return info;
    }
    // A single flat colour lets one pixel tell which save a thumbnail came from.
    static QImage picture(Qt::GlobalColor color)
    {
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(color);
        return image;
    }
    // Gives an empty object when the list is missing or is not a JSON object, so a comparison
    // fails instead of the test crashing.
    QJsonObject customRecord() const
    {
        QFile file(custom() + "/_info.json");
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }
    static QString listing(const QString& archive)
    {
        QProcess unzip;
        // The option -Z1 prints bare entry names, one per line. After trimming, an archive with
        // one entry compares equal to that name, and an unzip that did not run gives an empty
        // string.
        unzip.start("unzip", {"-Z1", archive});
        unzip.waitForFinished(30000);
        return QString::fromUtf8(unzip.readAllStandardOutput()).trimmed();
    }
};

// A web template service that answers a fixed list and counts the requests.
class FixedTemplateList : public KRArtwellTemplateListService
{
public:
    explicit FixedTemplateList(const QByteArray& body)
        : mBody(body)
    {
    }
    bool isNetworkAvailable() override { return true; }
    std::optional<QByteArray> templateList() override
    {
        ++requests;
        return mBody;
    }
    int requests = 0;

private:
    QByteArray mBody;
};

}  // namespace

TEST_F(CatalogueCustomTest, saveRecordsTheDesignAndDeleteRemovesIt)
{
    KRContentsManager& manager = KRContentsManager::sharedManager();
    // A root that the catalogue does not know is refused. The exact record compared below also
    // shows that this attempt left no entry.
    EXPECT_FALSE(manager.saveCustomTemplate(design("A.lcpx", {"LB"}), "NO_SUCH_ROOT", picture(Qt::red)));
    ASSERT_TRUE(manager.saveCustomTemplate(design("A.lcpx", {"LB"}), "IP_PHOTO", picture(Qt::red)));
    ASSERT_TRUE(manager.saveCustomTemplate(design("B.lcpx", {"KG"}), "IP_PHOTO", picture(Qt::green)));
    // Saves A a second time, with another paper list and colour. The entry has to be replaced
    // where it stands: A stays ahead of B and now lists LB and KG.
    ASSERT_TRUE(manager.saveCustomTemplate(design("A.lcpx", {"LB", "KG"}), "IP_PHOTO", picture(Qt::blue)));

    const QJsonObject expected{{"version", 3},
                               {"categories",
                                QJsonArray{QJsonObject{{"id", "IP_PHOTO_Custom"},
                                                       {"rootID", "IP_PHOTO"},
                                                       {"function", "IP"},
                                                       {"priority", 1},
                                                       {"root", false},
                                                       {"newContents", false},
                                                       {"objects",
                                                        QJsonArray{QJsonObject{{"fileName", "A.lcpx"},
                                                                               {"thumbnail", "A.png"},
                                                                               {"paperSizeIds", QJsonArray{"LB", "KG"}},
                                                                               {"newContents", false}},
                                                                   QJsonObject{{"fileName", "B.lcpx"},
                                                                               {"thumbnail", "B.png"},
                                                                               {"paperSizeIds", QJsonArray{"KG"}},
                                                                               {"newContents", false}}}}}}}};
    // Compares the whole record, so an extra, missing or renamed key fails as well as a wrong
    // value.
    EXPECT_EQ(customRecord(), expected);
    const QString archive = custom() + "/IP_PHOTO_Custom/A.lcpx";
    // The design's archive holds its record alone; the thumbnail is stored outside it, under
    // infofiles.
    EXPECT_EQ(listing(archive), "_info.json");
    const auto reopened = KRTemplateInfo::initWithTemplatePath(archive);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->supportPaperSizeIDs(), QStringList({"LB", "KG"}));
    // Blue is the colour of the last save, so the older red thumbnail was overwritten.
    EXPECT_EQ(QImage(custom() + "/infofiles/IP_PHOTO_Custom/A.png").pixelColor(0, 0), QColor(Qt::blue));
    // The working folders used for packing must be gone once the saves are done.
    EXPECT_TRUE(QDir(KRPath::privateTemporaryRoot()).entryList({"CustomTemplate*"}, QDir::AllEntries).isEmpty());

    // The catalogue shows the custom category under its root after a load.
    ASSERT_TRUE(load());
    EXPECT_EQ(ids(*manager.categoryInfoWithID("IP_PHOTO")->children()), QStringList{"IP_PHOTO_Custom"});

    // A pack that fails keeps the file saved before.
    const QByteArray before = [&] {
        QFile file(archive);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // /bin/false exits with an error whatever its arguments are, so the packing step fails while
    // unpacking still has a real program.
    manager.setArchiveTool(KRArchiveTool("/usr/bin/unzip", "/bin/false"));
    EXPECT_FALSE(manager.saveCustomTemplate(design("A.lcpx", {"LB"}), "IP_PHOTO", picture(Qt::red)));
    QFile kept(archive);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before);

    // The failing packer is still installed here, so this also shows that deleting does not depend
    // on packing.
    EXPECT_TRUE(manager.deleteCustomTemplate("A.lcpx", "IP_PHOTO_Custom"));
    EXPECT_FALSE(QFileInfo::exists(archive));
    EXPECT_FALSE(QFileInfo::exists(custom() + "/infofiles/IP_PHOTO_Custom/A.png"));
    EXPECT_EQ(customRecord()["categories"].toArray().at(0)["objects"].toArray().size(), 1);
    EXPECT_TRUE(manager.deleteCustomTemplate("B.lcpx", "IP_PHOTO_Custom"));
    // Deleting the last design takes the category itself out of the record, not just its entry.
    EXPECT_TRUE(customRecord()["categories"].toArray().isEmpty());
    // Names that climb out of the folder with ".." are refused.
    EXPECT_FALSE(manager.deleteCustomTemplate("../x.lcpx", "../IP_PHOTO_Custom"));
}

// A list naming one file twice in a category (a hand edit, an older version): deleting it takes every
// entry of the name off, so none is left pointing at the removed file; the other design stays.
TEST_F(CatalogueCustomTest, deletingATemplateListedTwiceTakesEveryEntryOfItOff)
{
    KRContentsManager& manager = KRContentsManager::sharedManager();
    ASSERT_TRUE(manager.saveCustomTemplate(design("A.lcpx", {"LB"}), "IP_PHOTO", picture(Qt::red)));
    ASSERT_TRUE(manager.saveCustomTemplate(design("B.lcpx", {"KG"}), "IP_PHOTO", picture(Qt::green)));
    QJsonObject record = customRecord();
    QJsonArray categories = record["categories"].toArray();
    QJsonObject category = categories.at(0).toObject();
    QJsonArray objects = category["objects"].toArray();
    objects.append(objects.at(0));
    // Qt's JSON values are copies, so the changed array has to be put back level by level: into
    // the category, the category list and then the record.
    category["objects"] = objects;
    categories[0] = category;
    record["categories"] = categories;
    QFile list(custom() + "/_info.json");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    list.write(QJsonDocument(record).toJson());
    // Closing flushes the text to disk before the manager reads the list again.
    list.close();

    EXPECT_TRUE(manager.deleteCustomTemplate("A.lcpx", "IP_PHOTO_Custom"));
    EXPECT_FALSE(QFileInfo::exists(custom() + "/IP_PHOTO_Custom/A.lcpx"));
    const QJsonArray left = customRecord()["categories"].toArray().at(0)["objects"].toArray();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.at(0)["fileName"].toString(), "B.lcpx");
    ASSERT_TRUE(load());
    const auto root = manager.categoryInfoWithID("IP_PHOTO");
    ASSERT_NE(root, nullptr);
    // The lookup on the root also reaches the designs of its child categories: B is held by
    // IP_PHOTO_Custom and is still found through IP_PHOTO.
    EXPECT_EQ(root->objectWithFileName("A.lcpx"), nullptr);
    EXPECT_NE(root->objectWithFileName("B.lcpx"), nullptr);
}

TEST_F(CatalogueCustomTest, pruningRunsEveryThirtyDaysAndTrustsOnlyNamedEntries)
{
    // In each case, daysAgo is the age of the stored date, with no value meaning that none is
    // stored. The fields requests, left and dateStored are the expected results: how often the
    // service is asked, which folders remain, and whether a new date is written.
    struct Case
    {
        const char* name;
        std::optional<int> daysAgo;
        QByteArray list;
        int requests;
        QStringList left;
        bool dateStored;
    };
    // A list counts only when it names at least one saved template by a non-empty string
    // templateID. Otherwise nothing is removed and the old date stays, so a broken answer does not
    // use up the next thirty days. At 29 days the service is not asked at all; at 30 days "gone"
    // is removed because the list names only "keep".
    const Case cases[] = {
        {"29 days", 29, R"({"templates": [{"templateID": "keep"}]})", 0, {"gone", "keep"}, false},
        {"30 days", 30, R"({"templates": [{"templateID": "keep"}]})", 1, {"keep"}, true},
        {"never pruned",
         std::nullopt,
         R"({"templates": [{"templateID": "keep"}, {"templateID": "gone"}]})",
         1,
         {"gone", "keep"},
         true},
        {"empty list", 31, R"({"templates": []})", 1, {"gone", "keep"}, false},
        {"names no saved template", 31, R"({"templates": [{"templateID": "other"}]})", 1, {"gone", "keep"}, false},
        {"entries without ids",
         31,
         R"({"templates": [{"id": "keep"}, {"templateID": ""}, {"templateID": 4}]})",
         1,
         {"gone", "keep"},
         false},
        {"not JSON", 31, "<html>", 1, {"gone", "keep"}, false},
    };
    const QString saved = KRPath::artwellTemplatesPath();
    for (const Case& c : cases) {
        // Made again for each case, because an earlier one may have removed "gone".
        for (const char* folder : {"gone", "keep"})
            QDir().mkpath(saved + "/" + folder);
        // The extra minute puts the age just past the full number of days, so the 30-day case does
        // not hang on the time between storing the date and checking it. With no age the value is
        // computed but not stored.
        const QDateTime stored = QDateTime::currentDateTime().addDays(-c.daysAgo.value_or(0)).addSecs(-60);
        // An invalid QVariant stands for no stored date, as on a first run.
        KRConfig::setUserDefaultWithObject(c.daysAgo ? QVariant(stored) : QVariant(), "ArtwellCntentsRemovedDate");
        auto service = std::make_shared<FixedTemplateList>(c.list);
        KRArtwellTemplateListService::install(service);
        KRContentsManager::confirmArtwellTemplatePublishing();
        EXPECT_EQ(service->requests, c.requests) << c.name;
        // entryList() sorts by name by default, so the expected lists are written in alphabetical
        // order.
        EXPECT_EQ(QDir(saved).entryList(QDir::Dirs | QDir::NoDotAndDotDot), c.left) << c.name;
        const auto date = KRConfig::artwellCntentsRemovedDate();
        // A date less than a minute old must have been written by this call, since the one stored
        // above is at least 29 days old. The && is evaluated before the comparison with
        // dateStored.
        EXPECT_EQ(date.has_value() && date->secsTo(QDateTime::currentDateTime()) < 60, c.dateStored) << c.name;
    }
    KRArtwellTemplateListService::install(nullptr);
    // With no date stored a check would be due, so it is the missing service alone that must keep
    // both folders in place.
    KRConfig::setUserDefaultWithObject(QVariant(), "ArtwellCntentsRemovedDate");
    KRContentsManager::confirmArtwellTemplatePublishing();
    EXPECT_EQ(QDir(saved).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"gone", "keep"}));
}

// Each case saves A and B, spoils the list in one way and expects the manager to leave everything
// as it found it. Putting the saved bytes back must then bring both designs into the catalogue
// again.
TEST_F(CatalogueCustomTest, anUnreadableListIsNamedRefusesSaveAndDeleteAndKeepsEveryEarlierTemplate)
{
    struct Case
    {
        const char* name;
        // Receives the list's path and the bytes the manager wrote, and leaves the spoiled entry
        // at that path.
        std::function<void(const QString& path, const QByteArray& saved)> craft;
    };
    // The file object closes at the end of the call, so the bytes are on disk before the manager
    // looks.
    const auto writeFile = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    // The first case trims before it chops: the JSON text ends in a newline, and removing only
    // that would leave a valid list. Without the closing brace it no longer parses.
    const Case cases[] = {
        {"one byte missing",
         [&](const QString& path, const QByteArray& saved) { writeFile(path, saved.trimmed().chopped(1)); }},
        {"version 4",
         [&](const QString& path, const QByteArray& saved) {
             // The replacement matches the exact spacing of the saved text. If the writer's format
             // changes, nothing is replaced and the case fails because the save is accepted.
             writeFile(path, QByteArray(saved).replace("\"version\": 3", "\"version\": 4"));
         }},
        {"a FIFO",
         [](const QString& path, const QByteArray&) {
             // mkfifo() fails when the path already exists, so the saved list has to go first.
             QFile::remove(path);
             // Opening a FIFO for reading normally blocks until a writer appears, and there is
             // none here. A manager that opened the path without looking at its type would hang
             // the test.
             ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         }},
        {"a folder",
         [&](const QString& path, const QByteArray&) {
             QFile::remove(path);
             ASSERT_TRUE(QDir().mkpath(path));
             // A file inside the folder shows later that the folder was neither emptied nor
             // replaced.
             writeFile(path + "/keep.txt", "the user's own");
         }},
    };
    KRContentsManager& manager = KRContentsManager::sharedManager();
    for (const Case& c : cases) {
        // Each case starts from an empty custom folder, so nothing carries over from the one
        // before.
        QDir(custom()).removeRecursively();
        ASSERT_TRUE(manager.saveCustomTemplate(design("A.lcpx", {"LB"}), "IP_PHOTO", picture(Qt::red))) << c.name;
        ASSERT_TRUE(manager.saveCustomTemplate(design("B.lcpx", {"KG"}), "IP_PHOTO", picture(Qt::green))) << c.name;
        const QString path = custom() + "/_info.json";
        QFile savedFile(path);
        ASSERT_TRUE(savedFile.open(QIODevice::ReadOnly));
        const QByteArray saved = savedFile.readAll();
        savedFile.close();
        c.craft(path, saved);
        const QFileInfo before(path);
        // Only a regular file is read back. Opening the FIFO here would block the test itself, and
        // the folder has no bytes to compare.
        const QByteArray crafted = before.isFile() && !before.isSymLink() ? [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }() : QByteArray();

        WNError error;
        EXPECT_FALSE(manager.saveCustomTemplate(design("C.lcpx", {"LB"}), "IP_PHOTO", picture(Qt::blue), &error)) << c.name;
        EXPECT_TRUE(error.message.contains("cannot be read")) << c.name << " " << error.message.toStdString();
        // A load names the list; a delete is refused as the save is.
        ASSERT_TRUE(load()) << c.name;
        // The load above still succeeds; the unreadable list is reported here by its path instead.
        EXPECT_TRUE(manager.unreadCustomTemplateList().contains(path)) << c.name;
        // Cleared so that the message left by the refused save cannot satisfy the check on the
        // delete.
        error = {};
        EXPECT_FALSE(manager.deleteCustomTemplate("A.lcpx", "IP_PHOTO_Custom", &error)) << c.name;
        EXPECT_TRUE(error.message.contains(path)) << c.name << " " << error.message.toStdString();
        for (const char* file : {"/IP_PHOTO_Custom/A.lcpx", "/IP_PHOTO_Custom/B.lcpx", "/infofiles/IP_PHOTO_Custom/A.png",
                                 "/infofiles/IP_PHOTO_Custom/B.png"})
            EXPECT_TRUE(QFileInfo::exists(custom() + file)) << c.name << file;
        // The refusal has to come before the design is written, or be undone, so that no archive
        // is left without a list entry.
        EXPECT_FALSE(QFileInfo::exists(custom() + "/IP_PHOTO_Custom/C.lcpx")) << c.name;
        // A new object is needed because QFileInfo caches what it has read about a path.
        const QFileInfo after(path);
        EXPECT_EQ(after.isDir(), before.isDir()) << c.name;
        if (before.isDir()) {
            EXPECT_TRUE(QFileInfo::exists(path + "/keep.txt")) << c.name;
        }
        if (before.isFile()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
            EXPECT_EQ(file.readAll(), crafted) << c.name;
        }
        // This is the FIFO case: it must not have been replaced by a regular file.
        if (!before.isFile() && !before.isDir()) {
            EXPECT_FALSE(after.isFile()) << c.name;
        }

        // Put right, the list names every earlier template again.
        QDir(path).removeRecursively();
        // The line above clears the folder case and this one the file and the FIFO. A FIFO left in
        // place would block the write that follows, since nothing reads from it.
        QFile::remove(path);
        writeFile(path, saved);
        ASSERT_TRUE(load()) << c.name;
        EXPECT_TRUE(manager.unreadCustomTemplateList().isEmpty()) << c.name;
        const auto root = manager.categoryInfoWithID("IP_PHOTO");
        ASSERT_NE(root, nullptr) << c.name;
        EXPECT_NE(root->objectWithFileName("A.lcpx"), nullptr) << c.name;
        EXPECT_NE(root->objectWithFileName("B.lcpx"), nullptr) << c.name;
    }
}

// A save rewrites the whole list, so entries the load passed over would be lost unless they are
// carried along unchanged.
TEST_F(CatalogueCustomTest, categoriesThatDidNotReadAreWrittenBackAsTheyStood)
{
    const QJsonObject otherCountry{{"id", "LA_Custom"},
                                   {"rootID", "LA"},
                                   {"countries", QJsonArray{"ZZ"}},
                                   {"objects", QJsonArray{QJsonObject{{"fileName", "Z.lcpx"}}}}};
    const QJsonObject unsafeId{{"id", "../outside"}, {"objects", QJsonArray()}};
    // The list is written before any save in this test, so the folder is made here first.
    QDir().mkpath(custom());
    QFile file(custom() + "/_info.json");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{"version", 3}, {"categories", QJsonArray{otherCountry, unsafeId}}}).toJson());
    file.close();

    ASSERT_TRUE(KRContentsManager::sharedManager().saveCustomTemplate(design("A.lcpx", {"LB"}), "IP_PHOTO", picture(Qt::red)));
    const QJsonArray categories = customRecord()["categories"].toArray();
    // The new category comes first, followed by the two unread ones in their old order. They are
    // compared as whole objects, so a dropped key such as countries, or an added default, would
    // fail.
    ASSERT_EQ(categories.size(), 3);
    EXPECT_EQ(categories.at(0)["id"], "IP_PHOTO_Custom");
    EXPECT_EQ(categories.at(1), otherCountry);
    EXPECT_EQ(categories.at(2), unsafeId);
}
