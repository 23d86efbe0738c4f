// Pictures of a new user's road through the main window, for people to look at (scripts/screenshots
// runs every *_screenshots program offscreen with its folder): the purpose page, the design page
// with a sub-category and a design chosen, the paper sheet with A4, the photo panel the edit page
// opens and the edit page with the photo, the save question on going back, two copies typed and left
// with Tab, the purpose page again and the next design's edit page (one copy); then the free
// layout's sheet in landscape and its edit page; then the custom template sheet of the ID-photo
// purpose with two frames, and the design page with the saved custom design.

#include "MainWindowRoad.h"

#include "KRNumberField.h"
#include "KRNumberStepper.h"
#include "SamplePhoto.h"
#include "WidgetPicture.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A landscape photo of sky over a green hill, in the temporary folder.
QString samplePhoto()
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hill.jpg"));
    if (!QFile::exists(path))
        sampleLandscape(QSize(600, 400)).save(path);
    return path;
}

// Chooses A4 (and the orientation) on the shown sheet, saves it, and goes on; answers the failures.
int paperAndEditPage(MainWindowRoad& road, const QString& folder, const QString& name, const char* orientation,
                     bool asksForPhotos)
{
    QDialog* sheet = road.paperSheet();
    if (!sheet || !MainWindowRoad::choosePaper(sheet, MainWindowRoad::listedPaper(sheet, "A4"), orientation)) {
        std::fprintf(stderr, "no paper sheet with A4 for %s\n", qPrintable(name));
        return 1;
    }
    int failures = !savePictureAfterPause(sheet, folder + "/road_" + name + "_paper_sheet.png");
    const quint64 before = road.currentPage();
    // The user's pictures folder holds the photo the window will offer.
    QFile::copy(samplePhoto(), road.photoFolder() + QStringLiteral("/hill.jpg"));
    MainWindowRoad::clickButton(sheet, "firstSelectButton");
    if (!waitFor([&] { return road.currentPage() != before; }, 20000)) {
        std::fprintf(stderr, "the main window stayed on page %llu for %s\n", before, qPrintable(name));
        return failures + 1;
    }
    // A build without the edit page leaves the page area empty: nothing to show.
    if (road.currentPage() != KRNavigationManager::PageEdit) {
        std::printf("no edit page in this build for %s\n", qPrintable(name));
        return failures;
    }
    road.shownEditPage();
    // A layout with photo frames asks for photos first.
    if (asksForPhotos) {
        QDialog* photos = road.photoWindow();
        failures += !savePictureAfterPause(photos, folder + "/road_" + name + "_photo_window.png");
        if (photos)
            MainWindowRoad::choosePhoto(photos, road.photoFolder() + QStringLiteral("/hill.jpg"));
    }
    return failures + !savePictureAfterPause(&road.window(), folder + "/road_" + name + "_edit_page.png");
}

// Back from the edit page with the photos placed: the save question as the program shows it,
// answered with Cancel (the edit page stays).
int saveQuestion(MainWindowRoad& road, const QString& folder)
{
    KRAlertPresenter::install(nullptr);
    bool saved = false;
    QTimer::singleShot(300, [&] {
        if (auto* question = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            saved = question->grab().save(folder + "/road_photo_save_question.png");
            std::printf("%s %s/road_photo_save_question.png\n", saved ? "wrote" : "could not write", qPrintable(folder));
            question->reject();
        }
    });
    road.main().previusPageDidClick();
    KRAlertPresenter::install(road.alerts);
    return saved ? 0 : 1;
}

// Two copies typed into the copies field and left with Tab.
int copiesTyped(MainWindowRoad& road, const QString& folder)
{
    KRNumberField* field = road.main().copiesStepper()->valueText();
    road.window().activateWindow();
    field->setFocus();
    waitFor([&] { return field->hasFocus(); });
    field->selectAll();
    MainWindowRoad::typeKeys({{Qt::Key_2, QStringLiteral("2")}, {Qt::Key_Tab, QString()}});
    return !savePictureAfterPause(&road.window(), folder + "/road_photo_copies_typed.png");
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    if (!MainWindowRoad::preparePrinters()) {
        std::fprintf(stderr, "no printers: %s\n", qPrintable(CupsFixture::shared().errorString()));
        return 1;
    }
    int failures = 0;
    {
        MainWindowRoad road;
        if (!road.start())
            return 1;
        road.window().show();
        failures += !savePictureAfterPause(&road.window(), folder + "/road_purpose_page.png");
        road.choosePurpose(QStringLiteral("LA_PHOTO"));
        auto* designs = road.settledDesignPage();
        if (!designs || !MainWindowRoad::chooseSubCategory(designs, 1)
            || !MainWindowRoad::clickItem(designs->collectionViewController(), 0)) {
            std::fprintf(stderr, "no design page with designs\n");
            return 1;
        }
        KRButton* next = road.nextButton();
        waitFor([&] { return next->isEnabled(); });
        failures += !savePictureAfterPause(&road.window(), folder + "/road_photo_design_page.png");
        next->click();
        failures += paperAndEditPage(road, folder, QStringLiteral("photo"), nullptr, true);
        failures += saveQuestion(road, folder);
        failures += copiesTyped(road, folder);
        // Back without saving to the design page and on to the purpose page, then the next design: one
        // copy again.
        road.alerts->answers = {{kAlertFirstButtonReturn + 2}};
        for (int step = 0; step < 2 && road.currentPage() != KRNavigationManager::PagePurposeSelection; ++step) {
            const quint64 before = road.currentPage();
            road.main().previusPageDidClick();
            waitFor([&] { return road.currentPage() != before; });
        }
        failures += !savePictureAfterPause(&road.window(), folder + "/road_back_on_purpose_page.png");
        road.choosePurpose(QStringLiteral("LA_FL"));
        failures += paperAndEditPage(road, folder, QStringLiteral("next_design"), nullptr, false);
    }
    {
        MainWindowRoad road;
        if (!road.start())
            return 1;
        road.window().show();
        road.choosePurpose(QStringLiteral("LA_FL"));
        failures += paperAndEditPage(road, folder, QStringLiteral("free_layout"), "landscapeButton", false);
    }
    {
        MainWindowRoad road;
        if (!road.start())
            return 1;
        road.window().show();
        road.choosePurpose(QStringLiteral("IP_PHOTO"));
        road.settledDesignPage();
        if (KRButton* addTemplate = road.bottomBarButton(QStringLiteral("main_add_template")))
            addTemplate->click();
        QDialog* sheet = road.shownSheet(QStringLiteral("KRCustomTemplateWindowController"));
        if (!sheet) {
            std::fprintf(stderr, "no custom template sheet\n");
            return 1;
        }
        failures += !savePictureAfterPause(sheet, folder + "/road_custom_template_empty.png");
        MainWindowRoad::clickButton(sheet, "addFrameButton");
        MainWindowRoad::clickButton(sheet, "addFrameButton");
        MainWindowRoad::clickButton(sheet, "rotateFrameButton");
        failures += !savePictureAfterPause(sheet, folder + "/road_custom_template_two_frames.png");
        MainWindowRoad::clickButton(sheet, "saveButton");
        waitFor([&] { return !sheet->isVisible(); });
        road.settledDesignPage();
        failures += !savePictureAfterPause(&road.window(), folder + "/road_custom_design_page.png");
    }
    return failures == 0 ? 0 : 1;
}
