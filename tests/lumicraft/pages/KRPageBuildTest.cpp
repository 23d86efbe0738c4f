// A template opened through the edit session builds a page: its frame, its layers in order, the
// background at the layout's rectangle, at two preview scales; building leaves the records as
// they were, a save writes back as read the records of kinds the page does not build (the photo in
// the frame is written from its slot), and a kind that is built comes back equal after save and
// rebuild. The built page and the print views of a
// three-page project are written as a PNG and a PDF for a person to look at.

#include "KRBackgroundPatternView.h"
#include "KRIdentifier.h"
#include "KRImageView.h"
#include "KRNavigationServicesStandIn.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRPageDataManager.h"
#include "KRTemplateArchInfo.h"
#include "KRTextObject.h"
#include "JpegDecodes.h"
#include "PageTestSupport.h"
#include "SamplePhoto.h"
#include "ViewRenderer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QPainterPath>
#include <QPainter>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The layout of the fixture design: paper 2098 x 2976 with a background image over the lower half,
// a tiled pattern, two texts, a stamp, a shape, a photo in a frame and a free photo.
const char* const layoutJson = R"({
  "paperSizeId": "2L", "size": [2098, 2976], "orientation": 0, "topleft": [0, 0],
  "backgroundData": {"backgroundImage": "overlay.png",
                     "backgroundPattern": {"type": "D", "size": "S", "patternName": "ptS.png", "layout": "C"}},
  "imageFrames": [{"topleft": [200, 200], "size": [1000, 800], "index": 1, "zindex": 1}],
  "photos": [{"center": [-349, -888], "originalsize": [500, 400], "scale": 2, "imageName": "a.jpg", "frameIndex": 1, "zindex": 0},
             {"center": [300, 500], "size": [400, 300], "imageName": "b.jpg", "frameIndex": -1, "zindex": 4}],
  "cliparts": [{"center": [0, 0], "size": [300, 300], "clipartName": "star.png", "zindex": 2}],
  "messages": [{"content": "Meadow", "type": "textframe", "center": [0, 1000], "size": [1600, 400], "angle": 0, "scale": 1, "zindex": 3},
               {"content": "Side", "type": "textframe", "center": [-700, 0], "size": [600, 200], "angle": 90, "scale": 1, "zindex": 1}],
  "shapes": [{"center": [200, -200], "size": [500, 250], "type": "oval", "zindex": 5}]
})";

// Qt keeps the keys of a JSON object sorted, so equal records give equal bytes and one comparison
// covers every field.
QByteArray bytes(const KRTemplatePaperSizeObject& layout)
{
    return QJsonDocument(layout.dictionaryRepresentation()).toJson(QJsonDocument::Compact);
}

// A text kind for the tests: a plain object that keeps its record and writes it back with the
// frame it has now.
class MessageObject : public PrintableObject
{
public:
    // Shared with the layout and not copied, so building an object leaves the record itself
    // untouched.
    std::shared_ptr<KRTemplateMessage> record;
};

// A kind is a pair of functions the page calls: one makes an object from a record, the other makes
// a record from an object. This one is kept simple so that a difference after saving points to the
// page and not to the text code.
KRPageKind<KRTemplateMessage> messageKind()
{
    KRPageKind<KRTemplateMessage> kind;
    kind.make = [](const std::shared_ptr<KRTemplateMessage>& record, double scale) -> std::shared_ptr<KRObject> {
        auto made = std::make_shared<MessageObject>();
        made->kind = KRObjectClass::Text;
        made->record = record;
        // The record holds a centre, a size and an angle, and the object needs a printing frame.
        // The frame is set before the scaling, which derives the view's size from it, and the
        // rotation comes after both.
        made->setPrintingFrame(made->initPrintingFrameWithCenter(record->center(), record->size(), record->angle()));
        made->resizeWithPreviewScale(scale);
        made->initFrameRotation(record->angle());
        made->setZIndex(record->zIndex());
        return made;
    };
    kind.save = [](KRObject& object) {
        // The clone carries over everything the object does not change, such as the content, and
        // leaves the record it was built from alone. The cast relies on this kind's objects all
        // coming from make above.
        auto saved = static_cast<MessageObject&>(object).record->clone();
        // The centre is taken from where the object is now, so a moved text would be saved at its
        // new place.
        saved->setCenter(object.saveCenter());
        saved->setZIndex(object.zIndex());
        return saved;
    };
    return kind;
}

