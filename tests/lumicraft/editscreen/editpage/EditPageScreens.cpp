// Pictures of the edit screen in the program's main window for people to look at: an A4 layout
// with two filled frames, grid and rulers and a text selected; a text edited in place; the font
// pop-up; the text moved by the arrow keys and a drag after a click chose it; the background
// inspector; a template packed as a project file opened by the developer launch option; an ID card
// printed on both sides; the page list of a six-page photo book; at the window's smallest size, the
// print settings column of a layout, a disc label with its disc pane and a postcard's address side.
// The printers are the private CUPS server's, the photo printer chosen. Run under Xvfb (1440 × 900)
// by scripts/screenshots with the folder to write into.

#include "EditPageHost.h"

#include "CupsFixture.h"
#include "KRConfig.h"
#include "KRDeveloperLaunch.h"
#include "KREditAreaViewController.h"
#include "KREditMenuButton.h"
#include "KRFontPopupButton.h"
#include "KRObjectOperation.h"
#include "KRPage.h"
#include "KRPageListWindowController.h"
#include "KRPrinterManager.h"
#include "KRSettings.h"
#include "KRTemplatePhoto.h"
#include "KRUtil.h"
#include "ScriptedAlertPresenter.h"
#include "SimulatedPrinters.h"
#include "TestUserFolders.h"
#include "ViewHostWidget.h"
#include "WidgetPicture.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QDialog>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A purpose with a category, so that a photo book may change its pages.
class ChosenPurpose : public KRNavigationManager
{
public:
    bool hasSelectedCategory() const override { return true; }
};

void fillFrames(const std::shared_ptr<KRPageData>& entry, const QStringList& photos)
{
    KRRecordList<KRTemplatePhoto> placed;
    for (qsizetype index = 0; index < photos.size(); ++index) {
        auto photo = std::make_shared<KRTemplatePhoto>();
        photo->setImagePath(photos.at(index));
        photo->setOriginalSize(QSizeF(QImage(photos.at(index)).size()));
        photo->setFrameIndex(index + 1);
        placed.append(photo);
    }
    const auto layout = entry->templateInfo()->editedPaperSize();
    layout->addPhotosWithArray(placed);
    layout->fitFramePhotosToFrameWithType(KRFitType::upright);
}

