// The selection screens over the built-in content, for people checking them by eye:
//   xvfb-run -a KRSelectionGallery <folder>
// starts the private CUPS server's printers, shows the purpose page (for the photo printer, then
// switched to the plain one), the design page with its strip, the paper select sheet of a
// two-sided landscape ID card and the design window, saves a picture of each into the folder and
// quits.

#include "CupsFixture.h"
#include "KRAlertController.h"
#include "KRApplicationShellStandIn.h"
#include "KRBaseCollectionViewController.h"
#include "KRCatalogueStartup.h"
#include "KRConfig.h"
#include "KRContentsManager.h"
#include "KRDesignSelectionPageViewController.h"
#include "KRDesignSelectionWindowController.h"
#include "KRNavigationManager.h"
#include "KRPaperSelectWindow.h"
#include "KRPrinterManager.h"
#include "KRPurposeSelectionPageViewController.h"
#include "SimulatedPrinters.h"
#include "WaitFor.h"
#include "WidgetPicture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLocale>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The condition never holds, so the wait always runs to its time limit and works as a plain delay
// of that many milliseconds.
void pause(int milliseconds)
{
    waitFor([] { return false; }, milliseconds);
}

}  // namespace

int main(int argc, char** argv)
{
    // Declared first and so destroyed last: the folder is removed only after the application
    // object and everything else in main is gone.
    QTemporaryDir home;
    const QString root = QFileInfo(home.path()).canonicalFilePath();
    QDir(root).mkpath(QStringLiteral("run"));
    // A runtime folder has to belong to the user alone (mode 0700); Qt checks this and complains
    // about wider permissions.
    QFile::setPermissions(root + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The variables are set before the application object exists, so that nothing reads the user's
    // real folders first. Data, configuration and runtime files land under the temporary root,
    // while XDG_DATA_DIRS names just the share folder of the build.
    qputenv("HOME", root.toUtf8());
    qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (root + "/run").toUtf8());
    qputenv("XDG_DATA_DIRS", QByteArray(LUMICRAFT_SHARE_DIR));
    // Fixes the default locale, so that numbers and dates formatted with it look the same in the
    // pictures on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    CupsFixture& cups = CupsFixture::shared();
    if (!cups.isRunning()) {
        std::fprintf(stderr, "no printers: %s\n", qPrintable(cups.errorString()));
        return 1;
    }
    SimulatedPrinters noNativePrinters;
    std::unique_ptr<QorManager> facade = SimulatedPrinters::facade(CAPSBRIDGE_LIBRARY);
    KRPrinterManagerFactory::install(std::make_shared<FacadePrinterManagerFactory>(*facade));
    KRContentsManager::setResourcePath(QStringLiteral(LUMICRAFT_SHARE_DIR "/lumicraft"));

    auto shell = std::make_shared<KRApplicationShellStandIn>();
    KRApplicationShell::install(shell);
    KRNavigationManager::installShared();
    KRCatalogueStartup::installServices(KRNavigationManager::sharedManager());
    QWidget* mainWindow = shell->mainWindow();
    mainWindow->resize(1100, 720);
    mainWindow->show();
    // An empty optional means no answer yet, which a plain bool could not tell from a failed load.
    // The wait below ends with the callback, whatever it reports, or after 60 seconds.
    std::optional<bool> loaded;
    KRContentsManager::sharedManager().loadContents([&](bool ok) { loaded = ok; });
    waitFor([&] { return loaded.has_value(); }, 60000);
    KRPrinterManager::sharedManager().selectPrinterWithName(cups.photoQueue(), false);
    auto& navigation = KRNavigationManager::sharedManager();
    int failures = 0;

    {
        // Each screen lives in its own block, so it is destroyed at the closing brace before the
        // next one is built over the same main window.
        KRPurposeSelectionPageViewController purpose(mainWindow);
        purpose.resize(mainWindow->size());
        purpose.show();
        purpose.loadView();
        // The negated result adds 1 for a picture that could not be saved. The run goes on after a
        // failure, so the other pictures are still made, and the sum decides the exit code.
        failures += !savePictureAfterPause(&purpose, folder + "/selection_purpose_page.png");
        // The same page once the user has chosen the plain printer in its pop-up.
        auto* printers = purpose.findChild<QComboBox*>(QStringLiteral("printerPopup"));
        // The entry is looked up by its item data, the queue name, and not by the text shown in
        // the pop-up.
        printers->setCurrentIndex(printers->findData(cups.plainQueue()));
        // Setting the index from code does not emit the combo box's activated signal, which is
        // kept for a choice by the user, so the page's handler is called directly.
        purpose.printerDidChanged();
        failures += !savePictureAfterPause(&purpose, folder + "/selection_purpose_page_printer_switched.png");
    }
    {
        // The page takes no category as an argument. The choice travels through the shared
        // navigation state, so it has to be set before the page is made and loaded.
        navigation.setSelectedCategoryInfo(KRContentsManager::sharedManager().categoryInfoWithID("LA_PHOTO"));
        KRDesignSelectionPageViewController design(KRDesignSelectionPageViewController::SelectModePage, mainWindow);
        design.resize(mainWindow->size());
        design.show();
        design.loadView();
        // Lets the event loop run after loading, so that pending work on the strip is done before
        // an item in it is selected.
        pause(300);
        design.collectionViewController()->selectItemAtIndex(1);
        failures += !savePictureAfterPause(&design, folder + "/selection_design_page.png");
    }
    {
        const auto photos = KRContentsManager::sharedManager().categoryInfoWithID("IP_PHOTO");
        // A category made up for this picture: it has the ID of a card but borrows the objects of
        // the photo category.
        auto card = std::make_shared<KRCategoryInfo>(QStringLiteral("IC_CARD"));
        card->setObjects(photos->objects());
        // This changes the loaded catalogue object itself, not a copy, and the change outlives
        // this block. The next block therefore loads the contents again before it uses IP_PHOTO.
        photos->objects().first()->setPaperSizeIds(QStringList{"IC"});
        navigation.setSelectedCategoryInfo(card);
        navigation.setSelectedContentsInfo(photos->objects().first());
        KRPaperSelectWindow sheet;
        sheet.showPaperSelectWindow([](qint64) {});
        // Both options are set by clicks, so the sheet's own handlers run as they would for a
        // user.
        sheet.window()->findChild<QRadioButton*>("twoSideButton")->click();
        sheet.window()->findChild<QRadioButton*>("landscapeButton")->click();
        failures += !savePictureAfterPause(sheet.window(), folder + "/selection_paper_sheet_card.png");
        sheet.canelDidClick();
        // Gives the closing of the sheet time to finish while the sheet object still exists, since
        // it is destroyed at the end of this block.
        pause(200);
    }
    {
        // Fresh contents replace the objects altered for the card sheet. The optional works as in
        // the first load.
        std::optional<bool> reloaded;
        KRContentsManager::sharedManager().loadContents([&](bool ok) { reloaded = ok; });
        waitFor([&] { return reloaded.has_value(); }, 60000);
        navigation.setSelectedCategoryInfo(KRContentsManager::sharedManager().categoryInfoWithID("IP_PHOTO"));
        // The paper size is chosen here by hand, since no paper sheet has been confirmed before
        // this window opens.
        navigation.setSelectedPaperSizeID(QStringLiteral("KG"));
        KRDesignSelectionWindowController window;
        // The answer is ignored: the window is opened for its picture and then cancelled below.
        window.showDesignSelection([](bool, const std::shared_ptr<KRContentsObjectInfo>&) {});
        pause(300);
        window.designSelectionPageController()->collectionViewController()->selectItemAtIndex(0);
        failures += !savePictureAfterPause(window.window(), folder + "/selection_design_window.png");
        window.cancelButtonDidClick();
        pause(200);
    }
    // The main window goes before the application object.
    KRApplicationShell::install(nullptr);
    // The shell is shared, so both references have to go, the installed one and this one.
    // mainWindow is a plain pointer and must not be used from here on.
    shell.reset();
    return failures == 0 ? 0 : 1;
}