// Opens a real design through the edit session or builds projects in memory, then checks the page,
// the saved records and the rendered pictures. Files go to temporary folders that vanish with each
// test, except the pictures meant for people.
class PageBuildTest : public PageTest
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        ASSERT_TRUE(runtime.isValid() && work.isValid());
        // The runtime folder is the test's own until TearDown, so nothing the session puts there
        // mixes with the user's files.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        KRNavigationServices::install(navigation);
        KRPageDataManager::sharedManager().reset();
    }
    void TearDown() override
    {
        // The page entries are dropped while the navigation service and the runtime folder still
        // exist.
        KRPageDataManager::sharedManager().reset();
        KRNavigationServices::install(nullptr);
        qunsetenv("XDG_RUNTIME_DIR");
        PageTest::TearDown();
    }

    // The fixture design written, zipped and opened through the edit session; its first page.
    std::shared_ptr<KRTemplateInfo> openedDesign()
    {
        const QString folder = work.filePath("Meadow");
        EXPECT_TRUE(QDir().mkpath(folder));
        // At 210 x 298 the picture is about a tenth of the paper each way. Its upper half stays
        // transparent so that what lies beneath can be seen, and the blue begins at row 149, the
        // middle.
        QImage overlay(210, 298, QImage::Format_ARGB32);
        overlay.fill(Qt::transparent);
        // The painter is a temporary and ends with this statement, so the picture is finished
        // before it is saved.
        QPainter(&overlay).fillRect(0, 149, 210, 149, QColor(0, 0, 200));
        EXPECT_TRUE(overlay.save(folder + "/overlay.png"));
        QImage tile(40, 40, QImage::Format_RGB32);
        tile.fill(QColor(250, 200, 0));
        QPainter(&tile).fillRect(0, 0, 20, 20, QColor(0, 160, 0));
        EXPECT_TRUE(tile.save(folder + "/ptS.png"));
        const QJsonObject layout = QJsonDocument::fromJson(layoutJson).object();
        const QJsonObject info{
            {"version", 3}, {"id", "Meadow"}, {"function", "LA"}, {"borderType", 0}, {"paperSizeList", QJsonArray{layout}}};
        QFile file(folder + "/_info.json");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(info).toJson()) > 0);
        // Closed before zipping, so that the whole text is on disk when the other program reads
        // it.
        file.close();
        QProcess zip;
        // Zipping from inside the folder puts _info.json and the images at the top of the archive
        // instead of under a folder name.
        zip.setWorkingDirectory(folder);
        zip.start("/usr/bin/zip", {"-q", "-r", work.filePath("Meadow.lcpx"), "."});
        EXPECT_TRUE(zip.waitForFinished() && zip.exitCode() == 0);
        navigation->contentsObjectPath = work.filePath("Meadow.lcpx");
        // The same identifier as in the layout, so the session finds the paper the design offers.
        navigation->paperSizeId = "2L";
        EXPECT_TRUE(KREditDataManager::sharedManager().loadSelectedTemplate());
        const auto record = KREditDataManager::sharedManager().loadedProject()->templateInfoWithIndex(0);
        // The user's photo in the frame.
        QImage photo(500, 400, QImage::Format_RGB32);
        photo.fill(QColor(200, 0, 200));
        EXPECT_TRUE(photo.save(work.filePath("a.jpg")));
        // The design names a picture but gives no path, so one is set by hand on the framed photo.
        // It fills its frame exactly: 500 x 400 at scale 2 is 1000 x 800, and the frame's centre
        // (700, 600) less the paper's centre (1049, 1488) is (-349, -888), the centre in the
        // layout.
        record->editedPaperSize()->photos()->first()->setImagePath(work.filePath("a.jpg"));
        return record;
    }

    // A project whose pages, none of them shown, hold the photo files given in their two frames
    // (1000 x 750 print units each), two a page.
    static std::shared_ptr<KRTemplateProject> photoPages(const QStringList& photos)
    {
        const QSizeF paper(2098, 2976);
        const QPointF centre(paper.width() / 2.0, paper.height() / 2.0);
        auto project = std::make_shared<KRTemplateProject>();
        // Steps by the number of frames on a page. Three photos start pages at 0 and 2, and the
        // second page gets a single frame because the inner loop also stops at the end of the
        // list.
        for (qsizetype first = 0; first < photos.size(); first += kFrames.size()) {
            QJsonArray frames;
            QJsonArray placed;
            for (int i = 0; i < kFrames.size() && first + i < photos.size(); ++i) {
                const QRectF& rect = kFrames.at(i);
                frames.append(QJsonObject{{"topleft", QJsonArray{rect.x(), rect.y()}},
                                          {"size", QJsonArray{rect.width(), rect.height()}},
                                          {"index", i + 1},
                                          {"zindex", i + 1}});
                // Photos are placed from the paper's centre, frames from its top left corner. The
                // first frame's centre (600, 475) less (1049, 1488) gives (-449, -1013).
                const QPointF at = rect.center() - centre;
                // The scale 1000 / 800 = 1.25 turns the 800 x 600 photo into 1000 x 750, the size
                // of the frame, so nothing is cropped and no edge stays bare. The frame index
                // links photo and frame and counts from 1 on each page.
                placed.append(QJsonObject{{"center", QJsonArray{at.x(), at.y()}},
                                          {"originalsize", QJsonArray{800, 600}},
                                          {"scale", rect.width() / 800.0},
                                          {"imagePath", photos.at(first + i)},
                                          {"frameIndex", i + 1}});
            }
            auto layout = std::make_shared<KRTemplatePaperSizeObject>();
            layout->parseInfoDictionary(
                QJsonObject{{"size", QJsonArray{paper.width(), paper.height()}}, {"imageFrames", frames}, {"photos", placed}});
            // The dictionary gives no identifiers, so every photo gets a new one of its own.
            for (const auto& photo : *layout->photos())
                photo->setManageID(KRIdentifier::newUUIDString());
            auto page = std::make_shared<KRTemplateInfo>();
            page->setIsCreatedByVer3Orlater(true);
            page->setEditedPaperSize(layout);
            project->addTemplateInfo(page);
        }
        return project;
    }
    // Every page printed as the print run does, one after the other: the print views drawn.
    static QList<QImage> printedPages()
    {
        // Each print view is made, drawn and released before the next, so at most one of them is
        // held at a time. What counts as a decode in the tests below covers both making and
        // drawing.
        QList<QImage> printed;
        for (const auto& entry : KRPageDataManager::sharedManager().pageDataList()) {
            const auto view = entry->createPrintView(false);
            printed << ViewRenderer::renderImage(*view, PaintContext(PaintContext::Target::Print), Qt::white);
        }
        return printed;
    }
    // Two frames one above the other with 150 units between them. The tests use these same
    // rectangles to find where to look in the printed pictures.
    static inline const QList<QRectF> kFrames{QRectF(100, 100, 1000, 750), QRectF(100, 1000, 1000, 750)};

    // Where pictures for people go.
    static QString picturePath(const QString& name)
    {
        // Lies in the build folder and not in the temporary one, so the pictures are still there
        // after the run.
        const QString folder = QStringLiteral(LUMICRAFT_BINARY_DIR "/pictures/pages");
        QDir().mkpath(folder);
        return folder + "/" + name;
    }

    QTemporaryDir runtime;
    QTemporaryDir work;
    std::shared_ptr<KRNavigationServicesStandIn> navigation = std::make_shared<KRNavigationServicesStandIn>();
};

}  // namespace

