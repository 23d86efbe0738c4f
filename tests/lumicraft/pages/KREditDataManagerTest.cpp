// The edit session's modes, capability queries and unsaved-edits flag.

#include "KREditDataManager.h"
#include "KREditSessionProjectInfoStore.h"
#include "KRPrinterServicesStandIn.h"
#include "KRTemplateImageFrame.h"

#include <gtest/gtest.h>

namespace {

class EditSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session().reset();
        printer = std::make_shared<KRPrinterServicesStandIn>();
        KRPrinterServices::install(printer);
        KRProjectInfoStore::install(std::make_shared<KREditSessionProjectInfoStore>());
    }
    void TearDown() override
    {
        session().reset();
        // Installing null replaces this test's printer and, on the next line, its store, so
        // neither is still installed when another test starts.
        KRPrinterServices::install(nullptr);
        KRProjectInfoStore::install(nullptr);
    }

    static KREditDataManager& session() { return KREditDataManager::sharedManager(); }

    // A design whose edited layout has the image frames and whose paper-size layouts are named.
    static std::shared_ptr<KRTemplateInfo> design(int imageFrames = 1, qint64 borderType = 0,
                                                  const QStringList& paperSizeIds = {"A4"})
    {
        auto info = std::make_shared<KRTemplateInfo>();
        info->setBorderType(KRBorderType(borderType));
        auto edited = std::make_shared<KRTemplatePaperSizeObject>();
        KRRecordList<KRTemplateImageFrame> frames;
        // With imageFrames 0 the empty list is still set, which gives a page with an edited layout
        // but no place for a photo.
        for (int i = 0; i < imageFrames; ++i)
            frames.append(std::make_shared<KRTemplateImageFrame>());
        edited->setImageFrames(frames);
        info->setEditedPaperSize(edited);
        KRRecordList<KRTemplatePaperSizeObject> layouts;
        // These layouts carry only an id and are separate from the edited layout above, which has
        // the image frames and no id.
        for (const QString& id : paperSizeIds) {
            auto layout = std::make_shared<KRTemplatePaperSizeObject>();
            layout->setPaperSizeId(id);
            layouts.append(layout);
        }
        info->setPaperSizeList(layouts);
        return info;
    }

    static void loadPages(const KRRecordList<KRTemplateInfo>& pages)
    {
        // A new project is made at each call, so a test can replace the pages several times; an
        // empty list gives a project without pages.
        auto project = std::make_shared<KRTemplateProject>();
        project->setTemplates(pages);
        session().setLoadedProject(project);
    }

    // Shared with the installed services, so a change to supportedPaperSizeIds in a test reaches
    // the session at its next query.
    std::shared_ptr<KRPrinterServicesStandIn> printer;
};

}  // namespace

TEST_F(EditSessionTest, startsEmptyWithVersion3Pages)
{
    EXPECT_EQ(session().loadType(), KREditDataManager::loadTypeNone);
    EXPECT_EQ(session().editMode(), KREditMode::layout);
    // The project and its information exist right after a reset, while isLoadedProject is still
    // false, so a non-null project does not mean that one was loaded.
    EXPECT_TRUE(session().loadedProject());
    EXPECT_TRUE(session().projectInfo());
    EXPECT_TRUE(session().isCreateByVer3OrlaterPage());
    EXPECT_FALSE(session().isEdited() || session().isShowDate() || session().isShowGridLine());
    EXPECT_FALSE(session().isLoadedProject());
    EXPECT_EQ(session().analyticsEventTrigger(), "");
    session().setAnalyticsEventType("Print");
    // This call has two effects: the trigger goes from empty to "Edit", and the event type "Print"
    // set just before is cleared.
    session().setAnalyticsCacheDefault();
    EXPECT_EQ(session().analyticsEventTrigger(), "Edit");
    EXPECT_EQ(session().analyticsEventType(), "");
}

