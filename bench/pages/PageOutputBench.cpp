// Thumbnails and print views of a generated 24-page design, beside the bare cost of drawing the
// same contents with QPainter straight into images and into one 360 dpi PDF of the same sizes.
//
// Each page has a tiled pattern background (small tiles), four camera-size photos (4000 x 3000
// JPEG files) in a grid of four frames and two texts.

#include "BenchTiming.h"
#include "KREditDataManager.h"
#include "KREditSessionObjectContext.h"
#include "KREditView.h"
#include "KRPageDataManager.h"
#include "KRPrinterServices.h"
#include "ViewRenderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int pageCount = 24;
constexpr int rounds = 5;
const QSizeF paper(2098, 2976);          // print units
constexpr double smallTileSide = 567.0;  // print units
constexpr double thumbnailScale = 0.1;

// A printer whose paper is the design's, borderless.
class BenchPrinter : public KRPrinterServices
{
public:
    bool setPrinterSettingWithTemplate(const std::shared_ptr<KRTemplateInfo>&) override { return true; }
    bool isSupportPaperSizeSelectedPrinter(const QString&) override { return true; }
    bool isSelectedPrinterDriverless() override { return true; }
    std::optional<qint64> selectedMediaTypeValue() override { return std::nullopt; }
    KRPrinterPaperGeometry selectedPaperGeometry() override
    {
        KRPrinterPaperGeometry geometry;
        geometry.applicationPaperRect = KRPaperEdges{0, 0, paper.width(), paper.height()};
        geometry.drawImagePaperRect = geometry.applicationPaperRect;
        return geometry;
    }
};

// The four photo frames of a page (print units): two by two, 4:3, with 60-unit gaps.
QList<QRectF> photoFrames()
{
    const double width = (paper.width() - 3 * 60.0) / 2.0;
    const double height = width * 3.0 / 4.0;
    QList<QRectF> frames;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column)
            frames << QRectF(60.0 + column * (width + 60.0), 300.0 + row * (height + 60.0), width, height);
    }
    return frames;
}

// The two texts of a page: its title above the photos and a line below them.
const QList<QPair<QString, QRectF>> texts{
    {QStringLiteral("Summer by the lake"), QRectF(200, 80, 1698, 180)},
    {QStringLiteral("Page notes and the names of everyone"), QRectF(200, 2400, 1698, 160)}};
constexpr qint64 textPoints = 24;

// A 24-page photo book whose pages show the tile file as their pattern, the four photos in their
// frames and the two texts; every page uses the same files.
std::shared_ptr<KRTemplateProject> generatedDesign(const QString& tilePath, const QStringList& photoPaths)
{
    const QPointF centre(paper.width() / 2.0, paper.height() / 2.0);
    QJsonArray frames;
    QJsonArray photos;
    const QList<QRectF> rects = photoFrames();
    for (int i = 0; i < rects.size(); ++i) {
        const QRectF& rect = rects.at(i);
        frames.append(QJsonObject{{"topleft", QJsonArray{rect.x(), rect.y()}},
                                  {"size", QJsonArray{rect.width(), rect.height()}},
                                  {"index", i + 1},
                                  {"zindex", i + 1}});
        const QPointF at = rect.center() - centre;
        photos.append(QJsonObject{{"center", QJsonArray{at.x(), at.y()}},
                                  {"originalsize", QJsonArray{4000, 3000}},
                                  {"scale", rect.width() / 4000.0},
                                  {"imagePath", photoPaths.at(i)},
                                  {"frameIndex", i + 1}});
    }
    QJsonArray messages;
    for (const auto& [content, rect] : texts) {
        const QPointF at = rect.center() - centre;
        messages.append(QJsonObject{{"content", content},
                                    {"type", "textframe"},
                                    {"center", QJsonArray{at.x(), at.y()}},
                                    {"size", QJsonArray{rect.width(), rect.height()}},
                                    {"scale", 1},
                                    {"fontInfo", QJsonObject{{"size", textPoints}, {"color", QJsonArray{0, 0, 0, 255}}}}});
    }
    const QJsonObject json{{"size", QJsonArray{paper.width(), paper.height()}},
                           {"imageFrames", frames},
                           {"photos", photos},
                           {"messages", messages}};
    auto project = std::make_shared<KRTemplateProject>();
    for (int i = 0; i < pageCount; ++i) {
        auto pattern = std::make_shared<KRTemplateBackgroundPattern>();
        pattern->setType(1);
        pattern->setSize(1);
        pattern->setFilePath(tilePath);
        auto background = std::make_shared<KRTemplateBackgroundData>();
        background->setBackgroundPattern(pattern);
        auto layout = std::make_shared<KRTemplatePaperSizeObject>();
        layout->parseInfoDictionary(json);
        layout->setBackgroundData(background);
        auto page = std::make_shared<KRTemplateInfo>();
        page->setIsCreatedByVer3Orlater(true);
        page->setEditedPaperSize(layout);
        project->addTemplateInfo(page);
    }
    return project;
}