TEST_F(PageBuildTest, builtPageHasItsLayersAtTheLayoutsRectangle)
{
    // An empty table means that no text, stamp, shape or free image is made, so the page holds
    // only what it builds itself.
    KRPageKinds::shared() = KRPageKinds();  // the layers alone
    const auto record = openedDesign();
    ASSERT_TRUE(record && record->editedPaperSize());
    // The record's bytes before any build; both cases compare with them, so a change made by the
    // first would also show in the second.
    const QByteArray before = bytes(*record->editedPaperSize());
    struct Case
    {
        QSizeF area;  // none: no edit area
        double scale;
    };
    // Without an edit area the page is built at full print size. In 632 x 832 the height decides:
    // 800 / 2976 is about 0.269, while 600 / 2098 would be 0.286 and make the page too tall. Both
    // sums leave 32 units of the area free.
    for (const Case& c : QList<Case>{{{}, 1.0}, {{632, 832}, 800.0 / 2976}}) {
        auto host = c.area.isEmpty() ? nullptr : std::make_shared<ViewNode>(QRectF(QPointF(), c.area));
        auto page = builtPage(record, host);
        page->setDisplayScale(1.0);
        EXPECT_DOUBLE_EQ(page->previewScale(), c.scale);
        EXPECT_EQ(page->printingFrame().size(), QSizeF(2098, 2976));
        // Half a unit is allowed for a frame rounded to whole pixels.
        EXPECT_NEAR(page->frame().width(), 2098 * c.scale, 0.5);
        EXPECT_NEAR(page->frame().height(), 2976 * c.scale, 0.5);

        const auto& layers = page->subviews();
        // The count is asserted first, since reading a layer that is not there would end the run.
        // The order is from bottom to top: the photo slot lies below the background image, so a
        // photo shows only where that image is transparent, and the work space with the objects
        // lies above both.
        ASSERT_EQ(layers.size(), 5u);
        ASSERT_EQ(page->photoFrames().size(), 1);
        EXPECT_EQ(layers.at(0), page->patternView());
        EXPECT_EQ(layers.at(1).get(), page->photoFrames().first().get());
        EXPECT_EQ(layers.at(2), page->background());
        EXPECT_EQ(layers.at(3), page->workSpace());
        EXPECT_EQ(layers.at(4), page->outlineSpace());
        EXPECT_FALSE(page->photoFrames().first()->isEmpty());
        // Background and pattern cover the whole page, starting at its corner and not at the edit
        // area's.
        EXPECT_EQ(page->background()->frame(), QRectF(0, 0, 2098 * c.scale, 2976 * c.scale));
        EXPECT_FALSE(page->background()->image().isNull());
        EXPECT_EQ(page->patternView()->frame(), page->background()->frame());
        EXPECT_FALSE(page->patternView()->image().isNull());
        // No kind is built: the slot's photo is the only object.
        ASSERT_EQ(page->allPageObjects().size(), 1);
        // The slot's photo counts as an object of the page even though no kind made it.
        EXPECT_EQ(page->allPageObjects().first(), page->photoFrames().first()->photoFrameObject());
        EXPECT_EQ(bytes(*record->editedPaperSize()), before);

        // Only the case with an edit area is drawn; the other has no host view to render.
        if (host) {
            const QImage picture = ViewRenderer::renderImage(*host, PaintContext(), Qt::lightGray);
            EXPECT_TRUE(picture.save(picturePath("page-built.png")));
            // Pattern in the upper half, the background image's blue over the lower half.
            const QPointF upper = page->frame().topLeft() + QPointF(page->frame().width() * 0.8, page->frame().height() * 0.2);
            // Three quarters down, well inside the blue half, where the photo slot, which ends at
            // 1000 of 2976, does not reach.
            const QPointF lower = page->frame().topLeft() + QPointF(page->frame().width() * 0.5, page->frame().height() * 0.75);
            // The upper point lies at 80 % of the width, to the right of the slot, which ends at
            // 1200 / 2098 or 57 %. It therefore shows the pattern and not the photo.
            EXPECT_NE(picture.pixelColor(upper.toPoint()), QColor(0, 0, 200));
            EXPECT_EQ(picture.pixelColor(lower.toPoint()), QColor(0, 0, 200));
            // The user's photo fills its slot.
            const QColor photo
                = picture.pixelColor((page->frame().topLeft() + page->photoFrames().first()->frame().center()).toPoint());
            // Adds up the distance from (200, 0, 200) over the three channels; green is expected
            // to be 0 and so counts as it is. The margin of 12 covers JPEG loss and scaling. The
            // slot's centre is in the upper half, where the background is transparent.
            EXPECT_LT(std::abs(photo.red() - 200) + photo.green() + std::abs(photo.blue() - 200), 12);
        }
    }
    EXPECT_TRUE(alerts.shown.isEmpty());
}

