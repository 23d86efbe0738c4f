// Packing a saved project (24 pages, each a 12-megapixel JPEG photo and its page JSON) into its
// archive, against copying the same files into a folder; the former packing with the zip tool's
// default compression of every file is printed beside for reference.
// Each figure is the best of three runs.

#include "BenchTiming.h"
#include "KRArchiveTool.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int pages = 24;
constexpr int runs = 3;

// A photo-like picture: smooth colour fields with grain, saved as a JPEG of quality 90.
QByteArray photo(int seed)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    // Seeding with the page number gives each page its own grain, and the same grain on every run
    // of the benchmark.
    QRandomGenerator random{quint32(seed)};
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // One grain value from 0 to 23 is added to all three channels, and the mask wraps each
            // sum into a byte. At x = 3999 with seed 23 and grain 23, red is 249 + 23 + 161 = 433,
            // stored as 177.
            const int grain = int(random.bounded(24));
            line[x] = qRgb((x / 16 + grain + seed * 7) & 0xFF, (y / 12 + grain) & 0xFF, ((x + y) / 20 + grain) & 0xFF);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::printf("cannot write %s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv)
{
    // The platform is chosen when the application object is constructed, so this has to be set
    // before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("project"));
    qint64 total = 0;
    for (int page = 0; page < pages; ++page) {
        const QString folder = project + QStringLiteral("/page%1").arg(page);
        const QByteArray picture = photo(page);
        // Only the JPEG bytes are counted; the page JSON is left out of the printed size.
        total += picture.size();
        writeFile(folder + QStringLiteral("/photo.jpg"), picture);
        // 200 copies of a 30-byte object give 6,000 bytes of repetitive text, which compresses
        // well, unlike the JPEG beside it.
        writeFile(folder + QStringLiteral("/_info.json"), QByteArray("{\"frame\": [12.5, 30, 100, 80]}").repeated(200));
    }
    std::printf("project archive: %d pages, %.1f MB of photos\n", pages, double(total) / 1e6);

    const QString archive = dir.filePath(QStringLiteral("saved.lcpx"));
    const QString copy = dir.filePath(QStringLiteral("copy"));
    const double packed = bestSeconds(
        runs, [&] { QFile::remove(archive); }, [&] { KRArchiveTool().zip(archive, project); });
    // QFile::copy does not overwrite an existing file, so the folder has to be gone before each
    // run, or later runs would copy nothing.
    const double copied = bestSeconds(
        runs, [&] { QDir(copy).removeRecursively(); },
        [&] {
            for (int page = 0; page < pages; ++page) {
                const QString from = project + QStringLiteral("/page%1").arg(page);
                const QString to = copy + QStringLiteral("/page%1").arg(page);
                QDir().mkpath(to);
                for (const QString& name : QDir(from).entryList(QDir::Files))
                    QFile::copy(from + u'/' + name, to + u'/' + name);
            }
        });
    const QString former = dir.filePath(QStringLiteral("former.zip"));
    // Given an existing archive, zip updates it instead of starting afresh, hence the removal
    // here.
    const double compressedAll = bestSeconds(
        runs, [&] { QFile::remove(former); },
        [&] {
            QProcess zip;
            // Running inside the project folder keeps the stored names relative to it. No shell is
            // involved, so zip itself receives the "*" and matches it through the subfolders.
            zip.setWorkingDirectory(project);
            zip.start(QStringLiteral("/usr/bin/zip"), {QStringLiteral("-qR"), former, QStringLiteral("*")});
            // -1 turns off the default limit of 30 seconds, which could otherwise cut the wait
            // short.
            zip.waitForFinished(-1);
        });
    // Both ratios divide by the plain copy, so 1.00 means as fast as copying and 2.00 twice as
    // long.
    std::printf("project archive: project %.3f s, bare %.3f s, ratio %.2f (every file compressed: %.3f s, ratio %.2f)\n",
                packed, copied, packed / copied, compressedAll, compressedAll / copied);
    return 0;
}
