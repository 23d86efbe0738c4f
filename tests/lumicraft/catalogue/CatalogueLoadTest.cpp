/*
 * Writes small catalogue trees to disk, loads them through the shared contents manager and checks
 * the merged result. The sources describe the same category T with different names, priorities and
 * papers, so an expected value shows which source it came from. The trees have to be written
 * before load(), and the lookups that follow answer from what the last load built.
 */
#include "CatalogueTestSupport.h"

namespace {

class CatalogueLoadTest : public CatalogueHome
{
protected:
    // Resources, machine-wide folder, two downloaded folders and the custom folder, each bringing
    // category T under another name and priority.
    void writeFourSources(bool withMachineWide)
    {
        writeTypeFolder(resources() + "/templates", {rootCategory("T", 3, "Resources"), rootCategory("R", 2)});
        if (withMachineWide) {
            QJsonObject sub{{"id", "T_SUB"}, {"priority", 1}};
            // This version of T is the only one that names a subcategory, so T_SUB in a result
            // proves that the machine-wide folder was merged.
            QJsonObject t = rootCategory("T", 4, "Machine");
            t.insert("subids", QJsonArray{"T_SUB"});
            t.insert("objects", QJsonArray{QJsonObject{{"fileName", "T1.lcpx"}, {"paperSizeIds", QJsonArray{"A4"}}}});
            writeTypeFolder(machineWide() + "/templates", {t, sub});
            writeJson(machineWide() + "/templates/_categoryGroupInfo.json",
                      {{"formatVersion", 1}, {"version", 1}, {"categoryGroups", QJsonArray()}});
        }
        QJsonObject downloadedT = rootCategory("T", 1, "Downloaded");
        // The same file name as in the machine-wide folder, with another paper, so that merging
        // one design from two sources can be seen.
        downloadedT.insert("objects", QJsonArray{QJsonObject{{"fileName", "T1.lcpx"}, {"paperSizeIds", QJsonArray{"LT"}}}});
        writeTypeFolder(downloaded() + "/spring/templates", {downloadedT});
        // This download has stamps but no templates folder, so a download need not bring every
        // type.
        writeTypeFolder(downloaded() + "/stampsOnly/stamps", {rootCategory("S", 1)});
        // A plain file among the download folders, which the load has to pass over.
        writeText(downloaded() + "/updateinfo.json", "{}");
        // T_Custom has a root to hang under. Z_Custom names the root Z, which no source provides,
        // so it must not turn up among the categories.
        writeJson(custom() + "/_info.json",
                  {{"version", 3},
                   {"categories",
                    QJsonArray{QJsonObject{{"id", "T_Custom"},
                                           {"rootID", "T"},
                                           {"priority", 1},
                                           {"objects", QJsonArray{QJsonObject{{"fileName", "c.lcpx"}}}}},
                               QJsonObject{{"id", "Z_Custom"}, {"rootID", "Z"}}}}});
    }
};

}  // namespace

TEST_F(CatalogueLoadTest, fourSourcesMergeWithTheLaterFolderWinning)
{
    writeFourSources(true);
    ASSERT_TRUE(load());
    KRContentsManager& manager = KRContentsManager::sharedManager();
    // Roots are ordered by rising priority after the merge. T ends with the downloaded 1 and comes
    // before R with 2; with the 3 from the resources it would come second.
    EXPECT_EQ(ids(manager.templateContentsInfo()->categories()), QStringList({"T", "R"}));
    const auto t = manager.categoryInfoWithID("T");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->priority(), 1);
    EXPECT_EQ(t->name(), "Downloaded");
    // The downloaded T lists no subcategories, yet T_SUB stays: children are gathered over the
    // sources, while name and priority are replaced.
    EXPECT_EQ(ids(*t->children()), QStringList({"T_SUB", "T_Custom"}));
    // The papers of both T1.lcpx entries are joined in source order, while the path below is that
    // of the later folder.
    EXPECT_EQ(t->objects().first()->paperSizeIds(), QStringList({"A4", "LT"}));
    EXPECT_EQ(t->objects().first()->rootPath(), downloaded() + "/spring/templates/T");
    EXPECT_EQ(t->children()->last()->objects().first()->contentsType(), KRContentsObjectInfo::custom);
    EXPECT_EQ(ids(manager.stampContentsInfo()->categories()), QStringList{"S"});
    EXPECT_TRUE(manager.backgroundContentsInfo()->categories().isEmpty());
    ASSERT_NE(manager.categoryGroupInfo(), nullptr);

    // Lookups over the roots only.
    EXPECT_EQ(manager.categoryInfoWithID("T_SUB"), nullptr);
    EXPECT_EQ(manager.fixedContentsWithCategoryID("T")->fileName(), "T1.lcpx");
    // R exists but has no designs, so there is nothing to return.
    EXPECT_EQ(manager.fixedContentsWithCategoryID("R"), nullptr);
    // The template is looked up by its file name without the extension. "c" sits in the child
    // T_Custom, and the answer is the root above it.
    EXPECT_EQ(manager.belongRootCategoryInfoToWhichTemplateID("c"), t);
    EXPECT_EQ(manager.belongRootCategoryInfoToWhichTemplateID("none"), nullptr);
    EXPECT_EQ(manager.templateObjectWithName("T1.lcpx"), t->objects().first());
    // The lookup by file name does not go down into the custom child, unlike the one by template
    // ID above.
    EXPECT_EQ(manager.templateObjectWithName("c.lcpx"), nullptr);
    EXPECT_EQ(manager.skipLayoutSelectContentsWithCategoryID("none"), nullptr);
}

TEST_F(CatalogueLoadTest, missingMachineWideFolderReportsNoButMergesTheRest)
{
    writeFourSources(false);
    // False reports the missing folder but does not stop the merge, so the checks below still find
    // the other sources.
    EXPECT_FALSE(load());
    KRContentsManager& manager = KRContentsManager::sharedManager();
    const auto t = manager.categoryInfoWithID("T");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "Downloaded");
    // T_SUB came from the machine-wide folder and is absent with it.
    EXPECT_EQ(ids(*t->children()), QStringList{"T_Custom"});
    EXPECT_EQ(manager.categoryGroupInfo(), nullptr);

    // Without the resources, R has no source left. That it disappears also shows that a load
    // rebuilds the categories instead of adding to the earlier ones.
    QDir(resources()).removeRecursively();
    EXPECT_FALSE(load());
    EXPECT_EQ(ids(manager.templateContentsInfo()->categories()), QStringList{"T"});
}

// The paper is worked out from the default locale at each call, so changing the locale within one
// process changes the answer from A4 for Japan to LT for the United Kingdom.
TEST_F(CatalogueLoadTest, clipEditPaperFollowsTheCountry)
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    EXPECT_EQ(KRContentsManager::clipEditPaperSizeSN(), "A4");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(KRContentsManager::clipEditPaperSizeSN(), "LT");
}