TEST_F(PageBuildTest, saveWritesUnbuiltKindsBackAsRead)
{
    KRPageKinds::shared() = KRPageKinds();  // no kind is built
    const auto record = openedDesign();
    const auto layout = record->editedPaperSize();
    // The record pointers are kept so that the end of the test can tell a record that was replaced
    // from one that was left in place.
    const auto framed = layout->photos()->at(0);
    const auto free = layout->photos()->at(1);
    // Photos are compared separately, because the one in the frame is written anew and need not
    // match byte for byte.
    const auto withoutPhotos = [](const KRTemplatePaperSizeObject& paper) {
        QJsonObject json = paper.dictionaryRepresentation();
        json.remove("photos");
        return json;
    };
    const QJsonObject before = withoutPhotos(*layout);
    auto page = builtPage(record);
    // Saving returns the very record the page was built from, filled in and not copied.
    EXPECT_EQ(page->templateDataForSaving(), record);
    EXPECT_EQ(withoutPhotos(*layout), before);
    // The photo in the frame is written from its slot, the free one as read.
    const auto photos = *layout->photos();
    ASSERT_EQ(photos.size(), 2);
    // Another record than before, carrying the same frame and path, shows that it was made from
    // the slot. The free photo after it must be the identical object, untouched by the save.
    EXPECT_NE(photos.at(0), framed);
    EXPECT_EQ(photos.at(0)->frameIndex(), 1);
    EXPECT_EQ(photos.at(0)->imagePath(), framed->imagePath());
    EXPECT_EQ(photos.at(1), free);
}

