// Opens the photo selection window on a folder of 1,000 JPEG photos of 4000 × 3000 pixels and
// times the first screen of thumbnails and all thumbnails, beside decoding the same files with
// QImageReader::setScaledSize alone on the same number of threads; prints the peak memory of the
// process. Runs offscreen.
#include "BenchTiming.h"
#include "KRAlertController.h"
#include "KRMainWindowShell.h"
#include "KRConfig.h"
#include "KRImageBrowserModel.h"
#include "KRPhotoSelectionFolderOutlineViewController.h"
#include "KRPhotoSelectionImageBrowserController.h"
#include "KRPhotoSelectionWindowController.h"
#include "KRThumbnailLoader.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QListView>
#include <QMainWindow>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThreadPool>

#include <sys/resource.h>

#include <atomic>
#include <cstdio>

namespace {

// The run hangs on this number: it sets how many files are written, ends the wait for thumbnails
// and decides the exit status. The label of the last comparison spells out 1000 by itself and has
// to be changed along with it.
constexpr int photoCount = 1000;
constexpr QSize photoSize(4000, 3000);

// A photo-like picture: gradients and shapes, so the encoder and decoder do real work.
QByteArray photoBytes(int seed)
{
    QImage image(photoSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, photoSize.width(), photoSize.height());
    // The remainder keeps the hue in the 0 to 359 that fromHsv accepts. Seed 4 gives 148 here and
    // 364 % 360 = 4 for the other end of the gradient.
    gradient.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 160, 230));
    gradient.setColorAt(1, QColor::fromHsv(seed * 91 % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    // A fixed seed per picture repeats the same random sequence on every run, so timings of
    // different runs stay comparable.
    QRandomGenerator random(quint32(seed + 1));
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromHsv(random.bounded(360), random.bounded(255), random.bounded(255), 160));
        painter.drawEllipse(QPoint(random.bounded(photoSize.width()), random.bounded(photoSize.height())),
                            random.bounded(20, 300), random.bounded(20, 300));
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 88);
    return bytes;
}

