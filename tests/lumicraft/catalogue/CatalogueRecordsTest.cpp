/*
 * Checks the single records of the catalogue: how a category, group or object is parsed from JSON,
 * what it does with missing or mistyped values, and how it derives its name, pictures and file
 * paths. Most tests build a small JSON object, turn it into a record through categoryOf or
 * parseInfoDictionary and compare the fields. Those that need files write them below the test's
 * own home first. The last two tests go further, to browser items delivered through the event loop
 * and to one record read by several threads at once.
 */
#include "CatalogueTestSupport.h"

#include "KRContentsCategoryInfo.h"

namespace {

class CatalogueRecordsTest : public CatalogueHome
{
};

// Gives null when the record is refused. The default folder need not exist, since the tests that
// rely on it compare parsed values only; tests that look at pictures pass a folder they have
// filled.
std::shared_ptr<KRCategoryInfo> categoryOf(const QJsonObject& object, const QString& folder = "/content/templates")
{
    return KRCategoryInfo::initWithDictionary(object, folder);
}

}  // namespace

TEST_F(CatalogueRecordsTest, folderVersionDecidesWhetherItReads)
{
    const QString folder = home + "/templates";
    // Version 2 is refused although its category is valid.
    writeJson(folder + "/_info.json", {{"version", 2}, {"categories", QJsonArray{rootCategory("A", 1)}}});
    EXPECT_EQ(KRContentsCategoryInfo::initWithRootPath(folder), nullptr);
    // Version 3 without a "categories" key is still a good record, only an empty one. Null
    // therefore means unreadable, not empty.
    writeJson(folder + "/_info.json", {{"version", 3}});
    const auto record = KRContentsCategoryInfo::initWithRootPath(folder);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->categories().isEmpty());
    // JSON cut off in the middle gives null, not the part that could be read.
    writeText(folder + "/_info.json", "{\"version\": 3, \"categories\": [");
    EXPECT_EQ(KRContentsCategoryInfo::initWithRootPath(folder), nullptr);
}

TEST_F(CatalogueRecordsTest, countriesFilterByLocaleWithoutRegardToCase)
{
    struct Case
    {
        const char* name;
        // No value leaves the "countries" key out of the category, which is a different case from
        // an empty array.
        std::optional<QJsonArray> countries;
        QLocale locale;
        bool kept;
    };
    // A list with entries keeps the record only if the locale's country is among them, compared
    // without case. The C locale has no country, so it fails a "JP" list; an empty or absent list
    // sets no limit, so even the C locale passes.
    const Case cases[] = {
        {"JP in Japan", QJsonArray{"JP"}, QLocale(QLocale::Japanese, QLocale::Japan), true},
        {"jp in Japan", QJsonArray{"jp"}, QLocale(QLocale::Japanese, QLocale::Japan), true},
        {"JP elsewhere", QJsonArray{"JP"}, QLocale(QLocale::English, QLocale::UnitedStates), false},
        {"JP without a country", QJsonArray{"JP"}, QLocale::c(), false},
        {"empty list", QJsonArray(), QLocale(QLocale::German, QLocale::Germany), true},
        {"no list", std::nullopt, QLocale::c(), true},
    };
    for (const Case& c : cases) {
        // The filter runs while the record is being made, so the locale must be set before
        // categoryOf and initWithGroupInfo. It is a setting of the whole process, which TearDown
        // puts back to C.
        QLocale::setDefault(c.locale);
        QJsonObject object = rootCategory("A", 1);
        if (c.countries)
            object.insert("countries", *c.countries);
        EXPECT_EQ(categoryOf(object) != nullptr, c.kept) << c.name;
        // A group must have the "countries" key, unlike a category, so the case without a list
        // gives the group an empty one.
        QJsonObject group{{"key", "g"},
                          {"names", QJsonArray{QJsonObject{{"lang", "EN"}, {"name", "G"}}}},
                          {"countries", c.countries.value_or(QJsonArray())},
                          {"priority", 1},
                          {"categories", QJsonArray()}};
        EXPECT_EQ(KRGroupInfo::initWithGroupInfo(group) != nullptr, c.kept || !c.countries) << c.name;
    }
}