TEST_F(PageBuildTest, builtKindComesBackEqualAfterSaveAndRebuild)
{
    KRPageKinds::shared() = KRPageKinds();
    // Texts alone are built, so one save shows both sides: a kind made from its objects and the
    // others left as read.
    KRPageKinds::shared().text = messageKind();
    const auto record = openedDesign();
    auto page = builtPage(record);
    ASSERT_EQ(page->textObjects().size(), 2);
    // Sorted by their records' zindex: "Side" (1) below "Meadow" (3).
    EXPECT_EQ(static_cast<MessageObject&>(*page->objectsForClass(KRObjectClass::Text).at(0)).record->content(),
              QStringLiteral("Side"));
    // Taken after the first save and not from the design, because saving already puts the texts in
    // stacking order. From then on a further round must change nothing.
    const QByteArray saved = bytes(*page->templateDataForSaving()->editedPaperSize());
    auto rebuilt = builtPage(record);
    ASSERT_EQ(rebuilt->textObjects().size(), 2);
    // Copies the list and not the records. The second save puts new records in the layout, so this
    // list keeps those of the first save for comparison.
    const KRRecordList<KRTemplateMessage> first = *record->editedPaperSize()->messages();
    rebuilt->templateDataForSaving();
    const KRRecordList<KRTemplateMessage> second = *record->editedPaperSize()->messages();
    // Apart from the texts' centres, which move by millionths of a unit through the objects'
    // single-precision turning, the records are the same.
    ASSERT_EQ(first.size(), 2);
    ASSERT_EQ(second.size(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        EXPECT_NEAR(first.at(i)->center().x(), second.at(i)->center().x(), 1e-3);
        EXPECT_NEAR(first.at(i)->center().y(), second.at(i)->center().y(), 1e-3);
        // The list holds pointers to the layout's own records, so setting the centre here changes
        // the layout too. That takes the tiny drift out of the byte comparison below, after it has
        // been checked against 0.001.
        second.at(i)->setCenter(first.at(i)->center());
    }
    EXPECT_EQ(bytes(*record->editedPaperSize()), saved);
    EXPECT_EQ(first.at(0)->content(), QStringLiteral("Side"));
    // Meadow has no rotation, so its centre comes back as the design gives it.
    EXPECT_EQ(first.at(1)->center(), QPointF(0, 1000));
    // The other kinds are still as read.
    EXPECT_EQ(record->editedPaperSize()->cliparts()->size(), 1);
    EXPECT_EQ(record->editedPaperSize()->photos()->size(), 2);
}

TEST_F(PageBuildTest, threePagePrintViewsMakeOne360DpiPdf)
{
    // A colour for each page, so a missing, repeated or swapped page in the PDF shows at once.
    const QList<KRColor> colours{{1, 0, 0, 1}, {0, 0.5, 0, 1}, {0, 0, 1, 1}};
    auto project = std::make_shared<KRTemplateProject>();
    for (const KRColor& colour : colours) {
        auto page = design(QSizeF(2098, 2976));
        auto pattern = std::make_shared<KRTemplateBackgroundPattern>();
        // The pattern has a colour and no image, which fills the page evenly; any point can then
        // be tested.
        pattern->setPatternColor(colour);
        auto background = std::make_shared<KRTemplateBackgroundData>();
        background->setBackgroundPattern(pattern);
        page->editedPaperSize()->setBackgroundData(background);
        project->addTemplateInfo(page);
    }
    KREditDataManager::sharedManager().setLoadedProject(project);
    // Makes the page entries from the loaded project, so the project has to be set first.
    KRPageDataManager::sharedManager().initProjectPages();
    // The first list owns the print views and the second only points to them for the writer. The
    // owners must live until the PDF is written.
    std::vector<std::shared_ptr<KREditView>> views;
    QList<ViewNode*> pages;
    for (const auto& entry : KRPageDataManager::sharedManager().pageDataList()) {
        views.push_back(entry->createPrintView(false));
        pages << views.back().get();
    }
    const QString pdf = picturePath("three-pages.pdf");
    QString error;
    ASSERT_TRUE(ViewRenderer::writePdf(pages, pdf, PaintContext(PaintContext::Target::Print), &error)) << error.toStdString();

    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished());
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(infoText.contains(QRegularExpression("Pages:\\s+3"))) << infoText.toStdString();
    // 2098 x 2976 print units are 419.6 x 595.2 points, the page's exact size.
    EXPECT_TRUE(infoText.contains("419.6 x 595.2 pts")) << infoText.toStdString();

    QProcess render;
    // At 36 dpi one pixel is ten print units: 419.6 points become 209.8 pixels and 595.2 become
    // 297.6, rounded up to 210 x 298. That is small enough to be quick and still shows a missing
    // edge.
    render.start("pdftoppm", {"-r", "36", "-png", pdf, work.filePath("sheet")});
    ASSERT_TRUE(render.waitForFinished() && render.exitCode() == 0);
    for (int i = 0; i < 3; ++i) {
        // The files are numbered from 1 and the colours from 0.
        const QImage sheet(work.filePath(QStringLiteral("sheet-%1.png").arg(i + 1)));
        ASSERT_EQ(sheet.size(), QSize(210, 298));
        const QColor expected = colours.at(i).toQColor();
        // Two opposite corners and the middle: a page that was shifted, scaled down or given a
        // margin would show white at one of the corners.
        for (const QPoint& probe : {QPoint(5, 5), QPoint(105, 150), QPoint(204, 292)}) {
            const QColor actual = sheet.pixelColor(probe);
            EXPECT_LT(std::abs(actual.red() - expected.red()) + std::abs(actual.green() - expected.green())
                          + std::abs(actual.blue() - expected.blue()),
                      12)
                << "page " << i << " at " << probe.x() << "," << probe.y();
        }
    }
}

