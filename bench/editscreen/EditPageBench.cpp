// Opening a generated 24-page project (two photo frames a page, 4000 × 3000 JPEG photos) into the
// edit page of the main window: the time until the first page is painted, and each page switch
// (the page shown and painted), beside the peer: Qt's image reader decoding the two photos that
// page shows to the edit page's preview size, the work a page cannot do without. The switches and
// the peer's decodes run in alternating order. Run offscreen by scripts/bench.

#include "BenchTiming.h"
#include "EditPageHost.h"

#include "KRPhotoObject.h"
#include "KRTemplatePhoto.h"
#include "KRTemplateProject.h"
#include "TestUserFolders.h"

#include <QApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kPages = 24;
constexpr int kFramesPerPage = 2;
constexpr int kPhotos = 6;

// The photo shown in a frame (1 or 2) of a page.
QString photoOf(const QStringList& photos, int page, int frame)
{
    return photos.at((page * kFramesPerPage + frame) % photos.size());
}

std::shared_ptr<KRTemplateProject> generatedProject(const QString& design, const QStringList& photos)
{
    auto project = std::make_shared<KRTemplateProject>();
    for (int page = 0; page < kPages; ++page) {
        const auto record = KRTemplateInfo::initWithDirectoryPath(design);
        record->changeEditSize(QStringLiteral("A4"));
        KRRecordList<KRTemplatePhoto> placed;
        for (int frame = 1; frame <= kFramesPerPage; ++frame) {
            auto photo = std::make_shared<KRTemplatePhoto>();
            photo->setImagePath(photoOf(photos, page, frame));
            photo->setOriginalSize(QSizeF(4000, 3000));
            photo->setFrameIndex(frame);
            placed.append(photo);
        }
        record->editedPaperSize()->addPhotosWithArray(placed);
        record->editedPaperSize()->fitFramePhotosToFrameWithType(KRFitType::upright);
        project->addTemplateInfo(record);
    }
    return project;
}

// The peer's work for one page: each of its photos decoded, turned upright, at the preview size.
double peerSeconds(const QStringList& photos, int page)
{
    return secondsOf([&] {
        for (int frame = 1; frame <= kFramesPerPage; ++frame) {
            QImageReader reader(photoOf(photos, page, frame));
            reader.setAutoTransform(true);
            const QSize stored = reader.size();
            const double longer = std::max(stored.width(), stored.height());
            if (longer > KRPhotoObject::previewMaxPixels)
                reader.setScaledSize(stored * (KRPhotoObject::previewMaxPixels / longer));
            if (reader.read().isNull())
                std::fprintf(stderr, "the peer could not decode %s\n", qPrintable(reader.fileName()));
        }
    });
}

double paintedMilliseconds(EditPageHost& host, const std::function<bool()>& ready)
{
    QElapsedTimer timer;
    timer.start();
    while (!ready())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    host.window->repaint();
    return double(timer.nsecsElapsed()) / 1e6;
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestUserFolders folders;
    QTemporaryDir work;
    const QStringList photos = EditPageDesigns::writePhotos(work.path(), kPhotos, QSize(4000, 3000), "jpg");
    const QString design = EditPageDesigns::writeDesign(work.path(), QStringLiteral("Bench"), QStringLiteral("LA"), 2);
    EditPageHost host;

    KREditDataManager& session = KREditDataManager::sharedManager();
    session.setLoadedProject(generatedProject(design, photos));
    session.setLoadType(KREditDataManager::loadTypeProject);
    session.updateEditMode();

    // The first page: the project once, beside the median of the peer's decodes of its photos.
    host.main().goEditPage();
    const double firstPage = paintedMilliseconds(host, [&] {
        const auto entry = KRPageDataManager::sharedManager().currentPageData();
        return KRPageDataManager::sharedManager().pageDataList().size() == kPages && entry && entry->isLoaded();
    });
    const double firstPeer = medianMilliseconds(3, [&] { peerSeconds(photos, 0); });
    printComparison("first page painted", firstPage, firstPeer);

    KREditPageViewController* page = host.editPage();
    if (!page)
        return 1;
    // Each side counts the pages it has done: round r shows, and decodes, page r + 1.
    int shown = 0;
    int decoded = 0;
    const PairedFigures switches = pairedRounds(
        kPages - 1,
        [&] {
            return secondsOf([&] {
                page->movePage(true);
                host.window->repaint();
                ++shown;
            });
        },
        [&] { return peerSeconds(photos, ++decoded); });
    printPaired("page switch", kPages - 1, switches);
    return 0;
}