TEST_F(CatalogueRecordsTest, displayNameFollowsTheLanguageWithEnglishAsFallback)
{
    struct Case
    {
        const char* name;
        QJsonArray names;
        // No value means that the name is absent, not that it is an empty string.
        std::optional<QString> shown;
    };
    const auto entry = [](const char* lang, const char* name) { return QJsonObject{{"lang", lang}, {"name", name}}; };
    // The record is asked for "JA". An entry in that language wins wherever it stands, then the
    // last English one: "One" followed by "Two" shows "Two". Language codes match without case, as
    // "ja" and "en" show, and entries that are empty or not objects are passed over.
    const Case cases[] = {
        {"language and English", {entry("EN", "Photos"), entry("ja", "Shashin")}, "Shashin"},
        {"English only", {entry("en", "Photos")}, "Photos"},
        {"last English wins", {entry("EN", "One"), entry("EN", "Two")}, "Two"},
        {"neither", {entry("FR", "Photos")}, std::nullopt},
        {"empty entry skipped", {QJsonObject(), QJsonValue(5), entry("EN", "Photos")}, "Photos"},
    };
    for (const Case& c : cases) {
        QJsonObject object = rootCategory("A", 1);
        object.insert("names", c.names);
        auto category = categoryOf(object);
        ASSERT_NE(category, nullptr) << c.name;
        // Set on the record before its name is read, so the result does not hang on the en_US
        // locale that SetUp chose.
        category->setLanguageCode("JA");
        EXPECT_EQ(category->name(), c.shown) << c.name;
    }
}

TEST_F(CatalogueRecordsTest, unknownFunctionReadsAsLayoutAndWritesBackAsLA)
{
    using enum KRTemplateFunction;
    // Known codes map to their function. An unknown code, a null and a number all read as layout
    // instead of making the category fail.
    const std::pair<QJsonValue, KRTemplateFunction> cases[]
        = {{"IP", idPhoto}, {"DL", discLabel}, {"XX", layout}, {QJsonValue(), layout}, {7, layout}};
    for (const auto& [code, function] : cases) {
        QJsonObject object = rootCategory("A", 1);
        object.insert("function", code);
        const auto category = categoryOf(object);
        ASSERT_NE(category, nullptr);
        EXPECT_EQ(category->function(), function);
        // Only the function is kept, not the code it was read from, so "XX" and 7 both come back
        // as "LA", while "IP" and "DL" survive the round trip.
        EXPECT_EQ(category->dictionaryRepresentation().value("function").toString(),
                  function == layout ? "LA" : code.toString());
    }
}

