// Every shipped design on each of its paper sizes goes the user's way through the edit session: it
// loads as the chosen design, its page is built, its print view and thumbnail are drawn, the page
// is saved as a project and the project reopens, with no alert and every element still there; an
// ID card's tray shows the design on both its cards.
// One test per design, so the runner spreads the designs over its parallel jobs.

#include "../pages/PageTestSupport.h"

#include "KRDiscContainment.h"
#include "KREditSessionPresenterStandIn.h"
#include "KRIDCardPage.h"
#include "KRNavigationServicesStandIn.h"
#include "KRObjectEditServices.h"
#include "KRObjectOperation.h"
#include "KRObjectOperationDelegate.h"
#include "KRObjectServices.h"
#include "KRPageData.h"
#include "KRPhotoListServicesStandIn.h"
#include "KRProjectInfoStore.h"
#include "KRWorkView.h"
#include "KREditSessionProjectInfoStore.h"
#include "KRTemplateProject.h"
#include "TestUserFolders.h"
#include "ViewRenderer.h"
#include "WNError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

const QString templates = QStringLiteral(LUMICRAFT_SHARE_DIR "/VARNEL/Lumicraft/Template/templates");

struct ShippedDesign
{
    QString path;
    QStringList papers;
};

QJsonObject catalogue()
{
    QFile file(templates + "/_info.json");
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// Every design of the packed catalogue: its archive and the papers it lists, by design identifier.
QMap<QString, ShippedDesign> shippedDesigns()
{
    QMap<QString, ShippedDesign> designs;
    for (const QJsonValue& value : catalogue().value("categories").toArray()) {
        const QJsonObject category = value.toObject();
        for (const QJsonValue& object : category.value("objects").toArray()) {
            const QString file = object.toObject().value("fileName").toString();
            ShippedDesign design{templates + "/" + category.value("id").toString() + "/" + file, {}};
            for (const QJsonValue& paper : object.toObject().value("paperSizeIds").toArray())
                design.papers.append(paper.toString());
            designs.insert(QFileInfo(file).completeBaseName(), design);
        }
    }
    return designs;
}

std::vector<std::string> designIdentifiers()
{
    std::vector<std::string> identifiers;
    for (const QString& identifier : shippedDesigns().keys())
        identifiers.push_back(identifier.toStdString());
    return identifiers;
}

// What a page holds, element kind by element kind, as written to the file.
QMap<QString, qsizetype> elementCounts(const KRTemplatePaperSizeObject& layout)
{
    const QJsonObject record = layout.dictionaryRepresentation();
    QMap<QString, qsizetype> counts;
    for (const char* list : {"imageFrames", "messages", "cliparts", "shapes", "photoDetails"})
        counts[QLatin1String(list)] = record.value(QLatin1String(list)).toArray().size();
    for (const char* block : {"address", "backgroundData", "vergeData", "workData"})
        counts[QLatin1String(block)] = record.contains(QLatin1String(block)) ? 1 : 0;
    counts[QStringLiteral("sender")] = layout.sender() ? 1 : 0;
    return counts;
}

// The element kinds of before that after holds fewer of (a page may add a plain background).
QStringList dropped(const QMap<QString, qsizetype>& before, const QMap<QString, qsizetype>& after)
{
    QStringList kinds;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.value(it.key()) < it.value())
            kinds.append(it.key());
    return kinds;
}

// Answers the frame check of a disc label as the edit area does for the page it builds: whether the
// frame reaches into that page's disc.
class DiscOfBuiltPage : public KRObjectOperationDelegate
{
public:
    bool rectInDisc(const QRectF& rect, double rotate) override
    {
        return page && KRDiscContainment::rectReachesDiscOfPage(rect, rotate, *page);
    }

    std::shared_ptr<KRPage> page;
};

