/*
 * Loads the build's own catalogue, selects a queue of the private CUPS server and checks which
 * purposes, groups and paper sizes are then offered. Each test loads first and selects second, and
 * every later answer comes through the shared manager, so the catalogue and the selected printer
 * are state of the whole process. The photo queue must get every purpose, while the plain queue
 * must lose those whose papers it lacks. The first test also opens the designs and pictures of the
 * content itself, so a missing or unreadable file fails here.
 */
#include "CataloguePrinterHome.h"

#include "KRCategoryGroupInfo.h"
#include "KRTemplateInfo.h"

namespace {

// The built-in content of the build, read with the private CUPS server's driverless printers.
class CataloguePrinterTest : public CataloguePrinterHome
{
protected:
    // The answer follows the printer selected at the time of the call: the first group gives 18
    // ids for the photo queue and 8 for the plain one.
    static QStringList groupOffer(const KRGroupInfo& group) { return ids(group.availableCategoryList()); }
};

}  // namespace

TEST_F(CataloguePrinterTest, builtInContentServesThePhotoPrinter)
{
    ASSERT_TRUE(load());
    ASSERT_TRUE(selectPrinter(CupsFixture::shared().photoQueue()));
    KRContentsManager& manager = KRContentsManager::sharedManager();
    // QStringList compares in order, so this fixes the sorted order of the purposes as well as
    // their presence. A purpose added to the built-in content has to be added here at its place.
    const QStringList purposes{"LA_SP",     "LA_PHOTO",  "LA_PRINT", "LA_PL",   "LA_FL",   "LA_CALENDAR",
                               "CA_CARD",   "CA_POSTCARD", "PA_ADDRESS", "CN_NENGA", "DL_DISC", "DC_JACKET",
                               "IN_INDEX",  "IC_CARD",   "IC_SINGLE", "PB_BOOK", "IP_PHOTO", "IP_SIZES"};
    EXPECT_EQ(ids(manager.templateContentsInfo()->categories()), purposes);
    const auto groups = manager.categoryGroupInfo();
    ASSERT_NE(groups, nullptr);
    // Fatal on purpose, because the groups are fetched by position below, up to index 5.
    ASSERT_EQ(groups->categoryGroups().size(), 7);
    // Every purpose: its two-sided photo paper makes it offer photo books, its plastic card media
    // the card tray's.
    EXPECT_EQ(groupOffer(*groups->categoryGroups().at(0)), purposes);
    const auto idPhotos = groups->categoryGroups().at(4);
    EXPECT_EQ(idPhotos->key(), "idphoto");
    EXPECT_EQ(groupOffer(*idPhotos), QStringList({"IP_PHOTO", "IP_SIZES"}));
    EXPECT_EQ(idPhotos->displayGroupName(), "ID photos");
    EXPECT_EQ(groupOffer(*groups->categoryGroups().at(5)), QStringList({"IC_CARD", "IC_SINGLE"}));

    // The design is picked for the selected printer's use, so this runs after selectPrinter.
    const auto clip = manager.simpleEditTemplateInfo();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->fileName(), "LA_SP.lcpx");
    EXPECT_TRUE(clip->canUseSelectedPrinter());
    EXPECT_EQ(manager.categoryInfoWithID("LA_SP")->availablePaperSizesForCategory(),
              QStringList({"LB", "2L", "KG", "HG", "A5", "A4", "LT"}));
    EXPECT_EQ(manager.categoryInfoWithID("IP_PHOTO")->availablePaperSizesForCategory(), QStringList({"LB", "KG"}));
    EXPECT_EQ(manager.skipLayoutSelectContentsWithCategoryID("LA_PHOTO")->paperSizeIds(), QStringList({"A4", "LT"}));
    EXPECT_EQ(ids(*manager.categoryInfoWithID("LA_PHOTO")->children()), QStringList({"LA_PHOTO_SINGLE", "LA_PHOTO_MULTI"}));

    // Every design opens with each paper it lists; every picture reads.
    int designs = 0;
    // The categories held by the catalogue are the roots. Their children are reached only through
    // the root, so each root is put in one list with its children before the objects are walked.
    for (const auto& root : manager.templateContentsInfo()->categories()) {
        EXPECT_FALSE(QImage(root->iconPath()).isNull()) << root->categoryId()->toStdString();
        EXPECT_FALSE(QImage(root->sampleImagePath()).isNull());
        KRManagePerContentsInfo::Categories all{root};
        // A root without children has no list at all rather than an empty one, hence the fallback.
        all.append(root->children().value_or(KRManagePerContentsInfo::Categories()));
        for (const auto& category : all) {
            EXPECT_EQ(category->name().has_value(), true);
            for (const auto& object : category->objects()) {
                ++designs;
                // Stops at the first design whose file is absent, so that the failure names the
                // path instead of showing up as a null design below.
                ASSERT_TRUE(object->isDownloaded()) << object->objectPath().toStdString();
                const auto design = KRTemplateInfo::initWithTemplatePath(object->objectPath());
                ASSERT_NE(design, nullptr) << object->objectPath().toStdString();
                for (const QString& paper : *object->paperSizeIds())
                    EXPECT_NE(design->paperSizeObjectWithID(paper), nullptr) << paper.toStdString();
                EXPECT_FALSE(QImage(object->thumbnailPath()).isNull()) << object->thumbnailPath().toStdString();
            }
        }
    }
    // A lower bound, so that designs can be added freely, while an empty or half-read catalogue,
    // which would pass the loops above without a check, still fails.
    EXPECT_GE(designs, 150);
    // Here the object is itself a picture, so its file is read directly as an image and not opened
    // as a template.
    for (const auto& kind : {manager.stampContentsInfo(), manager.backgroundContentsInfo()}) {
        ASSERT_GE(kind->categories().size(), 2);
        for (const auto& category : kind->categories()) {
            for (const auto& object : category->objects()) {
                EXPECT_FALSE(QImage(object->objectPath()).isNull()) << object->objectPath().toStdString();
                EXPECT_FALSE(QImage(object->thumbnailPath()).isNull());
            }
        }
    }
    const auto base = KRTemplateInfo::initWithTemplatePath(KRContentsManager::resourcePath()
                                                           + "/templates/BaseTemplate/CustomBaseTemplate.lcpx");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->supportPaperSizeIDs(), QStringList({"LB", "KG"}));
}

