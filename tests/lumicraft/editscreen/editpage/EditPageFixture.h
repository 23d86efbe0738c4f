/*
 * Runs the edit page in a real main window while scripted objects stand in for the windows a
 * person would answer. SetUp builds the host, installs the scripts as services and clears the
 * shared managers; a test then sets the scripts' fields, writes and loads a design, and shows the
 * edit page. The page reaches the scripts through the installed services, and the test reads their
 * counters and lists afterwards. TearDown removes the host before the services it may still call.
 */
#pragma once

// The edit page in the program's main window: the application manager as the installed shell with
// the main menu, the edit page from the navigation manager, designs written as template folders,
// alerts answered by a script, and scripted windows of photos, designs and addresses.

#include "EditPageHost.h"
#include "KRAddressSheetServices.h"
#include "KRAlertController.h"
#include "KRApplicationManager.h"
#include "KRContentsObjectInfo.h"
#include "KRDesignSelectionServices.h"
#include "KREditDataManager.h"
#include "KREditPageServices.h"
#include "KREditPageViewController.h"
#include "KREditSessionObjectContext.h"
#include "KRImageData.h"
#include "KRMainMenu.h"
#include "KRMainViewController.h"
#include "KRMainWindow.h"
#include "KRMenu.h"
#include "KRMenuItem.h"
#include "KRNavigationManager.h"
#include "KRObjectOperation.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"
#include "KRPhotoManager.h"
#include "KRPhotoSelectionServices.h"
#include "KRPrinterServicesStandIn.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRUndoRedoManager.h"
#include "ScriptedAlertPresenter.h"
#include "TestUserFolders.h"
#include "network/KRNetworkEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>
#include <QTemporaryDir>

// Navigation's purpose as a test sets it; the rest as the navigation manager keeps it.
class EditPageNavigation : public KRNavigationManager
{
public:
    // The answers are read from the fields at each call, so a test can change them after SetUp has
    // installed the object.
    bool isSelectSimpleEditCategory() const override { return simpleEdit; }
    bool isSkipLayoutSelectCategory() const override { return skipLayoutSelect; }
    bool hasSelectedCategory() const override { return hasCategory; }

    bool simpleEdit = false;
    bool skipLayoutSelect = false;
    bool hasCategory = false;
};

// The photo selection window: answers as scripted, with the photos it makes the selection.
class ScriptedPhotoSelection : public KRPhotoSelectionServices
{
public:
    // With answer false the completion is never called, as if the window stayed open; only shown
    // tells that it was asked for. Otherwise the photos replace the whole selection before the
    // completion runs, so the caller already finds them in the photo manager. An empty list leaves
    // nothing selected and still answers true.
    void showPhotoSelection(const Completion& completion) override
    {
        ++shown;
        if (!answer)
            return;
        KRPhotoManager& manager = KRPhotoManager::sharedManager();
        manager.removeAllSelectedImage();
        KRPhotoManager::ImageList images;
        for (const QString& path : photos)
            images.append(std::make_shared<KRImageData>(path));
        manager.addImages(images, true);
        completion(true, 0);
    }
    bool answer = false;
    QStringList photos;
    int shown = 0;
};

// The design window: cancelled unless a design file is given.
class ScriptedDesignSelection : public KRDesignSelectionServices
{
public:
    void showDesignSelection(const Completion& completion) override
    {
        ++shown;
        if (designFile.isEmpty()) {
            completion(false, nullptr);
            return;
        }
        auto design = std::make_shared<KRContentsObjectInfo>();
        // The path must name the file inside the design folder: "/w/card/_info.json" gives the
        // root "/w/card" and the name "_info.json", while the bare folder would give "/w" and
        // "card".
        design->setRootPath(QFileInfo(designFile).absolutePath());
        design->setFileName(QFileInfo(designFile).fileName());
        completion(true, design);
    }
    QString designFile;
    int shown = 0;
};

// The address book: as many addresses as told, and a record of the sheets asked for.
class ScriptedAddressSheets : public KRAddressSheetServices
{
public:
    qsizetype registeredAddressCount() override { return registered; }
    bool hasAddressWithPrintLog() override { return printed; }
    // The sheets only note their name and drop the callback, so whatever the caller does after an
    // answer does not run.
    void showAddressList(const std::function<void(bool)>&) override { sheets << "list"; }
    void showAddressShareWindow(const std::function<void()>&) override { sheets << "share"; }
    void showNoAddressConfirmWindow(const std::function<void(ConfirmAnswer)>&) override { sheets << "no_address"; }
    void showPrintLogResetConfirmWindow(const std::function<void(ConfirmAnswer)>&) override { sheets << "print_log"; }
    qsizetype registered = 0;
    bool printed = false;
    QStringList sheets;
};

class EditPageFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<EditPageHost>();
        KRNavigationServices::install(navigation);
        KRAlertPresenter::install(alerts);
        KRNetworkEnvironment::setAvailabilityCheck([] { return false; });
        KRPhotoSelectionServices::install(photoSelection);
        KRDesignSelectionServices::install(designSelection);
        KRAddressSheetServices::install(addressSheets);
        // These managers are shared by the whole process, so pages, photos or undo records of an
        // earlier test would otherwise show up in this one.
        KREditDataManager::sharedManager().reset();
        KRPageDataManager::sharedManager().reset();
        KRPhotoManager::sharedManager().removeAllSelectedImage();
        KRUndoRedoManager::sharedManager().clearRecords();
        // Both pointers are borrowed from the host and end with it in TearDown.
        window = host->window.get();
        menu = host->menu.get();
    }

    void TearDown() override
    {
        // The host's destructor closes the window and runs the main queue, so it goes while the
        // scripted services are still installed and before the data its page works on is reset.
        host.reset();
        KRPageDataManager::sharedManager().reset();
        KREditDataManager::sharedManager().reset();
        KRObjectOperation::sharedOperation().reset();
        KRPhotoManager::sharedManager().removeAllSelectedImage();
        KRNetworkEnvironment::setAvailabilityCheck({});
        KRAlertPresenter::install(nullptr);
        KRAddressSheetServices::install(nullptr);
        KRDesignSelectionServices::install(nullptr);
        KRPhotoSelectionServices::install(nullptr);
        KRNavigationServices::install(nullptr);
    }

    static KREditDataManager& session() { return KREditDataManager::sharedManager(); }
    static KRPageDataManager& pages() { return KRPageDataManager::sharedManager(); }
    KRMainViewController& main() const { return host->main(); }
    KREditPageViewController* editPage() const { return host->editPage(); }
    KREditPageViewController* showEditPage() { return host->showEditPage(); }
    KRMenuItem* item(const char* identifier) const { return menu->itemWithIdentifier(QLatin1String(identifier)); }
    static void runMainQueue() { EditPageHost::runMainQueue(); }

    // Frames stand three to a row: the fourth starts the second row at (120, 1900). Six fit the
    // 4209 high sheet; a seventh would start at 3400 and end at 4700.
    QString writeDesign(const QString& name, const QString& function, int frames, qint64 orientation = 0)
    {
        const QString folder = EditPageDesigns::writeDesign(work.path(), name, function, frames, orientation);
        EXPECT_FALSE(folder.isEmpty());
        return folder;
    }
    // Call it before showEditPage, which builds its pages from the loaded data. A count of 1 loads
    // a template; 3 loads a project of the design and two clones.
    void loadDesign(const QString& folder, int count = 1, qint64 currentIndex = 0)
    {
        ASSERT_TRUE(EditPageDesigns::loadDesign(folder, count, currentIndex));
    }
    // The names start again at photo0 in the same folder, so a second call overwrites the first
    // one's files. Hues repeat after nine photos.
    QStringList writePhotos(int count) { return EditPageDesigns::writePhotos(work.path(), count); }

    TestUserFolders folders;
    QTemporaryDir work;
    std::unique_ptr<EditPageHost> host;
    KRMainWindow* window = nullptr;
    KRMenu* menu = nullptr;
    std::shared_ptr<EditPageNavigation> navigation = std::make_shared<EditPageNavigation>();
    std::shared_ptr<ScriptedAlertPresenter> alerts = std::make_shared<ScriptedAlertPresenter>();
    std::shared_ptr<ScriptedPhotoSelection> photoSelection = std::make_shared<ScriptedPhotoSelection>();
    std::shared_ptr<ScriptedDesignSelection> designSelection = std::make_shared<ScriptedDesignSelection>();
    std::shared_ptr<ScriptedAddressSheets> addressSheets = std::make_shared<ScriptedAddressSheets>();
};