// The page's contents at scale: tiles (the tile decoded once for all pages), the photos read from
// their files and scaled into their frames (each page reads its own), the texts.
void drawPage(QPainter& painter, const QImage& tile, const QStringList& photoPaths, const QSizeF& area, double scale)
{
    const double side = std::ceil(smallTileSide * scale);
    for (double y = 0; y < area.height(); y += side) {
        for (double x = 0; x < area.width(); x += side)
            painter.drawImage(QRectF(x, y, side, side), tile);
    }
    const QList<QRectF> rects = photoFrames();
    for (int i = 0; i < rects.size(); ++i) {
        const QRectF& r = rects.at(i);
        painter.drawImage(QRectF(r.topLeft() * scale, r.size() * scale), QImage(photoPaths.at(i)));
    }
    QFont font;
    font.setPixelSize(std::max(1, int(std::lround(textPoints * 5.0 * scale))));  // print units
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const auto& [content, rect] : texts)
        painter.drawText(QRectF(rect.topLeft() * scale, rect.size() * scale), Qt::AlignCenter, content);
}

QString writePhoto(const QString& path, const QColor& colour)
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, colour);
    gradient.setColorAt(1, colour.darker(300));
    painter.fillRect(photo.rect(), gradient);
    painter.end();
    if (!photo.save(path, "JPEG", 90))
        qFatal("photo not written");
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
    QGuiApplication application(argc, argv);
    QImage tile(400, 400, QImage::Format_RGB32);
    tile.fill(QColor(250, 200, 0));
    QPainter(&tile).fillRect(0, 0, 200, 200, QColor(0, 160, 0));
    const QString tilePath = folder.filePath("ptS.png");
    tile.save(tilePath);
    QStringList photoPaths;
    for (const QColor& colour : {QColor(200, 80, 40), QColor(40, 160, 200), QColor(90, 180, 60), QColor(220, 200, 90)})
        photoPaths << writePhoto(folder.filePath(QStringLiteral("photo-%1.jpg").arg(photoPaths.size() + 1)), colour);

    KRPrinterServices::install(std::make_shared<BenchPrinter>());
    KRObjectContext::install(std::make_shared<KREditSessionObjectContext>());
    KREditDataManager& session = KREditDataManager::sharedManager();
    session.setLoadedProject(generatedDesign(tilePath, photoPaths));
    session.setEditMode(KREditMode::photoBook);
    KRPageDataManager& pages = KRPageDataManager::sharedManager();
    pages.initProjectPages();

    const double thumbnails = medianMilliseconds(rounds, [&] { pages.updateAllPageThumbnail(); });
    const QSize thumbnailSize(int(std::ceil(paper.width() * thumbnailScale)), int(std::ceil(paper.height() * thumbnailScale)));
    const double bareThumbnails = medianMilliseconds(rounds, [&] {
        const QImage decoded(tilePath);
        for (int i = 0; i < pageCount; ++i) {
            QImage image(thumbnailSize, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            drawPage(painter, decoded, photoPaths, QSizeF(thumbnailSize), thumbnailScale);
        }
    });
    printComparison("24 page thumbnails", thumbnails, bareThumbnails);

    const QString pdfPath = folder.filePath("pages.pdf");
    const double printViews = medianMilliseconds(rounds, [&] {
        std::vector<std::shared_ptr<KREditView>> views;
        QList<ViewNode*> sheets;
        for (const auto& entry : pages.pageDataList()) {
            views.push_back(entry->createPrintView(false));
            sheets << views.back().get();
        }
        if (!ViewRenderer::writePdf(sheets, pdfPath, PaintContext(PaintContext::Target::Print)))
            qFatal("print views not written");
    });
    const double barePdf = medianMilliseconds(rounds, [&] {
        const QImage decoded(tilePath);
        QPdfWriter writer(folder.filePath("bare.pdf"));
        writer.setResolution(ViewRenderer::kPrintResolution);
        writer.setPageSize(
            QPageSize(paper / ViewRenderer::kPrintResolution, QPageSize::Inch, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        for (int i = 0; i < pageCount; ++i) {
            if (i > 0)
                writer.newPage();
            drawPage(painter, decoded, photoPaths, paper, 1.0);
        }
    });
    printComparison("24 print views in one 360 dpi PDF", printViews, barePdf);
    return 0;
}
