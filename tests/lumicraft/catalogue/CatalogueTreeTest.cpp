/*
 * Checks how separate records become one tree: folders merged into a catalogue, a category merged
 * with its double, subcategories and custom categories hung under their roots, and groups read
 * from their file. Merging and sorting are separate steps, so several tests look at the order once
 * after the merge and again after sortCategoriesByPriority. Records are shared pointers and are
 * updated in place, which the tests use to follow one record through a merge.
 */
#include "CatalogueTestSupport.h"

#include "KRCategoryGroupInfo.h"
#include "KRContentsLoad.h"
#include "KRLocalization.h"
#include "KRUtil.h"

namespace {

class CatalogueTreeTest : public CatalogueHome
{
protected:
    static std::shared_ptr<KRCategoryInfo> category(const QJsonObject& object, const QString& folder)
    {
        return KRCategoryInfo::initWithDictionary(object, folder);
    }
};

}  // namespace

TEST_F(CatalogueTreeTest, laterFolderOverridesInPlaceAndTheSortIsStable)
{
    KRManagePerContentsInfo catalogue;
    QJsonObject first = rootCategory("T", 5, "First");
    first.insert("note", "kept");
    first.insert("subids", QJsonArray{"S1"});
    // The catalogue starts as P, T. This call's order matters, since later folders are merged into
    // what is already there.
    catalogue.addCategories({category(rootCategory("P", 3), "/a"), category(first, "/a")});
    QJsonObject second = rootCategory("T", 2, "Second");
    second.insert("subids", QJsonArray{"S2", "S1"});
    // T is known, so it is updated where it stands; Q and R are new and go to the end. P, T plus
    // Q, T, R gives P, T, Q, R.
    catalogue.addCategories(
        {category(rootCategory("Q", 1), "/b"), category(second, "/b"), category(rootCategory("R", 3), "/b")});

    EXPECT_EQ(ids(catalogue.categories()), QStringList({"P", "T", "Q", "R"}));
    // The later folder wins for what it states: priority 2, the name and the folder "/b". It has
    // no "note", so the earlier one stays, and the subids are joined, S1 with S2,S1 giving S1,S2.
    const auto& merged = catalogue.categories().at(1);
    EXPECT_EQ(merged->priority(), 2);
    EXPECT_EQ(merged->name(), "Second");
    EXPECT_EQ(merged->note(), "kept");
    EXPECT_EQ(merged->contentsRootPath(), "/b");
    EXPECT_EQ(merged->subids(), QStringList({"S1", "S2"}));

    catalogue.sortCategoriesByPriority();
    // Q 1, T 2, then P and R (both 3) in merge order.
    EXPECT_EQ(ids(catalogue.categories()), QStringList({"Q", "T", "P", "R"}));
}

TEST_F(CatalogueTreeTest, aCategoryListedTwiceMergesObjectsByFileNameAndChildrenById)
{
    // Objects as [file name or null, paper]; a file name that recurs adds its paper.
    const auto categoryWith
        = [](std::initializer_list<std::pair<QJsonValue, const char*>> objects, std::initializer_list<const char*> children) {
              QJsonObject object = rootCategory("T", 1);
              QJsonArray entries;
              for (const auto& [fileName, paper] : objects) {
                  QJsonObject entry{{"paperSizeIds", QJsonArray{paper}}};
                  // A null stands for an object that has no "fileName" key at all.
                  if (!fileName.isNull())
                      entry.insert("fileName", fileName);
                  entries.append(entry);
              }
              object.insert("objects", entries);
              auto made = category(object, "/t");
              KRManagePerContentsInfo::Categories subcategories;
              for (const char* id : children)
                  subcategories.append(category(QJsonObject{{"id", id}, {"note", id}}, "/t"));
              made->setChildren(subcategories);
              return made;
          };
    const auto first = categoryWith({{"A", "X"}, {"B", "X"}, {QJsonValue(), "X"}}, {"C1"});
    // B gains Y. D is new, and its second entry adds Z to the first. The two objects without a
    // file name count as the same one, giving X,Y. A brings X again, which changes nothing.
    const auto second = categoryWith({{"B", "Y"}, {"D", "Y"}, {"D", "Z"}, {QJsonValue(), "Y"}, {"A", "X"}}, {"C2", "C1"});
    // A copy of the list of pointers, taken before the merge, so that the same records can be
    // recognised afterwards.
    const auto kept = first->objects();
    first->updateCategory(*second);

    QStringList merged;
    for (const auto& object : first->objects())
        merged << object->fileName().value_or("-") + ":" + object->paperSizeIds()->join(',');
    EXPECT_EQ(merged, QStringList({"A:X", "B:X,Y", "-:X,Y", "D:Y,Z"}));
    // The records already there are updated in place.
    for (qsizetype i = 0; i < kept.size(); ++i)
        EXPECT_EQ(first->objects().at(i), kept.at(i)) << i;
    // C1 is already there and keeps its place; C2 is added after it, although the second list
    // names C2 first.
    EXPECT_EQ(ids(*first->children()), QStringList({"C1", "C2"}));
}

