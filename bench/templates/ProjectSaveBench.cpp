// Saving a project of 24 pages with two 12-megapixel JPEG photos each (the photos stored in the
// project), against the bare work of the same result: the photo files' bytes copied into one file
// and one fdatasync of it. Interleaved rounds, with photos as placed on the pages and with photos
// the image loader has not read yet (its goal: at most 1.5 times the bare work); then the peak
// memory of one save.

#include "KRCustom.h"
#include "KRPhotoSaveFormatSetting.h"
#include "KRTemplateInfo.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTemplatePhoto.h"
#include "KRTemplateProject.h"
#include "BenchMemory.h"
#include "BenchTiming.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr int pages = 24;
constexpr int photosPerPage = 2;
constexpr int distinctPhotos = 4;
constexpr int rounds = 5;
constexpr int unreadRounds = 3;

// Includes the photo files in the saved project.
class IncludePhotos : public KRPhotoSaveFormatSetting
{
public:
    KRPhotoSaveFormat photoSaveFormat() override { return KRPhotoSaveFormat::includePhotos; }
};

// A photo-like picture: colour fields with grain, saved as a JPEG of quality 90 (about 1.8 MB).
void writePhoto(const QString& path, int seed)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator random{quint32(seed + 1)};
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(random.bounded(10));
            line[x] = qRgb((x / 16 + grain + seed * 7) & 0xFF, (y / 12 + grain) & 0xFF, ((x + y) / 20 + grain) & 0xFF);
        }
    }
    if (!image.save(path, "JPEG", 90))
        qFatal("photo not written");
}

// Every page shows its own two photo files.
std::shared_ptr<KRTemplateProject> projectOf(const QString& path, const QStringList& photos)
{
    auto project = std::make_shared<KRTemplateProject>(path);
    for (int page = 0; page < pages; ++page) {
        KRRecordList<KRTemplatePhoto> records;
        for (int i = 0; i < photosPerPage; ++i) {
            auto photo = std::make_shared<KRTemplatePhoto>();
            photo->setImagePath(photos.at(page * photosPerPage + i));
            photo->setOriginalSize(QSizeF(4000, 3000));
            photo->setCenter(QPointF(0, i * 1000.0));
            photo->setScale(0.5);
            records.append(photo);
        }
        auto layout = std::make_shared<KRTemplatePaperSizeObject>();
        layout->setPhotos(records);
        auto info = std::make_shared<KRTemplateInfo>();
        info->setIsCreatedByVer3Orlater(true);
        info->setEditedPaperSize(layout);
        project->addTemplateInfo(info);
    }
    return project;
}

// The bare work: every photo's bytes into one file, then one fdatasync of it.
void copyIntoOneFile(const QStringList& photos, const QString& target)
{
    const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        qFatal("copy not written");
    for (const QString& path : photos) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("photo not read");
        const QByteArray bytes = file.readAll();
        if (::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
            qFatal("copy not written");
    }
    if (::fdatasync(fd) != 0)
        qFatal("copy not synced");
    ::close(fd);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QGuiApplication app(argc, argv);
    KRPhotoSaveFormatSetting::install(std::make_shared<IncludePhotos>());
    // The user's photos and the saved file on the same disk, outside the program's private folders.
    QTemporaryDir home(QDir::homePath() + QStringLiteral("/.project-save-bench-XXXXXX"));
    QStringList sources;
    for (int i = 0; i < distinctPhotos; ++i) {
        sources << home.filePath(QStringLiteral("source%1.jpg").arg(i));
        writePhoto(sources.last(), i);
    }
    QStringList photos;
    for (int i = 0; i < pages * photosPerPage; ++i)
        photos << home.filePath(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
    // Photos written anew: files the image loader has not read yet.
    const auto writePhotos = [&] {
        for (int i = 0; i < photos.size(); ++i) {
            QFile::remove(photos.at(i));
            if (!QFile::copy(sources.at(i % distinctPhotos), photos.at(i)))
                qFatal("photo not copied");
        }
    };
    writePhotos();
    qint64 total = 0;
    for (const QString& photo : photos)
        total += QFileInfo(photo).size();
    const QString saved = home.filePath(QStringLiteral("book.lcpx"));
    const QString copy = home.filePath(QStringLiteral("copy.bin"));
    const auto project = projectOf(saved, photos);
    const auto save = [&] {
        if (!project->save())
            qFatal("project not saved");
    };
    const auto removeResults = [&] {
        QFile::remove(saved);
        QFile::remove(copy);
    };
    char name[128];
    // A photo placed on a page was read by the image loader then; a save reads it as an image again
    // only when the file changed since. First photos as placed, then photos no page has read.
    for (const QString& photo : photos)
        KRCustom::canLoadFirstContentsOfFile(photo);
    std::snprintf(name, sizeof name, "project save, %d pages x %d placed photos (%.0f MB)", pages, photosPerPage,
                  double(total) / 1e6);
    comparePaired(
        name, rounds, save, [&] { copyIntoOneFile(photos, copy); }, removeResults);
    std::snprintf(name, sizeof name, "project save, %d pages x %d photos never read (%.0f MB)", pages, photosPerPage,
                  double(total) / 1e6);
    const PairedFigures unread = comparePaired(
        name, unreadRounds, save, [&] { copyIntoOneFile(photos, copy); },
        [&] {
            removeResults();
            writePhotos();
        });
    // A save copies a photo's bytes: it needs no decode of a photo no page has read.
    printGoal(name, unread.ratioMedian, 1.5);
    const long peak = BenchSupport::peakGrowthKilobytesInProcess(save);
    std::printf("project save, peak memory growth: %.1f MB\n", double(peak) / 1024);
    return 0;
}