// 1,000 files from a few distinct pictures (a decode costs the same whatever the file's name).
QStringList writePhotos(const QString& folder)
{
    QList<QByteArray> pictures;
    for (int seed = 0; seed < 8; ++seed)
        pictures.append(photoBytes(seed));
    QStringList paths;
    for (int i = 0; i < photoCount; ++i) {
        const QString path = folder + QStringLiteral("/IMG_%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0'));
        QFile file(path);
        // With eight pictures, files 1, 9, 17 and so on hold the same bytes, 125 files for each
        // picture. A file that cannot be opened or written ends the process, as the waits and
        // counts below need the full set.
        if (!file.open(QIODevice::WriteOnly) || file.write(pictures[i % pictures.size()]) < 0)
            qFatal("cannot write %s", qPrintable(path));
        paths.append(path);
    }
    return paths;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes, so 524288 becomes 512. It is a high-water mark that
    // never falls while the process lives.
    return double(usage.ru_maxrss) / 1024.0;
}

// Every visible photo row has its thumbnail made; visible counts them.
bool firstScreenMade(KRPhotoSelectionWindowController& window, int& visible)
{
    KRPhotoSelectionImageBrowserController& browser = *window.photoSelectionImageBrowserController();
    QListView* view = browser.view();
    const QRect shown = view->viewport()->rect();
    visible = 0;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        // A row that is not laid out has an empty rectangle, which intersects nothing, so it is
        // passed over like one scrolled out of view.
        if (!view->visualRect(index).intersects(shown))
            continue;
        ++visible;
        const QString path = index.data(KRImageBrowserModel::PathRole).toString();
        // The first missing thumbnail ends the check, which leaves visible at a partial count; it
        // is complete only when the answer is true.
        if (window.thumbnailLoader().thumbnail(path, browser.decodeSide()).isNull())
            return false;
    }
    // Without a visible row the answer is false, so a list still empty does not pass for a
    // finished screen.
    return visible > 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // QApplication picks its platform plugin while it is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    std::printf("writing %d photos of %d x %d...\n", photoCount, photoSize.width(), photoSize.height());
    const QStringList paths = writePhotos(folder.path());
    KRConfig::setSelectedLatestFolder(folder.path());
    KRConfig::setSelectedLatestFolderType(5);

    QMainWindow mainWindow;
    mainWindow.resize(1280, 800);
    mainWindow.show();
    KRApplicationShell::install(std::make_shared<KRMainWindowShell>(&mainWindow));
    // This peak already includes making the photos, where one uncompressed picture takes 4000 x
    // 3000 x 4 bytes, or 48 million. The later figure can only be equal or higher.
    const double memoryBefore = peakMegabytes();

    // The folder is the volumes row, so the window opens straight on it.
    KRPhotoSelectionWindowController window(
        [&folder] { return new KRPhotoSelectionFolderOutlineViewController(folder.path(), [] { return QStringList(); }); });
    const int threads = QThread::idealThreadCount();
    QElapsedTimer timer;
    timer.start();
    window.showPhotoSelection([](bool) {});
    KRPhotoSelectionImageBrowserController& browser = *window.photoSelectionImageBrowserController();
    // Atomic because the lambda is connected without a context object and so runs in whichever
    // thread emits the signal.
    std::atomic<int> made{0};
    QObject::connect(&window.thumbnailLoader(), &KRThumbnailLoader::thumbnailReady,
                     [&](const QString&, int side) { made += side == browser.decodeSide() ? 1 : 0; });
    double listed = 0;
    double firstScreen = 0;
    int firstScreenCount = 0;
    while (made < photoCount) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Zero stands for "not reached yet" in listed and firstScreen, so each time is taken once,
        // at the first pass that finds its condition met.
        if (listed == 0 && browser.displayItems().size() == photoCount)
            listed = double(timer.nsecsElapsed()) / 1e6;
        if (listed > 0 && firstScreen == 0 && firstScreenMade(window, firstScreenCount)) {
            // repaint() draws at once, where update() would only queue it, so the time includes
            // drawing the thumbnails.
            browser.view()->viewport()->repaint();
            firstScreen = double(timer.nsecsElapsed()) / 1e6;
        }
    }
    const double all = double(timer.nsecsElapsed()) / 1e6;
    // Read before the bare decoding, whose own memory could otherwise raise the peak.
    const double windowPeak = peakMegabytes();
    const int side = browser.decodeSide();

    // The bare work: the same files reduced while decoding to the same side, on as many threads.
    std::atomic<int> decoded{0};
    const auto bareDecode = [&](const QStringList& files) {
        QThreadPool pool;
        pool.setMaxThreadCount(threads);
        QElapsedTimer bareTimer;
        bareTimer.start();
        for (const QString& path : files) {
            pool.start([path, side, &decoded] {
                QImageReader reader(path);
                const QSize size = reader.size();
                // The longer edge is brought to side: for 250, the factor is 250 / 4000 = 0.0625
                // and the size 250 x 187, with 187.5 cut down.
                const double factor = double(side) / std::max(size.width(), size.height());
                reader.setScaledSize(QSize(int(size.width() * factor), int(size.height() * factor)));
                if (!reader.read().isNull())
                    ++decoded;
            });
        }
        // Waiting here makes the time cover all tasks and keeps decoded and the pool in scope
        // until the last one ends.
        pool.waitForDone();
        return double(bareTimer.nsecsElapsed()) / 1e6;
    };
    const double bareFirstScreen = bareDecode(paths.mid(0, firstScreenCount));
    // The shorter run has already counted its files; with 12 of them the total would reach 1012
    // and the exit status would report a failure.
    decoded = 0;
    const double bare = bareDecode(paths);

    std::printf("photo browser, %d threads, thumbnails of %d px: listed %.0f ms, first screen %.0f ms, all %.0f ms\n", threads,
                side, listed, firstScreen, all);
    printComparison("first screen", firstScreen, bareFirstScreen);
    printComparison("all thumbnails of 1000 photos", all, bare);
    std::printf("peak memory: %.0f MB before the window, %.0f MB with the window (bare decode run after it)\n", memoryBefore,
                windowPeak);
    return decoded == photoCount ? 0 : 1;
}
