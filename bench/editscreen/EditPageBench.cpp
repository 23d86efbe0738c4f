// Opening a generated 24-page project (two photo frames a page, 4000 × 3000 JPEG photos) into the
// edit page of the main window: the time until the first page is painted, and the median and
// worst time of a page switch (the page shown and painted), each beside the bare decoding of one
// of its photos. Run offscreen by scripts/bench.

#include "BenchTiming.h"
#include "EditPageHost.h"

#include "KRCustom.h"
#include "KRTemplatePhoto.h"
#include "KRTemplateProject.h"
#include "TestUserFolders.h"

#include <QApplication>
#include <QTemporaryDir>

#include <vector>

namespace {
constexpr int kPages = 24;
constexpr int kFramesPerPage = 2;
constexpr int kPhotos = 6;

std::shared_ptr<KRTemplateProject> generatedProject(const QString& design, const QStringList& photos)
{
    auto project = std::make_shared<KRTemplateProject>();
    for (int page = 0; page < kPages; ++page) {
        const auto record = KRTemplateInfo::initWithDirectoryPath(design);
        record->changeEditSize(QStringLiteral("A4"));
        KRRecordList<KRTemplatePhoto> placed;
        for (int frame = 1; frame <= kFramesPerPage; ++frame) {
            auto photo = std::make_shared<KRTemplatePhoto>();
            photo->setImagePath(photos.at((page * kFramesPerPage + frame) % photos.size()));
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
    const double bare = medianMilliseconds(3, [&] { KRCustom::initWithFirstContentsOfFile(photos.first()); });

    host.main().goEditPage();
    const double firstPage = paintedMilliseconds(host, [&] {
        const auto entry = KRPageDataManager::sharedManager().currentPageData();
        return KRPageDataManager::sharedManager().pageDataList().size() == kPages && entry && entry->isLoaded();
    });
    printComparison("first page painted", firstPage, bare);

    KREditPageViewController* page = host.editPage();
    std::vector<double> switches;
    for (int step = 1; step < kPages && page; ++step) {
        QElapsedTimer timer;
        timer.start();
        page->movePage(true);
        host.window->repaint();
        switches.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(switches.begin(), switches.end());
    if (!switches.empty()) {
        printComparison("page switch median", switches[switches.size() / 2], bare);
        printComparison("page switch worst", switches.back(), bare);
    }
    return 0;
}