TEST_F(CataloguePrinterTest, plainPrinterHidesWhatItCannotPrint)
{
    ASSERT_TRUE(load());
    ASSERT_TRUE(selectPrinter(CupsFixture::shared().plainQueue()));
    KRContentsManager& manager = KRContentsManager::sharedManager();
    const auto groups = manager.categoryGroupInfo();
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groupOffer(*groups->categoryGroups().at(0)),
              QStringList({"LA_SP", "LA_PHOTO", "LA_PRINT", "LA_PL", "LA_FL", "LA_CALENDAR", "DC_JACKET", "IN_INDEX"}));
    // Index 4 is the ID photo group. Its sizes are LB and KG on the photo queue; the plain queue
    // offers neither, so the group as a whole is unsupported.
    EXPECT_FALSE(groups->categoryGroups().at(4)->isSelectedPrinterSupportGroup());
    EXPECT_TRUE(manager.categoryInfoWithID("IP_PHOTO")->availablePaperSizesForCategory().isEmpty());

    // A root whose children all ask for papers the printer lacks is unsupported, whatever its own objects offer.
    auto root = std::make_shared<KRCategoryInfo>("ROOT");
    auto own = std::make_shared<KRContentsObjectInfo>();
    own->setPaperSizeIds(QStringList{"A4"});
    root->setObjects({own});
    // With no children yet, the root's own A4 object decides, and the plain queue has A4.
    EXPECT_TRUE(root->isSelectedPrinterSupportPapers());
    auto child = std::make_shared<KRCategoryInfo>("CHILD");
    auto photo = std::make_shared<KRContentsObjectInfo>();
    photo->setPaperSizeIds(QStringList{"KG"});
    child->setObjects({photo});
    root->setChildren(KRManagePerContentsInfo::Categories{child});
    // Now the only child asks for KG, which this queue lacks. The root turns unsupported although
    // its own A4 object has not changed.
    EXPECT_FALSE(root->isSelectedPrinterSupportPapers());
    EXPECT_FALSE(photo->canUseSelectedPrinter());
}