TEST_F(CatalogueRecordsTest, laterObjectAddsPapersAndTakesItsFileLocations)
{
    KRContentsObjectInfo earlier;
    earlier.parseInfoDictionary({{"fileName", "D.lcpx"}, {"thumbnail", "old.png"}, {"paperSizeIds", QJsonArray{"A", "B"}}});
    earlier.setRootPath("/first/templates/T");
    KRContentsObjectInfo later;
    later.parseInfoDictionary(
        {{"fileName", "D.lcpx"}, {"thumbnail", "new.png"}, {"paperSizeIds", QJsonArray{"B", "C"}}, {"newContents", true}});
    later.setRootPath("/second/templates/T");
    // The papers are joined without repeats, A,B and B,C giving A,B,C with the earlier order
    // first. The folder and the thumbnail name are replaced together, because a picture's path is
    // built from both and new.png has to be sought in the second folder.
    earlier.updateObject(later);
    EXPECT_EQ(earlier.paperSizeIds(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(earlier.rootPath(), "/second/templates/T");
    EXPECT_EQ(earlier.thumbnail(), "new.png");
    EXPECT_TRUE(earlier.isNewContents());
}

TEST_F(CatalogueRecordsTest, pathsFindTheCategoryFolderWhereverTheIdRecurs)
{
    struct Case
    {
        const char* rootPath;
        const char* groupDirectory;
        const char* templateRoot;
    };
    // The last folder named "templates", in any case, is the one that counts:
    // "/d/templates/x/templates/LA_X" gives "templates/LA_X", and with the folder above it
    // "x/templates/LA_X". A path with no such folder, or with nothing above it, gives empty
    // strings for both.
    const Case cases[] = {
        {"/d/DesignTemplate/spring/templates/LA_X", "spring/templates/LA_X", "templates/LA_X"},
        {"/d/LA_X/dir/Templates/LA_X", "dir/Templates/LA_X", "Templates/LA_X"},
        {"/d/templates/x/templates/LA_X", "x/templates/LA_X", "templates/LA_X"},
        {"/d/stamps/ST", "", ""},
        {"templates/LA_X", "", ""},
    };
    for (const Case& c : cases) {
        KRContentsObjectInfo object;
        object.setRootPath(QString(c.rootPath));
        EXPECT_EQ(object.contentsGroupDirectoryPath(), c.groupDirectory) << c.rootPath;
        EXPECT_EQ(object.templateRootPath(), c.templateRoot) << c.rootPath;
    }

    // The category id also names a folder above the type folder.
    const QString typeFolder = home + "/LA_X/templates";
    // Thumbnails lie in "infofiles/<category id>" beside the category folder, designs in the
    // category folder. The path must be split at the last LA_X; splitting at the first would look
    // for "infofiles" directly below home.
    const QString thumbnail = typeFolder + "/infofiles/LA_X/t.png";
    writeText(thumbnail, "png");
    KRContentsObjectInfo object;
    object.setRootPath(typeFolder + "/LA_X");
    object.setThumbnail("t.png");
    object.setFileName("d.lcpx");
    EXPECT_EQ(object.thumbnailPath(), thumbnail);
    EXPECT_EQ(object.objectPath(), typeFolder + "/LA_X/d.lcpx");
    // The design file was never written. objectPath still gives the place where it would be, so a
    // path that isn't empty does not show that the file exists.
    EXPECT_FALSE(object.isDownloaded());
    // A name has to be one plain file name. With a separator, "..", or nothing at all, the path
    // comes back empty rather than leading to another folder.
    for (const char* refused : {"../t.png", "a/b.png", "..", ""}) {
        object.setThumbnail(QString(refused));
        object.setFileName(QString(refused));
        EXPECT_TRUE(object.thumbnailPath().isEmpty()) << refused;
        EXPECT_TRUE(object.objectPath().isEmpty()) << refused;
    }
}

TEST_F(CatalogueRecordsTest, hostileInfoFileIsReadWithoutHarm)
{
    // The first five entries are dropped one by one without failing the file: an id that is a
    // number, ids with a slash, the id "..", and an entry that is no object.
    QJsonArray categories;
    categories.append(QJsonObject{{"id", 5}, {"root", true}});
    categories.append(QJsonObject{{"id", "../../etc"}, {"root", true}});
    categories.append(QJsonObject{{"id", "a/b"}, {"root", true}});
    categories.append(QJsonObject{{"id", ".."}, {"root", true}});
    categories.append("not an object");
    // The id is good and nearly everything else has the wrong type. The category is kept, and each
    // mistyped field reads as absent or empty; the string "yes" still counts as root, and of the
    // subids only the string "S" remains.
    categories.append(QJsonObject{{"id", "OK"},
                                  {"root", "yes"},
                                  {"names", "x"},
                                  {"objects", QJsonObject{{"a", 1}}},
                                  {"countries", 3},
                                  {"subids", QJsonArray{1, "S"}},
                                  {"priority", QJsonArray()},
                                  {"thumbnail", QJsonArray()},
                                  {"function", QJsonObject()}});
    // The falling priorities show that reading does not sort: C9999 has the lowest number, yet
    // "OK" must still come first and the C entries after it.
    for (int i = 0; i < 10000; ++i)
        categories.append(QJsonObject{{"id", QString("C%1").arg(i)},
                                      {"priority", -i},
                                      {"objects", QJsonArray{QJsonObject{{"fileName", 1}, {"paperSizeIds", "A4"}}}}});
    const QString folder = home + "/templates";
    writeTypeFolder(folder, categories);
    const auto record = KRContentsCategoryInfo::initWithRootPath(folder);
    ASSERT_NE(record, nullptr);
    // 10000 numbered categories and "OK". Fatal, because first() and last() below need a list that
    // isn't empty.
    ASSERT_EQ(record->categories().size(), 10001);
    const auto& kept = record->categories().first();
    EXPECT_EQ(kept->categoryId(), "OK");
    EXPECT_TRUE(kept->isRoot());
    EXPECT_TRUE(kept->names().isEmpty());
    EXPECT_TRUE(kept->objects().isEmpty());
    EXPECT_EQ(kept->subids(), QStringList{"S"});
    EXPECT_EQ(kept->thumbnail(), std::nullopt);
    EXPECT_EQ(kept->countries(), std::nullopt);
    EXPECT_FALSE(kept->name().has_value());
    const auto& many = record->categories().last();
    // An object whose fields are all mistyped is kept with no file name and no papers, so callers
    // must expect both to be absent.
    ASSERT_EQ(many->objects().size(), 1);
    EXPECT_EQ(many->objects().first()->fileName(), std::nullopt);
    EXPECT_EQ(many->objects().first()->paperSizeIds(), std::nullopt);
    EXPECT_TRUE(many->objects().first()->objectPath().isEmpty());
    EXPECT_FALSE(many->icon().isNull());  // the question mark
}

TEST_F(CatalogueRecordsTest, browserItemsShowChildrenThenObjectsWithPictures)
{
    const QString folder = home + "/templates";
    // Four objects cover the combinations: "one" has only a thumbnail, "two" only its design file,
    // "three" both and "gone" neither.
    writeText(folder + "/infofiles/R/one.png", "x");
    writeText(folder + "/R/two.lcpx", "x");
    writeText(folder + "/infofiles/R/three.png", "x");
    writeText(folder + "/R/three.lcpx", "x");
    QJsonObject root = rootCategory("R", 1);
    root.insert("objects",
                QJsonArray{QJsonObject{{"fileName", "one.lcpx"}, {"thumbnail", "one.png"}},
                           QJsonObject{{"fileName", "two.lcpx"}, {"thumbnail", "missing.png"}},
                           QJsonObject{{"fileName", "gone.lcpx"}, {"thumbnail", "gone.png"}},
                           QJsonObject{{"fileName", "three.lcpx"}, {"thumbnail", "three.png"}}});
    auto category = categoryOf(root, folder);
    auto childA
        = categoryOf(QJsonObject{{"id", "A"}, {"names", QJsonArray{QJsonObject{{"lang", "EN"}, {"name", "Child A"}}}}}, folder);
    auto childB = categoryOf(QJsonObject{{"id", "B"}}, folder);
    category->setChildren(KRManagePerContentsInfo::Categories{childA, childB});

    // Stays without a value until the callback has run, which tells "not yet delivered" from
    // "delivered an empty list".
    std::optional<QList<KRImageBrowserItem>> delivered;
    KRManagePerContentsInfo::loadWithCategory(category, [&](const QList<KRImageBrowserItem>& items) {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        delivered = items;
    });
    QElapsedTimer timer;
    timer.start();
    // The items arrive on the main thread, so this thread has to process events or the callback
    // would never run. The 10 second limit turns a lost delivery into a failure instead of a hang.
    while (!delivered && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(delivered);
    const QList<KRImageBrowserItem>& items = *delivered;
    // Two children and three objects; "gone" has neither picture nor design and is left out.
    ASSERT_EQ(items.size(), 5);
    EXPECT_TRUE(items[0].isDirectory());
    EXPECT_EQ(items[0].itemId(), "A");
    EXPECT_EQ(items[0].imageTitle(), "Child A");
    EXPECT_EQ(items[1].itemId(), "B");
    EXPECT_EQ(items[1].imageTitle(), std::nullopt);
    // Item id, picture path below the folder, and whether it is downloaded. The thumbnail is used
    // if its file exists, else the design file, as for "two". Only the design file counts as
    // downloaded, so "one" shows a picture but is not.
    const std::tuple<QString, QString, bool> objects[] = {{"one.lcpx", "infofiles/R/one.png", false},
                                                          {"two.lcpx", "R/two.lcpx", true},
                                                          {"three.lcpx", "infofiles/R/three.png", true}};
    for (int i = 0; i < 3; ++i) {
        const auto& [id, path, downloaded] = objects[i];
        // The first two items are the children.
        const KRImageBrowserItem& item = items[i + 2];
        EXPECT_FALSE(item.isDirectory());
        EXPECT_EQ(item.itemId(), id);
        EXPECT_EQ(item.imageUID(), folder + "/" + path);
        EXPECT_EQ(item.isDownloaded(), downloaded) << id.toStdString();
    }

    KRCategoryInfo palette;
    palette.setCategoryType(KRCategoryInfo::colorPalette);
    auto swatch = std::make_shared<KRContentsObjectInfo>();
    swatch->setFileName("A1");
    // The same record twice gives two items, so a palette is not thinned out by id. The swatch has
    // no folder and no file on disk, yet its item has an image and counts as downloaded.
    palette.setObjects({swatch, swatch});
    const QList<KRImageBrowserItem> swatches = KRManagePerContentsInfo::browserItemsWithCategory(palette);
    ASSERT_EQ(swatches.size(), 2);
    for (const KRImageBrowserItem& item : swatches) {
        EXPECT_EQ(item.representationType(), KRImageBrowserItem::Kind::image);
        EXPECT_EQ(item.imageUID().size(), 7);
        EXPECT_TRUE(item.isDownloaded());
        EXPECT_EQ(item.itemId(), "A1");
        EXPECT_FALSE(item.image().isNull());
    }
}

TEST_F(CatalogueRecordsTest, namesAndPicturesAreFilledOnceFromAnyThread)
{
    const QString folder = home + "/templates";
    QImage icon(8, 8, QImage::Format_RGB32);
    icon.fill(Qt::red);
    QDir().mkpath(folder + "/infofiles/R");
    ASSERT_TRUE(icon.save(folder + "/infofiles/R/icon.png"));
    QJsonObject object = rootCategory("R", 1, "Name");
    object.insert("thumbnail", "icon.png");
    // Never written, so the sample image has to fall back to the shared noneIcon.
    object.insert("sampleImage", "missing.png");
    const auto category = KRCategoryInfo::initWithDictionary(object, folder);
    ASSERT_NE(category, nullptr);

    // What one thread saw. Copies of a QImage share their cache key while separately loaded images
    // get different ones, so equal keys show that the picture was loaded once and handed to every
    // thread.
    struct Seen
    {
        qint64 icon = 0;
        qint64 sample = 0;
        std::optional<QString> name;
    };
    // Sized before any thread exists: each thread writes only its own slot through a reference,
    // which would dangle if the list grew. No lock is needed as long as nothing reads the slots
    // before the threads have ended.
    QList<Seen> seen(8);
    QList<QThread*> threads;
    for (Seen& slot : seen) {
        threads.append(QThread::create([&category, &slot] {
            slot.icon = category->icon().cacheKey();
            slot.sample = category->sampleImageData().cacheKey();
            slot.name = category->name();
        }));
    }
    // Started in a loop of their own, after all are created, so that their first calls are
    // likelier to overlap.
    for (QThread* thread : threads)
        thread->start();
    for (QThread* thread : threads) {
        // A QThread must have finished before it is deleted, and the wait also makes the slots
        // ready to be read below.
        thread->wait();
        delete thread;
    }
    EXPECT_EQ(category->icon().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(category->sampleImageData().cacheKey(), KRCategoryInfo::noneIcon().cacheKey());
    for (const Seen& slot : seen) {
        EXPECT_EQ(slot.icon, category->icon().cacheKey());
        EXPECT_EQ(slot.sample, category->sampleImageData().cacheKey());
        EXPECT_EQ(slot.name, "Name");
    }
}