TEST_F(PageBuildTest, textsJoinThePageAndArchTextIsHitOnItsBand)
{
    // The registered text kind is set aside before the table is emptied and then put back alone.
    // The real texts are tested this way while stamps, shapes and free images stay unbuilt.
    const auto textKind = KRPageKinds::shared().text;
    KRPageKinds::shared() = KRPageKinds();
    KRPageKinds::shared().text = textKind;
    const auto record = openedDesign();
    auto page = builtPage(record);
    ASSERT_EQ(page->textObjects().size(), 2);
    page->templateDataForSaving();
    const auto messages = *record->editedPaperSize()->messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(0)->content(), QStringLiteral("Side"));  // stacked by their zindex
    EXPECT_EQ(messages.at(1)->content(), QStringLiteral("Meadow"));
    EXPECT_NEAR(messages.at(1)->center().x(), 0, 1e-3);
    EXPECT_NEAR(messages.at(1)->center().y(), 1000, 1e-3);
    EXPECT_EQ(record->editedPaperSize()->cliparts()->size(), 1);  // not built here: as read

    auto message = std::make_shared<KRTemplateMessage>();
    message->setType(KRTextType::textFrame);
    message->setContent(QStringLiteral("Arch"));
    // As wide and high as the arc's diameter, so the band of height 150 leaves the middle of the
    // frame empty.
    message->setSize(QSizeF(1000, 1000));
    auto font = std::make_shared<KRTemplateFontInfo>();
    font->setSize(40);
    message->setFontInfo(font);
    auto arc = std::make_shared<KRTemplateArchInfo>();
    arc->setDiameter(1000);
    arc->setHeight(150);
    arc->setStartAngle(190);
    arc->setEndAngle(350);
    message->setArcInfo(arc);
    // Made through the kind, as the page makes its own texts, and at scale 1, which is the preview
    // scale of a page without an edit area. The cast relies on this kind giving a KRTextObject.
    auto arch = std::static_pointer_cast<KRTextObject>(KRPageKinds::shared().text.make(message, 1.0));
    ASSERT_TRUE(arch && arch->isArch());
    ASSERT_TRUE(page->addObject(arch));
    const QRectF area = arch->frame();
    // Inside the frame, off the band: nothing is hit.
    EXPECT_EQ(page->topObjectAtPoint(area.center()), nullptr);
    // The path is placed around the frame's centre, so its points can be passed to the page
    // without conversion.
    const QPainterPath band = arch->archPathWithCenter(area.center());
    std::optional<QPointF> onBand;
    // Looks for a point on the band instead of assuming one, since its place depends on the arc. A
    // grid of 7 units cannot miss a band of this height, and both loops stop at the first hit.
    for (double y = area.top() + 1; y < area.bottom() && !onBand; y += 7) {
        for (double x = area.left() + 1; x < area.right() && !onBand; x += 7) {
            if (band.contains(QPointF(x, y)))
                onBand = QPointF(x, y);
        }
    }
    // Without a point the next line would read an empty optional, so the test ends here.
    ASSERT_TRUE(onBand);
    EXPECT_EQ(page->topObjectAtPoint(*onBand), arch);
}