TEST_F(EditSessionTest, functionCodeSelectsTheEditMode)
{
    using enum KREditMode;
    const std::pair<qint64, KREditMode> cases[]
        = {{0, layout},         {1, card},   {2, discLabel}, {3, discCase}, {4, indexPrint}, {5, postcardAddress},
           {6, characterNenga}, {7, idCard}, {8, photoBook}, {9, idPhoto},  {42, layout},    {-1, layout}};
    for (const auto& [function, mode] : cases) {
        // No function in the table leads to quickEdit, so a call that left the mode alone would
        // fail in every row. The codes 42 and -1 lie outside 0 to 9 and fall back to layout.
        session().setEditMode(quickEdit);
        session().updateEditModeWithFunction(KRTemplateFunction(function));
        EXPECT_EQ(session().editMode(), mode) << "function " << function;
    }
    // From the loaded project's first page, or 0 without one.
    auto cardDesign = design();
    cardDesign->setFunction(KRTemplateFunction::idCard);
    loadPages({cardDesign, design()});
    session().updateEditMode();
    EXPECT_EQ(session().editMode(), idCard);
    loadPages({});
    // The mode is still idCard here, so getting layout shows that a project without pages sets the
    // mode anew and does not keep the old one.
    session().updateEditMode();
    EXPECT_EQ(session().editMode(), layout);
}

TEST_F(EditSessionTest, capabilitiesFollowTheEditMode)
{
    // One page with an image frame that allows saving; card edit mode 0.
    struct Row
    {
        KREditMode mode;
        // The columns follow the order of the expectations in the loop. The photoBook row alone
        // can use the page list, and it alone does not manage the photo list.
        bool canSave, canAutoDuplex, canUsePageList, isSinglePageMode, canPageMove, canShowDate, managesPhotoList;
    } rows[] = {
        {KREditMode::layout, true, true, false, false, true, true, true},
        {KREditMode::quickEdit, false, false, false, false, true, true, true},
        {KREditMode::discLabel, true, false, false, true, false, false, true},
        {KREditMode::discCase, true, false, false, false, true, true, true},
        {KREditMode::indexPrint, true, false, false, false, true, false, true},
        {KREditMode::postcardAddress, false, false, false, false, true, false, true},
        {KREditMode::characterNenga, true, true, false, false, true, true, true},
        {KREditMode::card, true, false, false, false, true, true, true},
        {KREditMode::idCard, true, false, false, false, true, false, true},
        {KREditMode::photoBook, true, true, true, false, true, true, false},
        {KREditMode::idPhoto, true, false, false, false, true, true, true},
    };
    // Loaded once for all rows, so a difference between two rows comes from the mode alone. The
    // page has no restriction information, so a false canSave is the mode's doing too.
    loadPages({design()});
    for (const Row& row : rows) {
        session().setEditMode(row.mode);
        EXPECT_EQ(session().canSave(), row.canSave) << "mode " << quint64(row.mode);
        EXPECT_EQ(session().canAutoDuplex(), row.canAutoDuplex) << "mode " << quint64(row.mode);
        EXPECT_EQ(session().canUsePageList(), row.canUsePageList) << "mode " << quint64(row.mode);
        EXPECT_EQ(session().isSinglePageMode(), row.isSinglePageMode) << "mode " << quint64(row.mode);
        EXPECT_EQ(session().canPageMove(), row.canPageMove) << "mode " << quint64(row.mode);
        EXPECT_EQ(session().canShowDate(), row.canShowDate) << "mode " << quint64(row.mode);
        EXPECT_EQ(session().isManagePhotoListMode(), row.managesPhotoList) << "mode " << quint64(row.mode);
        EXPECT_FALSE(session().isCardDuplexMode()) << "mode " << quint64(row.mode);
    }
}

TEST_F(EditSessionTest, cardDuplexOnlyInIDCardModeWithBothSides)
{
    loadPages({design()});
    auto editInfo = std::make_shared<KREditInfo>();
    editInfo->setCardEditInfo(std::make_shared<KRCardEditInfo>());
    // The session's project information shares this record, so the card edit mode changed in the
    // loop reaches the session without setting the record again.
    session().projectInfo()->setEditInfo(editInfo);
    for (quint64 cardMode : {0u, 1u}) {
        editInfo->cardEditInfo()->setEditMode(KRCardEditInfo::EditMode(cardMode));
        for (quint64 mode = 0; mode <= 10; ++mode) {
            session().setEditMode(KREditMode(mode));
            const bool duplex = KREditMode(mode) == KREditMode::idCard && cardMode == 1;
            EXPECT_EQ(session().isCardDuplexMode(), duplex) << mode << "/" << cardMode;
            // Pages cannot be moved in discLabel, whatever the card edit mode, nor on a duplex
            // card; idCard with card edit mode 0 still allows it.
            EXPECT_EQ(session().canPageMove(), !duplex && KREditMode(mode) != KREditMode::discLabel) << mode << "/" << cardMode;
        }
    }
    session().projectInfo()->setEditInfo(nullptr);
    // The loop leaves the last mode it tried, and only idCard can be duplex, so the mode is set
    // again to make the missing edit information decide.
    session().setEditMode(KREditMode::idCard);
    EXPECT_FALSE(session().isCardDuplexMode()) << "no edit information is one side";
}