TEST_F(CatalogueTreeTest, customCategoriesHangUnderTheirRootOnly)
{
    // Only roots come back, with the categories named in their "subids" as children. C2 stands
    // before its root in the list and is still found, so the file order of root and child doesn't
    // matter. ORPHAN is named by no root and is dropped.
    const auto roots = KRContentsLoad::includeSubCategoryInRoot({
        category(QJsonObject{{"id", "C2"}, {"priority", 2}}, "/t"),
        category(
            [] {
                QJsonObject root = rootCategory("R", 1);
                root.insert("subids", QJsonArray{"C2", "C3"});
                return root;
            }(),
            "/t"),
        category(QJsonObject{{"id", "C3"}, {"priority", 3}}, "/t"),
        category(QJsonObject{{"id", "ORPHAN"}}, "/t"),
    });
    KRManagePerContentsInfo catalogue;
    catalogue.addCategories(roots);
    ASSERT_EQ(ids(catalogue.categories()), QStringList{"R"});

    // The second argument is the id of the root it belongs to.
    auto mine = std::make_shared<KRCustomCategoryInfo>("R_Custom", "R");
    mine->setPriority(1);
    // Its root X is not in the catalogue, so it must not turn up under R.
    auto lost = std::make_shared<KRCustomCategoryInfo>("X_Custom", "X");
    catalogue.addCustomCategories({mine, lost});
    const auto& root = catalogue.categories().first();
    // The custom category is added last, both as a child and as a subid; its priority has no
    // effect until the sort.
    EXPECT_EQ(ids(*root->children()), QStringList({"C2", "C3", "R_Custom"}));
    EXPECT_EQ(root->subids(), QStringList({"C2", "C3", "R_Custom"}));
    catalogue.sortCategoriesByPriority();
    // Sorting the catalogue reaches the children too: priority 1 moves R_Custom before C2 with 2
    // and C3 with 3.
    EXPECT_EQ(ids(*root->children()), QStringList({"R_Custom", "C2", "C3"}));
    // Without names a custom category is titled from the string table.
    EXPECT_EQ(mine->name(), KRLocalizedString("customtemplate_title"));
    // A lookup that merely gave back its key would pass the check above, so the title must also
    // differ from the key.
    EXPECT_NE(mine->name(), "customtemplate_title");
}

TEST_F(CatalogueTreeTest, groupFileKeepsValidGroupsInFileOrder)
{
    const auto names = [](std::initializer_list<std::pair<const char*, const char*>> entries) {
        QJsonArray array;
        for (const auto& [lang, name] : entries)
            array.append(QJsonObject{{"lang", lang}, {"name", name}});
        return array;
    };
    const auto group = [](const char* key, const QJsonArray& groupNames, int priority) {
        return QJsonObject{{"key", key},
                           {"names", groupNames},
                           {"countries", QJsonArray()},
                           {"priority", priority},
                           {"categories", QJsonArray()}};
    };
    QJsonObject noCountries = group("noCountries", names({{"EN", "N"}}), 1);
    noCountries.remove("countries");
    QJsonObject badKey = group("badKey", names({{"EN", "K"}}), 1);
    badKey.insert("key", 4);
    // Five groups, of which two are valid. One with no names, one without "countries" and one
    // whose key is a number are dropped, and the others are still read.
    const QJsonArray groups{group("second", names({{"EN", "Two"}, {"JA", "Ni"}}), 2), group("noNames", QJsonArray(), 1),
                            noCountries, badKey, group("first", names({{"en", "One"}}), 1)};
    const QString path = home + "/_categoryGroupInfo.json";
    // The format version is only stored: 99 does not make the file fail.
    writeJson(path, {{"formatVersion", 99}, {"version", 4}, {"categoryGroups", groups}});
    const auto record = KRCategoryGroupInfo::initWithJsonPath(path);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->formatVersion(), 99);
    EXPECT_EQ(record->version(), 4);
    ASSERT_EQ(record->categoryGroups().size(), 2);
    // "second" has priority 2 and "first" has 1, so reading keeps the order of the file and does
    // not sort.
    EXPECT_EQ(record->categoryGroups().at(0)->key(), "second");
    EXPECT_EQ(record->categoryGroups().at(1)->key(), "first");
    // The name depends on the language the process runs in, so both outcomes are allowed for.
    // "first" has only a lower-case "en" entry, which serves as the fallback in either case.
    EXPECT_EQ(record->categoryGroups().at(0)->displayGroupName(), KRUtil::localizationCode() == "JA" ? "Ni" : "Two");
    EXPECT_EQ(record->categoryGroups().at(1)->displayGroupName(), "One");
    // Writing a group back gives the same JSON it was read from, with its names in both languages.
    EXPECT_EQ(record->dictionaryRepresentation().value("categoryGroups").toArray().at(0).toObject(), groups.at(0).toObject());

    // Each of the three keys is required. One is removed at a time from a file that is otherwise
    // good, so a null result can only come from that key.
    for (const char* missing : {"formatVersion", "version", "categoryGroups"}) {
        QJsonObject file{{"formatVersion", 1}, {"version", 1}, {"categoryGroups", groups}};
        file.remove(missing);
        writeJson(path, file);
        EXPECT_EQ(KRCategoryGroupInfo::initWithJsonPath(path), nullptr) << missing;
    }
    // A file that does not exist gives null, just like one that is incomplete.
    EXPECT_EQ(KRCategoryGroupInfo::initWithJsonPath(home + "/none.json"), nullptr);
}
