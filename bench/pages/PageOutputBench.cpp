// A generated photo book printed into one 360 dpi PDF (every page's print view), against the bare
// work of the same print: each photo decoded once at its frame's print size (the decoder's own
// reduction, then a smooth resample to the exact size) and drawn with QPdfWriter. Also the
// first thumbnails of pages that are not open (each round finds photos the program has not read
// yet), against decoding the same photos at the size the thumbnail draws them and drawing them
// there. Interleaved rounds; the print's goal is the peer's time (each photo decoded once, as the
// peer does); the sizes of both PDFs, how far one print of each side raises the peak
// memory of a fresh process of this program ("--peak-of project|peer", which prints just that in
// kilobytes), and this process's peak memory are printed too.
//
// Each page has two 2600 x 1950 frames (print units), each filled with a 4000 x 3000 JPEG photo
// file of its own (copies of four generated pictures). "--pages N" sets the page count (default 4,
// so the run stays within a minute; the photo book of the figures is 24 pages).

#include "KREditDataManager.h"
#include "KREditSessionObjectContext.h"
#include "KREditView.h"
#include "KRIdentifier.h"
#include "KRPageDataManager.h"
#include "KRPrinterServices.h"
#include "BenchMemory.h"
#include "BenchTiming.h"
#include "ViewRenderer.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int rounds = 3;
constexpr int printRounds = 5;
constexpr int distinctPhotos = 4;
const QSize photoSize(4000, 3000);
const QSizeF paper(2800, 4200);  // print units
const QList<QRectF> frames{QRectF(100, 100, 2600, 1950), QRectF(100, 2150, 2600, 1950)};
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
    KRPrinterPaperGeometry cardPaperGeometry(bool) override { return {}; }
};

// The photo of a frame of a page.
QString photoOf(const QStringList& photoPaths, int page, int frame)
{
    return photoPaths.at((page * int(frames.size()) + frame) % photoPaths.size());
}

std::shared_ptr<KRTemplateProject> generatedBook(int pageCount, const QStringList& photoPaths)
{
    const QPointF centre(paper.width() / 2.0, paper.height() / 2.0);
    auto project = std::make_shared<KRTemplateProject>();
    for (int page = 0; page < pageCount; ++page) {
        QJsonArray frameRecords;
        QJsonArray photos;
        for (int i = 0; i < frames.size(); ++i) {
            const QRectF& rect = frames.at(i);
            frameRecords.append(QJsonObject{{"topleft", QJsonArray{rect.x(), rect.y()}},
                                            {"size", QJsonArray{rect.width(), rect.height()}},
                                            {"index", i + 1},
                                            {"zindex", i + 1}});
            const QPointF at = rect.center() - centre;
            photos.append(QJsonObject{{"center", QJsonArray{at.x(), at.y()}},
                                      {"originalsize", QJsonArray{photoSize.width(), photoSize.height()}},
                                      {"scale", rect.width() / photoSize.width()},
                                      {"imagePath", photoOf(photoPaths, page, i)},
                                      {"frameIndex", i + 1}});
        }
        auto layout = std::make_shared<KRTemplatePaperSizeObject>();
        layout->parseInfoDictionary(QJsonObject{
            {"size", QJsonArray{paper.width(), paper.height()}}, {"imageFrames", frameRecords}, {"photos", photos}});
        // Each photo has its management ID, as in a project opened from its file.
        for (const auto& photo : *layout->photos())
            photo->setManageID(KRIdentifier::newUUIDString());
        auto info = std::make_shared<KRTemplateInfo>();
        info->setIsCreatedByVer3Orlater(true);
        info->setEditedPaperSize(layout);
        project->addTemplateInfo(info);
    }
    return project;
}

// A photo-like picture: a gradient with grain, so it decodes and compresses like a photo.
QString writePhoto(const QString& path, int seed)
{
    QImage photo(photoSize, QImage::Format_RGB32);
    QRandomGenerator random(quint32(seed + 1));
    const QColor from = QColor::fromHsv(seed * 83 % 360, 170, 230);
    const QColor to = QColor::fromHsv((seed * 83 + 150) % 360, 200, 70);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const double t = double(x + y) / double(photo.width() + photo.height());
            const int grain = int(random.bounded(16)) - 8;
            const auto mix = [&](int a, int b) { return std::clamp(int(a + t * (b - a)) + grain, 0, 255); };
            line[x] = qRgb(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
        }
    }
    if (!photo.save(path, "JPEG", 90))
        qFatal("photo not written");
    return path;
}

void writeBarePdf(const QString& path, int pageCount, const QStringList& photoPaths)
{
    QPdfWriter writer(path);
    writer.setResolution(ViewRenderer::kPrintResolution);
    writer.setPageSize(QPageSize(paper / ViewRenderer::kPrintResolution, QPageSize::Inch, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0)
            writer.newPage();
        for (int i = 0; i < frames.size(); ++i) {
            const QRectF& frame = frames.at(i);
            QImageReader reader(photoOf(photoPaths, page, i));
            reader.setScaledSize(frame.size().toSize());
            painter.drawImage(frame.topLeft(), reader.read());
        }
    }
}

// The value after the option, or null.
const char* argumentAfter(int argc, char** argv, const char* option)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0)
            return argv[i + 1];
    }
    return nullptr;
}

int pageCountArgument(int argc, char** argv)
{
    const char* pages = argumentAfter(argc, argv, "--pages");
    return pages ? std::max(1, std::atoi(pages)) : 4;
}