class ShippedDesignsTest : public PageTest, public ::testing::WithParamInterface<std::string>
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        ASSERT_TRUE(work.isValid());
        KRNavigationServices::install(navigation);
        KRPhotoListServices::install(photoList);
        KREditSessionPresenter::install(presenter);
        KRProjectInfoStore::install(std::make_shared<KREditSessionProjectInfoStore>());
        KRObjectOperation::sharedOperation().setDelegate(&disc);
        KRObjectOperation::installServices();
    }
    void TearDown() override
    {
        KRObjectOperation::sharedOperation().reset();
        KRObjectServices::install(nullptr);
        KRObjectEditServices::install(nullptr);
        KREditSessionPresenter::install(nullptr);
        KRPhotoListServices::install(nullptr);
        KRNavigationServices::install(nullptr);
        KRProjectInfoStore::install(nullptr);
        PageTest::TearDown();
    }
    static KREditDataManager& session() { return KREditDataManager::sharedManager(); }

    // The design on the paper through the edit session and back from its project file; stored is
    // the design as its archive holds it.
    void roundTrip(const QString& path, const KRTemplateInfo& stored, const QString& paper)
    {
        navigation->contentsObjectPath = path;
        navigation->paperSizeId = paper;
        const auto layout = stored.paperSizeObjectWithID(paper);
        ASSERT_NE(layout, nullptr);
        navigation->orientation = layout->orientation();
        setPaper(layout->size(), 0.0, qint64(layout->orientation()));
        ASSERT_TRUE(session().loadSelectedTemplate());
        auto record = session().loadedProject()->templateInfoWithIndex(0);
        ASSERT_TRUE(record && record->editedPaperSize());
        const auto before = elementCounts(*record->editedPaperSize());

        auto page = KRPageData::initWithTemplateInfo(record);
        disc.page = page->pageView();
        page->loadPageView();
        ASSERT_NE(page->pageView(), nullptr);
        // Both cards of an ID-card tray show the whole design.
        if (const auto tray = std::dynamic_pointer_cast<KRIDCardPage>(page->pageView())) {
            ASSERT_EQ(tray->workSpaces().size(), 2);
            const auto& first = tray->workSpaces().at(0);
            const auto& second = tray->workSpaces().at(1);
            const auto firstObjects = KRPageHitTest::allObjects(first->workSpaceLayers());
            EXPECT_FALSE(firstObjects.isEmpty());
            EXPECT_EQ(KRPageHitTest::allObjects(second->workSpaceLayers()).size(), firstObjects.size());
            EXPECT_EQ(second->photoFrames().size(), first->photoFrames().size());
        }
        const auto printView = page->createPrintView(false);
        ASSERT_NE(printView, nullptr);
        EXPECT_FALSE(ViewRenderer::renderImage(*printView, PaintContext(), Qt::white).isNull());
        page->updatePageThumbnail();
        page->clearPageView();
        disc.page.reset();
        record = page->templateInfo();
        EXPECT_EQ(dropped(before, elementCounts(*record->editedPaperSize())), QStringList()) << "after the page was built";

        const QString project = work.filePath(QFileInfo(path).completeBaseName() + "_" + paper + ".lcpx");
        session().loadedProject()->setTemplates({record});
        session().loadedProject()->setFilePath(project);
        WNError error;
        ASSERT_TRUE(session().loadedProject()->save(&error)) << error.message.toStdString();
        ASSERT_TRUE(session().loadProjectWithPath(project));
        const auto reopened = session().loadedProject()->templateInfoWithIndex(0);
        ASSERT_TRUE(reopened && reopened->editedPaperSize());
        EXPECT_EQ(dropped(before, elementCounts(*reopened->editedPaperSize())), QStringList()) << "after the project was reopened";
        EXPECT_EQ(presenter->alerts, QStringList());
        EXPECT_EQ(alertsShown->shown, QStringList());
    }

    TestUserFolders folders;
    QTemporaryDir work;
    std::shared_ptr<KRNavigationServicesStandIn> navigation = std::make_shared<KRNavigationServicesStandIn>();
    std::shared_ptr<KRPhotoListServicesStandIn> photoList = std::make_shared<KRPhotoListServicesStandIn>();
    std::shared_ptr<KREditSessionPresenterStandIn> presenter = std::make_shared<KREditSessionPresenterStandIn>();
    DiscOfBuiltPage disc;
};

}  // namespace

TEST_P(ShippedDesignsTest, onEveryPaperEditsPrintsSavesAndReopens)
{
    const ShippedDesign design = shippedDesigns().value(QString::fromStdString(GetParam()));
    ASSERT_FALSE(design.papers.isEmpty());
    const auto stored = KRTemplateInfo::initWithTemplatePath(design.path);
    ASSERT_NE(stored, nullptr);
    for (const QString& paper : design.papers) {
        SCOPED_TRACE(paper.toStdString());
        roundTrip(design.path, *stored, paper);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedDesignsTest, ::testing::ValuesIn(designIdentifiers()),
                         [](const auto& info) { return info.param; });
