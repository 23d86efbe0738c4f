// Pictures of the edit page in the program's main window for people to look at: one shipped design
// of every template function, loaded as the chosen design on one of its papers, its photo frames
// filled. scripts/screenshots runs it offscreen with the folder to write into.

#include "../editscreen/editpage/EditPageHost.h"

#include "KRPagesStartup.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplateInfo.h"
#include "KRTemplatePhoto.h"
#include "KRTemplateProject.h"
#include "SamplePhoto.h"
#include "TestUserFolders.h"
#include "WidgetPicture.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QString templates = QStringLiteral(LUMICRAFT_SHARE_DIR "/VARNEL/Lumicraft/Template/templates");

struct ShownDesign
{
    const char* category;
    const char* design;
    const char* paper;
};

// One design per function, chosen for the element kinds it shows.
constexpr ShownDesign shownDesigns[] = {
    {"LA_PL", "LA_PL_001_pink", "A4"},         {"CA_POSTCARD", "CA_POSTCARD_003_blue", "HG"},
    {"DL_DISC", "DL_DISC_001_blue", "DL"},     {"DC_JACKET", "DC_JACKET_001_violet", "JK"},
    {"IN_INDEX", "IN_INDEX_024", "A4"},        {"PA_ADDRESS", "PA_ADDRESS_005_sakura", "HG"},
    {"CN_NENGA", "CN_NENGA_001_red", "HG"},    {"IC_CARD", "IC_CARD_PHOTO", "IC"},
    {"PB_BOOK", "PB_BOOK_001_white", "A4"},    {"IP_PHOTO", "IP_PHOTO_001", "LB"},
    // Photos tiling a whole A4 page with a white border between them and around them.
    {"LA_PHOTO_MULTI", "LA_PHOTO_203", "A4"},
};

// The design the purpose and design pages would have chosen, with a category behind it.
class ChosenDesign : public KRNavigationManager
{
public:
    std::optional<QString> selectedContentsObjectPath() override { return path; }
    bool hasSelectedCategory() const override { return true; }

    QString path;
};

// A photo of sky over a green hill.
QString samplePhoto(const QString& folder)
{
    const QString path = folder + QStringLiteral("/hill.jpg");
    return sampleLandscape(QSize(1200, 800)).save(path) ? path : QString();
}

// Every frame of the loaded design holds the photo.
void fillFrames(const QString& photo)
{
    const auto record = KREditDataManager::sharedManager().loadedProject()->templateInfoWithIndex(0);
    const auto layout = record ? record->editedPaperSize() : nullptr;
    if (!layout || !layout->imageFrames())
        return;
    KRRecordList<KRTemplatePhoto> placed;
    for (const auto& frame : *layout->imageFrames()) {
        auto filled = std::make_shared<KRTemplatePhoto>();
        filled->setImagePath(photo);
        filled->setOriginalSize(QSizeF(1200, 800));
        filled->setFrameIndex(frame->index());
        placed.append(filled);
    }
    layout->addPhotosWithArray(placed);
    layout->fitFramePhotosToFrameWithType(KRFitType::upright);
}

// The design on its paper through the edit session, the printer answering that paper.
bool loadDesign(EditPageHost& host, ChosenDesign& navigation, const ShownDesign& shown)
{
    navigation.path = templates + QLatin1Char('/') + QLatin1String(shown.category) + QLatin1Char('/')
                      + QLatin1String(shown.design) + QStringLiteral(".lcpx");
    const auto stored = KRTemplateInfo::initWithTemplatePath(navigation.path);
    const auto layout = stored ? stored->paperSizeObjectWithID(QLatin1String(shown.paper)) : nullptr;
    if (!layout)
        return false;
    navigation.setSelectedPaperSizeID(QLatin1String(shown.paper));
    navigation.setSelectedOrientation(layout->orientation());
    KRPrinterPaperGeometry& geometry = host.printer->paperGeometry;
    geometry.applicationPaperRect = KRPaperEdges{0, 0, layout->size().width(), layout->size().height()};
    geometry.applicationPageRect = geometry.applicationPaperRect;
    geometry.drawImagePaperRect = geometry.applicationPaperRect;
    geometry.selectedOrientaion = layout->orientation();
    return KREditDataManager::sharedManager().loadSelectedTemplate();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    TestUserFolders folders;
    QTemporaryDir work;
    const QString photo = samplePhoto(work.path());
    EditPageHost host;
    // The page layer's services as the program's start-up installs them (the disc check among them).
    KRPagesStartup::installServices();
    auto navigation = std::make_shared<ChosenDesign>();
    KRNavigationServices::install(navigation);
    int failures = 0;
    for (const ShownDesign& shown : shownDesigns) {
        const QString name = QStringLiteral("%1/shipped-%2.png").arg(folder, QLatin1String(shown.design));
        if (!loadDesign(host, *navigation, shown)) {
            std::printf("could not load %s on %s\n", shown.design, shown.paper);
            ++failures;
            continue;
        }
        fillFrames(photo);
        KREditPageViewController* page = host.showEditPage();
        for (QDialog* sheet : host.window->findChildren<QDialog*>())
            sheet->hide();
        EditPageHost::runMainQueue();
        failures += page && saveGrab(page->window(), name) ? 0 : 1;
        host.leaveEditPage();
    }
    return failures == 0 ? 0 : 1;
}