TEST_F(EditSessionTest, savingAndPhotosDependOnThePages)
{
    EXPECT_FALSE(session().canSave()) << "no page";
    EXPECT_FALSE(session().canUsePhotoSelect());

    auto locked = design();
    locked->setRestrictionInfo(std::make_shared<KRTemplateRestrictionInfo>());  // canSave NO
    auto allowed = design();
    allowed->setRestrictionInfo(std::make_shared<KRTemplateRestrictionInfo>());
    allowed->restrictionInfo()->setCanSave(true);
    loadPages({design(), allowed});
    EXPECT_TRUE(session().canSave()) << "a page without restriction information forbids nothing";
    // One page that forbids saving is enough. It comes second here, so an answer taken from the
    // first page alone would be wrong.
    loadPages({allowed, locked});
    EXPECT_FALSE(session().canSave());

    loadPages({design(0)});
    EXPECT_FALSE(session().canUsePhotoSelect());
    EXPECT_FALSE(session().canShowDate()) << "mode 0 without an image frame";
    // Photos work the other way round: one page with an image frame is enough, even when the first
    // page has none.
    loadPages({design(0), design(2)});
    EXPECT_TRUE(session().canUsePhotoSelect());
    EXPECT_TRUE(session().canShowDate());
}

TEST_F(EditSessionTest, borderTypeOfTheProject)
{
    using enum KRBorderType;
    // The page order does not let the first page decide: {2, 0, 1} starts with 2, which alone
    // gives borderless in {0, 2}, yet its result is bordered. A page of type 0 does not override
    // the others, and only zeros or no pages give either.
    const std::pair<QList<qint64>, KRBorderType> cases[]
        = {{{2, 0, 1}, bordered}, {{0, 2}, borderless}, {{0, 0}, either}, {{}, either}};
    for (const auto& [types, expected] : cases) {
        KRRecordList<KRTemplateInfo> pages;
        for (qint64 type : types)
            pages.append(design(1, type));
        loadPages(pages);
        EXPECT_EQ(session().projectBorderType(), expected) << types.size();
    }
}

TEST_F(EditSessionTest, paperSizesOfEveryPageAndThePrinter)
{
    EXPECT_TRUE(session().availablePapaerSizeIds().isEmpty());
    printer->supportedPaperSizeIds = {"A4", "L", "2L"};
    loadPages({design(1, 0, {"A4", "L", "KG", "2L"}), design(1, 0, {"2L", "KG", "A4"})});
    // A size must be on every page and supported by the printer: L is missing on the second page
    // and KG at the printer. The order is the first page's, A4 before 2L, not the second page's.
    EXPECT_EQ(session().availablePapaerSizeIds(), QStringList({"A4", "2L"}));
    printer->supportedPaperSizeIds.clear();
    EXPECT_TRUE(session().availablePapaerSizeIds().isEmpty());
}

TEST_F(EditSessionTest, suspensionsOfTheEditedFlagNest)
{
    session().setIsEdited(true);
    // Each true adds one suspension and each false takes one away. The two calls here make 2, so
    // the first false leaves 1 and the flag still cannot change; only the second one frees it.
    session().setIsNotUpdateEdit(true);
    session().setIsNotUpdateEdit(true);
    session().setIsEdited(false);
    EXPECT_TRUE(session().isEdited()) << "ignored while suspended";
    session().setIsNotUpdateEdit(false);
    session().setIsEdited(false);
    EXPECT_TRUE(session().isEdited()) << "one suspension still open";
    session().setIsNotUpdateEdit(false);
    session().setIsEdited(false);
    EXPECT_FALSE(session().isEdited());

    session().setIsNotUpdateEdit(false);
    EXPECT_EQ(session().notUpdateEditCount(), 0u) << "an unbalanced NO keeps the counter at 0";
    EXPECT_FALSE(session().isNotUpdateEdit());
    // Had the unsigned counter wrapped below 0, the session would now count as suspended and this
    // edit would be lost.
    session().setIsEdited(true);
    EXPECT_TRUE(session().isEdited());
}
