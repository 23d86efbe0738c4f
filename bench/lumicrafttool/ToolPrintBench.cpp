// Times the quick-print tool's job set for 20 photos of 4000 x 3000 pixels, from the files given to
// the last job queued on the private CUPS server's photo printer, against decoding and scaling the
// same files to the printed size with QImageReader alone, in paired rounds. The job set corrects each
// JPEG first, as the Photo set does; the same photos are also timed as plain print jobs one after the
// other without the correction. The process keeps freed pictures' memory as the tool program does,
// and hands it back before every timed run of either side, so both start alike. Prints the
// process's peak memory after the job sets.
#include "BenchTiming.h"
#include "CupsFixture.h"
#include "KRAlertPresenter.h"
#include "KRCustom.h"
#include "KRToolImageLayout.h"
#include "KRToolImagePrintView.h"
#include "KRToolMemory.h"
#include "KRToolPrintManager.h"
#include "KRToolPrinterManager.h"
#include "KRToolSettingManager.h"
#include "KRUnits.h"
#include "SimulatedPrinters.h"

#include <QApplication>
#include <QEventLoop>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {

constexpr int kPhotoCount = 20;
constexpr QSize kPhotoSize(4000, 3000);
constexpr int kRounds = 5;

// Nothing on screen: every alert answers at once.
class SilentAlerts : public KRAlertPresenter
{
public:
    int runModal(KRAlert&) override
    {
        ++shown;
        return kAlertFirstButtonReturn;
    }
    int shown = 0;
};

QStringList writePhotos(const QString& folder)
{
    QStringList paths;
    QImage photo(kPhotoSize, QImage::Format_RGB32);
    for (int i = 0; i < kPhotoCount; ++i) {
        // A photo-like picture: gradients and noise, so the JPEG is of a realistic size.
        QPainter painter(&photo);
        QLinearGradient gradient(0, 0, kPhotoSize.width(), kPhotoSize.height());
        gradient.setColorAt(0, QColor::fromHsv((i * 37) % 360, 180, 230));
        gradient.setColorAt(1, QColor::fromHsv((i * 37 + 120) % 360, 200, 80));
        painter.fillRect(photo.rect(), gradient);
        for (int dot = 0; dot < 20000; ++dot) {
            QRandomGenerator* random = QRandomGenerator::global();
            painter.fillRect(random->bounded(kPhotoSize.width()), random->bounded(kPhotoSize.height()), 6, 6,
                             QColor::fromRgb(random->generate()));
        }
        painter.end();
        paths << QStringLiteral("%1/photo%2.jpg").arg(folder).arg(i);
        photo.save(paths.last(), "JPG", 90);
    }
    return paths;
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    KRToolMemory::keepFreedPicturesForReuse();
    QApplication app(argc, argv);
    const CupsFixture& fixture = CupsFixture::shared();
    if (!fixture.isRunning()) {
        std::fprintf(stderr, "ToolPrintBench: %s\n", qPrintable(fixture.errorString()));
        return 1;
    }
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.filePath("config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
    const auto alerts = std::make_shared<SilentAlerts>();
    KRAlertPresenter::install(alerts);
    const QStringList photos = writePhotos(folder.path());

    const auto facade = SimulatedPrinters::facade(QStringLiteral(CAPSBRIDGE_LIBRARY));
    KRToolPrinterManager printers(*facade);
    printers.selectPrinterWithName(fixture.photoQueue(), false);
    KRToolSettingManager settings(printers, folder.filePath("toolsetting.plist"), QString());
    KRToolPrintManager printManager(printers, settings);

    // The bare work: each file decoded and scaled to the size the page prints it at.
    const QSizeF page = KRToolImagePrintView::printFrame(printers).size();
    const auto bare = [&] {
        for (const QString& path : photos) {
            QImageReader reader(path);
            reader.setAutoTransform(true);
            const auto placed = KRToolImageLayout::layout(page, reader.size(), KRToolImageLayout::Fitting::Fill, true);
            reader.setScaledSize((placed.frame.size() * KRUnits::printUnitsPerPoint).toSize());
            const QImage image = reader.read();
            Q_UNUSED(image);
        }
    };
    const auto jobSet = [&] {
        QEventLoop loop;
        printManager.printItemWithPaths(photos, [&] { loop.quit(); });
        loop.exec();
    };
    // The progress window closes a second after the set ends: awaited before each run, untimed.
    const auto afterTheWindow = [&] {
        while (printManager.isPrinting())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        KRToolMemory::releaseKeptMemory();
    };
    comparePaired("tool job set of 20 photos 4000x3000 (corrected)", kRounds, jobSet, bare, afterTheWindow);
    const double jobSetPeak = peakMegabytes();
    if (alerts->shown > 0) {
        std::fprintf(stderr, "ToolPrintBench: the job set failed (%d alerts)\n", alerts->shown);
        return 1;
    }
    const auto withoutCorrection = [&] {
        printManager.setPrinterSettingWithInfo(settings.photoSettingInfo());
        for (const QString& path : photos)
            printManager.printImageWithPath(path, KRToolImageLayout::Fitting::Fill, true, false);
    };
    comparePaired("tool print jobs of the same photos, one after the other (no correction)", kRounds, withoutCorrection,
                  bare, afterTheWindow);
    std::printf("peak memory after the job set: %.0f MB\n", jobSetPeak);
    std::fflush(stdout);
    return 0;
}