TEST_F(PageBuildTest, stampsShapesAndFreeImagesJoinThePageAndSaveBack)
{
    // This test leaves the table of kinds alone, so every registered kind takes part in the build.
    const auto record = openedDesign();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(work.filePath("b.jpg")));
    const auto freePhoto = record->editedPaperSize()->photos()->at(1);
    ASSERT_EQ(freePhoto->frameIndex(), -1);
    // The design gives the free photo only a name; the path to a readable file is needed for it to
    // be loaded.
    freePhoto->setImagePath(work.filePath("b.jpg"));

    auto page = builtPage(record);
    ASSERT_EQ(page->kindObjects().stampObjects().size(), 1);  // made even though its file is missing
    EXPECT_EQ(page->kindObjects().stampObjects().first()->objectClass(), KRObjectClass::Stamp);
    ASSERT_EQ(page->kindObjects().shapeObjects().size(), 1);
    EXPECT_EQ(page->kindObjects().shapeObjects().first()->objectClass(), KRObjectClass::Shape);
    ASSERT_EQ(page->objectsForClass(KRObjectClass::AdditionalImage).size(), 1);

    page->templateDataForSaving();
    const auto& layout = *record->editedPaperSize();
    ASSERT_EQ(layout.cliparts()->size(), 1);
    EXPECT_EQ(layout.cliparts()->first()->clipartName(), QStringLiteral("star.png"));
    ASSERT_EQ(layout.shapes()->size(), 1);
    // The shape and the photo are compared with a small tolerance, because their centres have
    // passed through the objects' frames and back.
    EXPECT_NEAR(layout.shapes()->first()->center().x(), 200, 1e-3);
    EXPECT_NEAR(layout.shapes()->first()->center().y(), -200, 1e-3);
    // A copy of the list, so that both ends of the search below belong to the same container.
    const auto photos = *layout.photos();
    // The free photo is found by its frame index -1, so the test does not depend on whether framed
    // or free photos are written first.
    const auto saved = std::find_if(photos.begin(), photos.end(), [](const auto& photo) { return photo->frameIndex() == -1; });
    ASSERT_NE(saved, photos.end());
    EXPECT_EQ((*saved)->imagePath(), work.filePath("b.jpg"));
    EXPECT_NEAR((*saved)->center().x(), 300, 1e-3);
    EXPECT_NEAR((*saved)->center().y(), 500, 1e-3);
}