// A key pressed and released as the window system delivers it: to the main window's focus widget,
// to the window without one.
void type(const EditPageHost& host, int key)
{
    QWidget* focused = host.window->focusWidget() ? host.window->focusWidget() : host.window.get();
    for (const QEvent::Type kind : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(kind, key, Qt::NoModifier);
        QApplication::sendEvent(focused, &event);
    }
    EditPageHost::runMainQueue();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    TestUserFolders folders;
    QTemporaryDir work;
    CupsFixture& cups = CupsFixture::shared();
    if (!cups.isRunning()) {
        std::fprintf(stderr, "no printers: %s\n", qPrintable(cups.errorString()));
        return 1;
    }
    SimulatedPrinters noNativePrinters;
    std::unique_ptr<QorManager> facade = SimulatedPrinters::facade(CAPSBRIDGE_LIBRARY);
    KRPrinterManagerFactory::install(std::make_shared<FacadePrinterManagerFactory>(*facade));
    KRPrinterManager::sharedManager().selectPrinterWithName(cups.photoQueue(), false);
    EditPageHost host;
    KRNavigationServices::install(std::make_shared<ChosenPurpose>());
    // A disc label on a driverless printer is told of the printer's disc tray on entry: answered.
    KRAlertPresenter::install(std::make_shared<ScriptedAlertPresenter>());
    bool ok = true;

    // A4 layout: two filled frames, grid and rulers, the text selected.
    auto settings = KRConfig::settings();
    settings->setIsShowRuler(true);
    KRConfig::setSettings(settings);
    const QStringList photos = EditPageDesigns::writePhotos(work.path(), 6, QSize(1200, 900), "jpg");
    EditPageDesigns::loadDesign(EditPageDesigns::writeDesign(work.path(), "Layout", "LA", 2));
    fillFrames(KRPageDataManager::sharedManager().currentPageData(), photos.mid(0, 2));
    KREditDataManager::sharedManager().setIsShowGridLine(true);
    KREditPageViewController* page = host.showEditPage();
    KRObjectOperation& operation = KRObjectOperation::sharedOperation();
    const auto pageView = operation.currentPage();
    if (page && pageView && !pageView->textObjects().isEmpty())
        operation.select(pageView->textObjects().first(), false);
    EditPageHost::runMainQueue();
    ok = page && saveGrab(page->window(), folder + "/editpage-layout.png") && ok;

    // Text edited in place.
    operation.editSelectObject();
    EditPageHost::runMainQueue();
    ok = page && saveGrab(page->window(), folder + "/editpage-text-editing.png") && ok;
    if (page)
        page->endObjectEdit();

    // Chosen by the mouse, moved by the arrow keys, and dragged further: no editor opens.
    if (page && pageView && !pageView->textObjects().isEmpty()) {
        const auto text = pageView->textObjects().first();
        QWidget* canvas = page->editAreaViewController()->canvasHost();
        const auto centre = [&text] { return text->convertPointToView(text->bounds().center(), nullptr); };
        operation.deselectAllObjects();
        canvas->window()->activateWindow();
        host.mouseDrag(canvas, centre(), centre());
        // The chosen text's font in the pop-up, among the installed families.
        if (auto* fonts = page->window()->findChild<KRFontPopupButton*>()) {
            fonts->showPopup();
            EditPageHost::runMainQueue();
            ok = saveGrab(fonts->view()->window(), folder + "/editpage-font-popup.png") && ok;
            fonts->hidePopup();
        } else {
            std::printf("no font pop-up for the chosen text\n");
            ok = false;
        }
        for (int step = 0; step < 12; ++step)
            type(host, Qt::Key_Right);
        host.mouseDrag(canvas, centre(), centre() + QPointF(0, 60), 4);
        ok = saveGrab(page->window(), folder + "/editpage-text-moved-by-keys-and-mouse.png") && ok;
    }

    // The background inspector.
    if (page) {
        page->editManuButtonDidClick(page->editMenuButton(KREditPageViewController::TagBackground));
        EditPageHost::runMainQueue();
        ok = saveGrab(page->window(), folder + "/editpage-background-inspector.png") && ok;
    }
    host.leaveEditPage();

    // A template packed as a project file, opened by the developer launch option.
    const QString packed = work.filePath(QStringLiteral("Launched.lcpx"));
    QProcess zip;
    zip.setWorkingDirectory(EditPageDesigns::writeDesign(work.path(), "Launched", "LA", 3));
    zip.start(QStringLiteral("/usr/bin/zip"), {QStringLiteral("-q"), QStringLiteral("-r"), packed, QStringLiteral(".")});
    zip.waitForFinished();
    if (KRDeveloperLaunch::openDesign(packed)) {
        EditPageHost::runMainQueue();
        ok = host.editPage() && saveGrab(host.editPage()->window(), folder + "/editpage-open-design-template.png") && ok;
    } else {
        std::fprintf(stderr, "the packed template did not open\n");
        ok = false;
    }
    host.leaveEditPage();

    // ID card printed on both sides.
    EditPageDesigns::loadDesign(EditPageDesigns::writeDesign(work.path(), "Card", "IC", 2), 2);
    EditPageDesigns::editBothCardSides();
    fillFrames(KRPageDataManager::sharedManager().pageDataList().first(), photos.mid(2, 2));
    page = host.showEditPage();
    ok = page && saveGrab(page->window(), folder + "/editpage-idcard-duplex.png") && ok;
    host.leaveEditPage();

    // The page list of a six-page photo book.
    EditPageDesigns::loadDesign(EditPageDesigns::writeDesign(work.path(), "Book", "PB", 1), 6, 2);
    for (qsizetype index = 0; index < 6; ++index)
        fillFrames(KRPageDataManager::sharedManager().pageDataList().at(index), {photos.at(index)});
    KREditDataManager::sharedManager().setNeedUpdateAllPageThumbnail(true);
    page = host.showEditPage();
    if (page) {
        page->shoPageListWindow();
        EditPageHost::runMainQueue();
        if (KRPageListWindowController* sheet = page->pageListWindow()) {
            sheet->window()->resize(900, 620);
            EditPageHost::runMainQueue();
            ok = saveGrab(sheet->window(), folder + "/editpage-page-list.png") && ok;
            sheet->cancelButtonDidClick();
            EditPageHost::runMainQueue();
        }
    }
    host.leaveEditPage();

    // At the window's smallest size: the print settings column of a layout, a disc label's column
    // with its disc pane, and the address side's dedicated options.
    host.window->resize(KRUtil::mainWindowMinSize().toSize());
    const struct
    {
        const char* function;
        KREditMode mode;
        uint pane;
        const char* picture;
    } smallWindow[] = {
        {"LA", KREditMode::layout, 0, "/editpage-print-settings-small-window.png"},
        {"DL", KREditMode::discLabel, KREditPageViewController::TagDisc, "/editpage-disc-pane-small-window.png"},
        {"PA", KREditMode::postcardAddress, 0, "/editpage-address-side-small-window.png"},
    };
    for (const auto& screen : smallWindow) {
        EditPageDesigns::loadDesign(EditPageDesigns::writeDesign(work.path(), screen.function, screen.function, 1));
        KREditDataManager::sharedManager().setEditMode(screen.mode);
        page = host.showEditPage();
        if (page && screen.pane != 0)
            page->editManuButtonDidClick(page->editMenuButton(screen.pane));
        EditPageHost::runMainQueue();
        ok = page && saveGrab(page->window(), folder + QLatin1String(screen.picture)) && ok;
        host.leaveEditPage();
    }
    KRAlertPresenter::install(nullptr);
    KRPrinterManagerFactory::install(nullptr);
    return ok ? 0 : 1;
}