// How far one print of the side raises the peak memory of a fresh process of this program, MB.
double peakGrowthMegabytesOf(const char* side, int pageCount)
{
    QProcess child;
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--pages"), QString::number(pageCount), QStringLiteral("--peak-of"), QString::fromLatin1(side)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        qFatal("the peak memory of one print was not measured");
    return child.readAllStandardOutput().trimmed().toDouble() / 1024.0;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int pageCount = pageCountArgument(argc, argv);
    QTemporaryDir folder;
    qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
    QGuiApplication application(argc, argv);
    QStringList pictures;
    for (int i = 0; i < distinctPhotos; ++i)
        pictures << writePhoto(folder.filePath(QStringLiteral("picture-%1.jpg").arg(i + 1)), i);
    QStringList photoPaths;
    for (int i = 0; i < pageCount * int(frames.size()); ++i) {
        photoPaths << folder.filePath(QStringLiteral("photo-%1.jpg").arg(i + 1));
        if (!QFile::copy(pictures.at(i % distinctPhotos), photoPaths.last()))
            qFatal("photo not copied");
    }

    KRPrinterServices::install(std::make_shared<BenchPrinter>());
    KRObjectContext::install(std::make_shared<KREditSessionObjectContext>());
    KREditDataManager& session = KREditDataManager::sharedManager();
    session.setLoadedProject(generatedBook(pageCount, photoPaths));
    session.setEditMode(KREditMode::photoBook);
    KRPageDataManager& pages = KRPageDataManager::sharedManager();
    pages.initProjectPages();

    const QString projectPdf = folder.filePath("pages.pdf");
    const QString barePdf = folder.filePath("bare.pdf");
    // As the print run does: every page's print view first, then the document.
    const auto printProject = [&] {
        std::vector<std::shared_ptr<KREditView>> views;
        QList<ViewNode*> sheets;
        for (const auto& entry : pages.pageDataList()) {
            views.push_back(entry->createPrintView(false));
            sheets << views.back().get();
        }
        if (!ViewRenderer::writePdf(sheets, projectPdf, PaintContext(PaintContext::Target::Print)))
            qFatal("print views not written");
    };
    const auto printPeer = [&] { writeBarePdf(barePdf, pageCount, photoPaths); };
    if (const char* side = argumentAfter(argc, argv, "--peak-of")) {
        // The set-up's freed memory goes back first, so that the print cannot reuse it unseen.
        malloc_trim(0);
        const long growth = std::strcmp(side, "project") == 0 ? BenchSupport::peakGrowthKilobytesInProcess(printProject)
                                                              : BenchSupport::peakGrowthKilobytesInProcess(printPeer);
        std::printf("%ld\n", growth);
        return 0;
    }

    // No page is open, so each thumbnail builds its page for the moment and decodes the page's
    // photos: the bare thumbnails decode the same photos at their frames' thumbnail size and draw them.
    // Before each round every photo file becomes a new version (a new modification time), which the
    // program has not read yet: the image loader knows a file it has read only while it is unchanged.
    const auto photosNew = [&] {
        for (const QString& path : photoPaths) {
            QFile photo(path);
            if (!photo.open(QIODevice::ReadWrite)
                || !photo.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime))
                qFatal("photo not renewed");
        }
    };
    const QSize thumbnailSize(int(std::ceil(paper.width() * thumbnailScale)), int(std::ceil(paper.height() * thumbnailScale)));
    comparePaired(
        qPrintable(QStringLiteral("%1 page thumbnails").arg(pageCount)), rounds, [&] { pages.updateAllPageThumbnail(); },
        [&] {
            for (int page = 0; page < pageCount; ++page) {
                QImage image(thumbnailSize, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
                for (int i = 0; i < frames.size(); ++i) {
                    const QRectF drawn(frames.at(i).topLeft() * thumbnailScale, frames.at(i).size() * thumbnailScale);
                    QImageReader reader(photoOf(photoPaths, page, i));
                    reader.setScaledSize(drawn.size().toSize());
                    painter.drawImage(drawn, reader.read());
                }
            }
        },
        photosNew);
    // One untimed print of each side first: the process's first print pays for what any first print
    // does (code and fonts read in, the allocator's first growth), whichever side runs it. Before
    // each timed print the freed memory goes back, so that neither side finds the other's left over.
    printProject();
    printPeer();
    const QString printName = QStringLiteral("photo book of %1 pages to one 360 dpi PDF").arg(pageCount);
    const PairedFigures print
        = comparePaired(qPrintable(printName), printRounds, printProject, printPeer, [] { malloc_trim(0); });
    printGoal(qPrintable(printName), print.ratioMedian, 1.0);
    const double projectPeak = peakGrowthMegabytesOf("project", pageCount);
    const double peerPeak = peakGrowthMegabytesOf("peer", pageCount);
    std::printf("photo book print, peak memory growth: project %.0f MB, peer %.0f MB, ratio %.2f\n", projectPeak, peerPeak,
                projectPeak / peerPeak);
    const double projectBytes = double(QFileInfo(projectPdf).size());
    const double bareBytes = double(QFileInfo(barePdf).size());
    std::printf("photo book PDF: project %.1f MB, peer %.1f MB, ratio %.2f; peak memory %.0f MB\n", projectBytes / 1e6,
                bareBytes / 1e6, projectBytes / bareBytes, peakMegabytes());
    return 0;
}