// A page built for printing decodes each of its photos once, for the print.
TEST_F(PageBuildTest, aPageBuiltForPrintingDecodesEachPhotoOnce)
{
    printer->isDriverless = true;  // no correction, which would decode the photos too
    // Three photos on pages of two: the last page is only partly filled, and each colour shows
    // which photo landed where.
    const QList<QColor> colours{QColor(200, 30, 30), QColor(30, 160, 30), QColor(30, 30, 200)};
    QStringList photos;
    for (const QColor& colour : colours) {
        QImage photo(800, 600, QImage::Format_RGB32);
        photo.fill(colour);
        // The list's size before the new entry numbers the files, which gives photo0, photo1 and
        // photo2.
        photos << work.filePath(QStringLiteral("photo%1.jpg").arg(photos.size()));
        ASSERT_TRUE(photo.save(photos.last(), "JPEG", 95));
    }
    KREditDataManager::sharedManager().setLoadedProject(photoPages(photos));
    KRPageDataManager::sharedManager().initProjectPages();

    // The count runs on through the whole process, so only the difference belongs to this print.
    // It is read after the pages are set up and before the first print view is made.
    const int before = JpegDecodes::count();
    const QList<QImage> printed = printedPages();
    // Three photos, three decodes. A preview made along the way, or one decode for making the view
    // and another for drawing it, would raise the number.
    EXPECT_EQ(JpegDecodes::count() - before, photos.size());
    ASSERT_EQ(printed.size(), 2);
    for (qsizetype i = 0; i < colours.size(); ++i) {
        // Photo i lies on page i / 2 in frame i % 2, so photo 2 is on the second page in the upper
        // frame. The frame's centre serves directly as a pixel position, because the print is
        // drawn with one pixel to a print unit.
        const QColor shown = printed.at(i / 2).pixelColor(kFrames.at(i % 2).center().toPoint());
        EXPECT_LT(std::abs(shown.red() - colours.at(i).red()) + std::abs(shown.green() - colours.at(i).green())
                      + std::abs(shown.blue() - colours.at(i).blue()),
                  12)
            << "photo " << i;
    }
}

// A photo cut off after its header, on a page built for printing, is reported unreadable, beside a
// whole photo that prints.
TEST_F(PageBuildTest, aPrintReportsAPhotoCutOffAfterItsHeader)
{
    printer->isDriverless = true;
    const QString cut = work.filePath("cut.png");
    ASSERT_TRUE(writePhotoCutOffAfterItsHeader(cut));
    const QString whole = work.filePath("whole.jpg");
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(QColor(30, 30, 200));
    ASSERT_TRUE(photo.save(whole, "JPEG", 95));
    // The damaged photo goes into the upper frame and the whole one into the lower, so the good
    // photo comes after the failure and shows that the page was still finished.
    KREditDataManager::sharedManager().setLoadedProject(photoPages({cut, whole}));
    KRPageDataManager::sharedManager().initProjectPages();
    // The error list is shared, so it is emptied after the setup and holds only what the printing
    // reports.
    KRErrorUtils::utils().resetErrors();

    const QList<QImage> printed = printedPages();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_GT(printed.first().pixelColor(kFrames.at(1).center().toPoint()).blue(), 180);
    QList<int> codes;
    for (const auto& error : KRErrorUtils::utils().errors())
        codes << error->code();
    // Exactly one entry: the damaged file is reported once, however often it is asked for, and the
    // whole photo adds none.
    EXPECT_EQ(codes, QList<int>{KRError::imageReadFailed});
    // Leaves no error behind for the next test.
    KRErrorUtils::utils().resetErrors();
}
