// Thumbnails and print views of a generated 24-page design, beside the bare cost of drawing the
// same contents with QPainter straight into images and into one 360 dpi PDF of the same sizes.
//
// Each page has a tiled pattern background (small tiles). The object kinds join the design as the
// page builds them (KRPageKinds); until photos and texts do, the pages show their backgrounds.

#include "BenchTiming.h"
#include "KREditDataManager.h"
#include "KREditView.h"
#include "KRPageDataManager.h"
#include "KRPrinterServices.h"
#include "ViewRenderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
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

// A 24-page photo book whose pages show the tile file as their pattern.
std::shared_ptr<KRTemplateProject> generatedDesign(const QString& tilePath)
{
    auto project = std::make_shared<KRTemplateProject>();
    for (int i = 0; i < pageCount; ++i) {
        auto pattern = std::make_shared<KRTemplateBackgroundPattern>();
        pattern->setType(1);
        pattern->setSize(1);
        pattern->setFilePath(tilePath);
        auto background = std::make_shared<KRTemplateBackgroundData>();
        background->setBackgroundPattern(pattern);
        auto layout = std::make_shared<KRTemplatePaperSizeObject>();
        layout->setSize(paper);
        layout->setBackgroundData(background);
        auto page = std::make_shared<KRTemplateInfo>();
        page->setEditedPaperSize(layout);
        project->addTemplateInfo(page);
    }
    return project;
}

void drawTiles(QPainter& painter, const QImage& tile, const QSizeF& area, double scale)
{
    const double side = std::ceil(smallTileSide * scale);
    for (double y = 0; y < area.height(); y += side) {
        for (double x = 0; x < area.width(); x += side)
            painter.drawImage(QRectF(x, y, side, side), tile);
    }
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

    KRPrinterServices::install(std::make_shared<BenchPrinter>());
    KREditDataManager& session = KREditDataManager::sharedManager();
    session.setLoadedProject(generatedDesign(tilePath));
    session.setEditMode(KREditDataManager::editModePhotoBook);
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
            drawTiles(painter, decoded, QSizeF(thumbnailSize), thumbnailScale);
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
            drawTiles(painter, decoded, paper, 1.0);
        }
    });
    printComparison("24 print views in one 360 dpi PDF", printViews, barePdf);
    return 0;
}
