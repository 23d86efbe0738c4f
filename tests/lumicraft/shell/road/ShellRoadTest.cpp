// A new user's road through the real main window: purpose, design, paper, the edit page, and Print
// to the private CUPS server's photo printer.

#include "RoadTest.h"

#include "KRAddressBookStoreServices.h"
#include "KRContentsInspectorCatalogue.h"
#include "KRCustomPaperView.h"
#include "KRCustomPhotoFrame.h"
#include "KRCustomTemplateWindowController.h"
#include "KRInstalledService.h"
#include "KRLocalization.h"
#include "KRNumberField.h"
#include "KRNumberStepper.h"
#include "KRPath.h"
#include "KRPhotoManager.h"
#include "KRPhotoSaveFormatSetting.h"
#include "KRSheetEditSessionPresenter.h"
#include "KRTemplateInfo.h"
#include "KRTemplatePaperSizeObject.h"
#include "KRTemplateProject.h"

#include "KRLocalization.h"
#include "KRNumberField.h"
#include "KRNumberStepper.h"

#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class ShellRoad : public RoadTest
{
protected:
    static std::shared_ptr<KRTemplateInfo> loadedDesign()
    {
        const auto& project = KREditDataManager::sharedManager().loadedProject();
        return project ? project->templateInfoWithIndex(0) : nullptr;
    }
    // Whether the first page of the document has red in it (the document's colours are compressed).
    static bool showsRed(const QString& pdf)
    {
        const QImage page = MainWindowRoad::renderedPage(pdf, 1, 20);
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (const QColor colour = page.pixelColor(x, y);
                    colour.red() > 220 && colour.green() < 40 && colour.blue() < 40)
                    return true;
        return false;
    }
    // A4 upright, in points.
    static bool isA4(const QSizeF& page) { return qAbs(page.width() - 595.3) < 2 && qAbs(page.height() - 841.9) < 2; }
    static KRNavigationManager& navigation() { return KRNavigationManager::sharedManager(); }
    // Types the value into the sheet's field and presses Return.
    static bool typeInto(QDialog* sheet, const char* field, const QString& value)
    {
        auto* stepper = sheet->findChild<KRNumberStepper*>(QString::fromLatin1(field));
        if (!stepper || !stepper->isEnabled())
            return false;
        stepper->valueText()->setFocus();
        stepper->valueText()->setText(value);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(stepper->valueText(), &press);
        return true;
    }
    KRCustomTemplateWindowController* customSheetController(QDialog* sheet) const
    {
        for (auto* controller : road->window().findChildren<KRCustomTemplateWindowController*>()) {
            if (controller->window() == sheet)
                return controller;
        }
        return nullptr;
    }
    static QString customFolder() { return KRPath::customTemplatesPath() + "/IP_PHOTO_Custom"; }
};

}  // namespace

// Each layer's start-up installed its own services, and the application manager is the one shell.
TEST_F(ShellRoad, startUpLeavesEachLayersServicesAndTheApplicationManagerAsTheShell)
{
    EXPECT_EQ(KRInstalledService<KRApplicationShell>::installed().get(), &KRApplicationManager::sharedManager());
    EXPECT_EQ(KRInstalledService<KRNavigationServices>::installed().get(), &KRNavigationManager::sharedManager());
    EXPECT_EQ(KRInstalledService<KRPhotoListServices>::installed().get(), &KRPhotoManager::sharedManager());
    EXPECT_TRUE(std::dynamic_pointer_cast<KRStoredPhotoSaveFormat>(KRInstalledService<KRPhotoSaveFormatSetting>::installed()));
    EXPECT_TRUE(std::dynamic_pointer_cast<KRAddressBookStoreServices>(KRInstalledService<KRAddressStoreServices>::installed()));
    EXPECT_TRUE(std::dynamic_pointer_cast<KRSheetEditSessionPresenter>(KRInstalledService<KREditSessionPresenter>::installed()));
    EXPECT_TRUE(std::dynamic_pointer_cast<KRContentsInspectorCatalogue>(KRInstalledService<KRInspectorCatalogue>::installed()));
}

TEST_F(ShellRoad, photoLayoutThroughSubCategoryDesignAndA4PrintsItsPagesOnA4)
{
    ASSERT_TRUE(road->choosePurpose("LA_PHOTO"));
    auto* designs = road->settledDesignPage();
    ASSERT_NE(designs, nullptr);
    KRButton* next = road->nextButton();
    ASSERT_NE(next, nullptr);

    // The page settles on its first sub-category; the strip's second one lists its own designs;
    // Next waits for a design.
    auto shownDesign = [&](int index) { return MainWindowRoad::shownDesign(designs, index); };
    ASSERT_GE(designs->subCategories().size(), 2);
    EXPECT_TRUE(designs->subCategories().first()->objects().contains(shownDesign(0)));
    const auto subCategory = designs->subCategories().at(1);
    ASSERT_TRUE(MainWindowRoad::chooseSubCategory(designs, 1));
    EXPECT_EQ(designs->selectedSubCategory(), subCategory);
    EXPECT_FALSE(next->isEnabled());
    const auto design = shownDesign(0);
    ASSERT_TRUE(MainWindowRoad::clickItem(designs->collectionViewController(), 0));
    ASSERT_TRUE(waitFor([&] { return next->isEnabled(); }));
    EXPECT_EQ(designs->selectedContentsInfo(), design);

    // Cancelling the paper sheet keeps the design page and its choice.
    next->click();
    QDialog* sheet = road->paperSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(MainWindowRoad::clickButton(sheet, "cancelButton"));
    ASSERT_TRUE(waitFor([&] { return !sheet->isVisible(); }));
    waitFor([] { return false; }, 100);
    EXPECT_EQ(road->currentPage(), KRNavigationManager::PageDesignSelection);
    EXPECT_EQ(designs->selectedContentsInfo(), design);

    next->click();
    sheet = road->paperSheet();
    ASSERT_NE(sheet, nullptr);
    const QString a4 = MainWindowRoad::listedPaper(sheet, "A4");
    ASSERT_FALSE(a4.isEmpty()) << MainWindowRoad::listedPapers(sheet).join(", ").toStdString();
    ASSERT_TRUE(MainWindowRoad::choosePaper(sheet, a4));
    // The user's pictures folder holds a red picture.
    QImage red(300, 200, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString photo = road->photoFolder() + "/red.jpg";
    ASSERT_TRUE(red.save(photo));
    ASSERT_TRUE(MainWindowRoad::clickButton(sheet, "firstSelectButton"));
    ASSERT_TRUE(waitFor([&] { return road->currentPage() == KRNavigationManager::PageEdit; }));

    EXPECT_EQ(navigation().selectedContentsInfo(), design);
    EXPECT_EQ(navigation().selectedPaperSizeID(), "A4");
    const auto loaded = loadedDesign();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->fileName(), design->fileName());
    ASSERT_NE(loaded->editedPaperSize(), nullptr);
    EXPECT_EQ(loaded->editedPaperSize()->paperSizeId(), "A4");
    EXPECT_EQ(KREditDataManager::sharedManager().loadType(), quint64(KREditDataManager::loadTypeTemplate));

    // The edit page shows the design on A4; Print sends its pages to the printer on A4.
    KREditPageViewController* edit = road->shownEditPage();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->pageTemplate(0)->fileName(), design->fileName());
    EXPECT_EQ(edit->pageTemplate(0)->editedPaperSize()->paperSizeId(), "A4");
    // A layout with photo frames asks for photos first: the red picture chosen in the photo
    // selection window, which opens on the user's pictures folder.
    QDialog* photos = road->photoWindow();
    ASSERT_NE(photos, nullptr);
    EXPECT_NE(KRApplicationShell::sharedManager().modalStatus(), 0u);
    ASSERT_TRUE(MainWindowRoad::choosePhoto(photos, photo));
    // Every sheet of the road has closed: the menus are no longer held by a modal state.
    ASSERT_TRUE(waitFor([] { return KRApplicationShell::sharedManager().modalStatus() == 0; }));
    const MainWindowRoad::Received received = road->printed();
    EXPECT_TRUE(received.job.value("media-col").contains("x-dimension=21000 y-dimension=29700"))
        << received.job.value("media-col").toStdString();
    ASSERT_EQ(received.pages.size(), edit->pageCount());
    for (const QSizeF& page : received.pages)
        EXPECT_TRUE(isA4(page)) << page.width() << " x " << page.height();
    EXPECT_TRUE(showsRed(received.file)) << "the chosen photo is printed";
    EXPECT_TRUE(road->alerts->shown.isEmpty());
}

TEST_F(ShellRoad, freeLayoutSkipsTheDesignPageAndPrintsItsLandscapePageOnA4)
{
    ASSERT_TRUE(road->choosePurpose("LA_FL"));
    QDialog* sheet = road->paperSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(road->currentPage(), KRNavigationManager::PagePurposeSelection);
    const QString a4 = MainWindowRoad::listedPaper(sheet, "A4");
    ASSERT_FALSE(a4.isEmpty()) << MainWindowRoad::listedPapers(sheet).join(", ").toStdString();
    ASSERT_TRUE(MainWindowRoad::choosePaper(sheet, a4, "landscapeButton"));
    ASSERT_TRUE(MainWindowRoad::clickButton(sheet, "firstSelectButton"));
    ASSERT_TRUE(waitFor([&] { return road->currentPage() == KRNavigationManager::PageEdit; }));

    const auto freeLayout = KRContentsManager::sharedManager().categoryInfoWithID("LA_FL");
    ASSERT_NE(freeLayout, nullptr);
    EXPECT_EQ(navigation().selectedContentsInfo(), freeLayout->objects().first());
    EXPECT_EQ(navigation().selectedPaperSizeID(), "A4");
    EXPECT_EQ(navigation().selectedOrientation(), KROrientation::landscape);
    const auto loaded = loadedDesign();
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->editedPaperSize(), nullptr);
    EXPECT_EQ(loaded->editedPaperSize()->paperSizeId(), "A4");

    // The edit page lays the page out across; the printer gets it turned upright on A4.
    KREditPageViewController* edit = road->shownEditPage();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->pageTemplate(0)->editedPaperSize()->orientation(), KROrientation::landscape);
    const QSizeF layout = edit->pageTemplate(0)->editedPaperSize()->size();
    EXPECT_GT(layout.width(), layout.height());
    const MainWindowRoad::Received received = road->printed();
    EXPECT_TRUE(received.job.value("media-col").contains("x-dimension=21000 y-dimension=29700"))
        << received.job.value("media-col").toStdString();
    ASSERT_EQ(received.pages.size(), 1);
    EXPECT_TRUE(isA4(received.pages.first())) << received.pages.first().width() << " x " << received.pages.first().height();
    EXPECT_TRUE(road->alerts->shown.isEmpty());
}

// A print job carries the design's name once it has one: the design not yet saved prints under the
// name its save would propose, the same design saved under a name prints under that name, and so
// does the saved design opened again.
TEST_F(ShellRoad, printJobsCarryTheSavedDesignsNameAndANewDesignsNameBefore)
{
    ASSERT_TRUE(road->choosePurpose("LA_FL"));
    QDialog* sheet = road->paperSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(MainWindowRoad::choosePaper(sheet, MainWindowRoad::listedPaper(sheet, "A4")));
    ASSERT_TRUE(MainWindowRoad::clickButton(sheet, "firstSelectButton"));
    ASSERT_TRUE(waitFor([&] { return road->currentPage() == KRNavigationManager::PageEdit; }));
    ASSERT_NE(road->shownEditPage(), nullptr);
    const QString newName = KRPath::getDefaultJobName();
    EXPECT_TRUE(newName.startsWith(KRLocalizedString("default_file_name_prefix"))) << newName.toStdString();
    EXPECT_EQ(road->printed().job.value("job-name"), newName);

    const QString project = road->saveDesignAs(QStringLiteral("Summer trip.lcpx"));
    ASSERT_FALSE(project.isEmpty()) << "the save";
    EXPECT_EQ(road->printed().job.value("job-name"), "Summer trip");

    KRApplicationManager::sharedManager().fileOpen();
    QFileDialog* panel = road->photoPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(MainWindowRoad::choosePanelPhotos(panel, {project}));
    ASSERT_TRUE(waitFor([&] {
        const auto loaded = KREditDataManager::sharedManager().loadedProject();
        return loaded && loaded->filePath() == project && road->currentPage() == KRNavigationManager::PageEdit;
    })) << "the saved design opened again";
    ASSERT_NE(road->shownEditPage(), nullptr);
    EXPECT_EQ(road->printed().job.value("job-name"), "Summer trip");
    EXPECT_TRUE(road->alerts->shown.isEmpty());
}

TEST_F(ShellRoad, copiesTypedAndLeftWithTabArePrintedAndTheNextDesignStartsAgainAtOneUnderTheProgramsTitle)
{
    const auto openFreeLayout = [&] {
        if (!road->choosePurpose("LA_FL"))
            return false;
        QDialog* sheet = road->paperSheet();
        return sheet && MainWindowRoad::choosePaper(sheet, MainWindowRoad::listedPaper(sheet, "A4"))
            && MainWindowRoad::clickButton(sheet, "firstSelectButton") && road->shownEditPage();
    };
    ASSERT_TRUE(openFreeLayout());
    EXPECT_EQ(road->window().windowTitle(), KRLocalizedString(QStringLiteral("edit_page_title")));
    KRNumberField* field = road->main().copiesStepper()->valueText();
    road->window().activateWindow();
    field->setFocus();
    ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
    field->selectAll();
    // Typed and left with Tab, as a user does: delivered to the focused field.
    MainWindowRoad::typeKeys({{Qt::Key_2, QStringLiteral("2")}, {Qt::Key_Tab, QString()}});
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(field->text(), QStringLiteral("2"));
    const MainWindowRoad::Received received = road->printed();
    EXPECT_EQ(received.job.value("copies"), QStringLiteral("2"));

    // Back on the purpose page the window no longer says it edits; the next design prints one copy.
    road->main().previusPageDidClick();
    ASSERT_TRUE(waitFor([&] { return road->currentPage() == KRNavigationManager::PagePurposeSelection; }));
    EXPECT_EQ(road->window().windowTitle(), QStringLiteral("Lumicraft"));
    ASSERT_TRUE(openFreeLayout());
    EXPECT_EQ(road->main().copiesStepper()->value(), 1.0);
    EXPECT_EQ(field->text(), QStringLiteral("1"));
}

// A custom ID-photo design made in its sheet with two frames, printed with a photo in each; then
// edited again and deleted, each time through the design page.
TEST_F(ShellRoad, customIdPhotoDesignIsMadePrintedEditedAndDeleted)
{
    ASSERT_TRUE(road->choosePurpose("IP_PHOTO"));
    auto* designs = road->settledDesignPage();
    ASSERT_NE(designs, nullptr);
    KRButton* addTemplate = road->bottomBarButton("main_add_template");
    ASSERT_NE(addTemplate, nullptr);
    ASSERT_TRUE(addTemplate->isVisible() && addTemplate->isEnabled());
    addTemplate->click();
    QDialog* sheet = road->shownSheet("KRCustomTemplateWindowController");
    ASSERT_NE(sheet, nullptr);

    // Two photo sizes on the photo printer, 4 x 6 first outside Japan; nothing to save yet.
    auto* popup = sheet->findChild<QComboBox*>("paperSizePopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->count(), 2);
    EXPECT_TRUE(popup->isEnabled());
    EXPECT_EQ(popup->currentData().toLongLong(), KRPrinterManager::sharedManager().paperSizeIDWithSN("KG"));
    EXPECT_FALSE(MainWindowRoad::clickButton(sheet, "saveButton"));
    EXPECT_FALSE(MainWindowRoad::clickButton(sheet, "deleteButton"));

    // Two frames: the first made 25 mm wide, the second moved to the left edge.
    ASSERT_TRUE(MainWindowRoad::clickButton(sheet, "addFrameButton"));
    ASSERT_TRUE(typeInto(sheet, "widthNumber", "25"));
    KRCustomTemplateWindowController* controller = customSheetController(sheet);
    ASSERT_NE(controller, nullptr);
    const auto paper = controller->editor().paperView();
    ASSERT_NE(paper, nullptr);
    ASSERT_EQ(paper->customPhotoFrames().size(), 1);
    EXPECT_NEAR(paper->customPhotoFrames().first()->printingFrame().width(), 354.33, 0.01);
    ASSERT_TRUE(MainWindowRoad::clickButton(sheet, "addFrameButton"));
    ASSERT_TRUE(typeInto(sheet, "xNumber", "5"));
    ASSERT_EQ(paper->customPhotoFrames().size(), 2);
    EXPECT_NEAR(paper->customPhotoFrames().last()->detailRect().x(), 70.87, 0.01);
    ASSERT_TRUE(MainWindowRoad::clickButton(sheet, "saveButton"));
    ASSERT_TRUE(waitFor([&] { return !sheet->isVisible(); }));

    // The catalogue was read again: the design is chosen under the purpose's own custom group.
    ASSERT_TRUE(waitFor([&] { return navigation().selectedContentsInfo() && designs->selectedSubCategory()
                                   && designs->selectedSubCategory()->categoryId() == "IP_PHOTO_Custom"; }));
    const auto custom = navigation().selectedContentsInfo();
    const QString fileName = custom->fileName().value_or(QString());
    EXPECT_TRUE(QFileInfo::exists(customFolder() + "/" + fileName));
    EXPECT_TRUE(road->alerts->shown.isEmpty());

    // Opened in the edit page with a photo in each frame and printed on 4 x 6.
    KRButton* next = road->nextButton();
    ASSERT_TRUE(waitFor([&] { return next->isEnabled(); }));
    next->click();
    QDialog* paperSheet = road->paperSheet();
    ASSERT_NE(paperSheet, nullptr);
    const QStringList papers = MainWindowRoad::listedPapers(paperSheet);
    ASSERT_EQ(papers.size(), 1) << papers.join(", ").toStdString();
    ASSERT_TRUE(MainWindowRoad::choosePaper(paperSheet, papers.first()));
    // The user's pictures folder holds two red pictures.
    QImage red(300, 400, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QStringList photos{road->photoFolder() + "/red1.jpg", road->photoFolder() + "/red2.jpg"};
    ASSERT_TRUE(red.save(photos.at(0)) && red.save(photos.at(1)));
    ASSERT_TRUE(MainWindowRoad::clickButton(paperSheet, "firstSelectButton"));
    ASSERT_TRUE(waitFor([&] { return road->currentPage() == KRNavigationManager::PageEdit; }));
    KREditPageViewController* edit = road->shownEditPage();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(waitFor([&] { return edit->pageTemplate(0)->fileName() == fileName; }));
    // An ID-photo design asks for its photos in the file panel.
    QFileDialog* panel = road->photoPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(MainWindowRoad::choosePanelPhotos(panel, photos));
    ASSERT_TRUE(waitFor([] { return KRApplicationShell::sharedManager().modalStatus() == 0; }));
    ASSERT_TRUE(waitFor([&] {
        const auto layout = edit->pageTemplate(0)->editedPaperSize();
        return layout && layout->photos() && layout->photos()->size() == 2;
    }));
    const MainWindowRoad::Received received = road->printed();
    EXPECT_TRUE(received.job.value("media-col").contains("x-dimension=10160 y-dimension=15240"))
        << received.job.value("media-col").toStdString();
    ASSERT_EQ(received.pages.size(), 1);
    EXPECT_TRUE(showsRed(received.file));

    // Back on the design page (should it ask, the photos are not kept), the design is edited again: one paper,
    // the two frames, a third added; the names stay.
    road->alerts->answers = {{kAlertFirstButtonReturn + 2}};
    KRButton* previous = road->bottomBarButton("main_previous");
    ASSERT_NE(previous, nullptr);
    previous->click();
    ASSERT_TRUE(waitFor([&] { return road->currentPage() == KRNavigationManager::PageDesignSelection; }));
    designs = road->settledDesignPage();
    ASSERT_NE(designs, nullptr);
    ASSERT_TRUE(waitFor([&] { return designs->selectedContentsInfo() == custom; }));
    const int shownAt = int(designs->collectionViewController()->selectionIndexes().value(0, -1));
    ASSERT_GE(shownAt, 0);
    ASSERT_TRUE(MainWindowRoad::clickDesignButton(designs->collectionViewController(), shownAt,
                                                  KRDesignSelectionCollectionViewItem::EditButton));
    sheet = road->shownSheet("KRCustomTemplateWindowController");
    ASSERT_NE(sheet, nullptr);
    popup = sheet->findChild<QComboBox*>("paperSizePopup");
    EXPECT_EQ(popup->count(), 1);
    EXPECT_FALSE(popup->isEnabled());
    controller = customSheetController(sheet);
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->editor().paperView()->customPhotoFrames().size(), 2);
    ASSERT_TRUE(MainWindowRoad::clickButton(sheet, "addFrameButton"));
    ASSERT_TRUE(MainWindowRoad::clickButton(sheet, "saveButton"));
    ASSERT_TRUE(waitFor([&] { return !sheet->isVisible(); }));
    EXPECT_EQ(QDir(customFolder()).entryList(QDir::Files), QStringList{fileName});
    EXPECT_EQ(KRTemplateInfo::initWithTemplatePath(customFolder() + "/" + fileName)
                  ->paperSizeList()->first()->hasImageFramesCount(), 3);

    // Deleted after the question: the purpose's own designs show again.
    const auto withCustom = navigation().selectedCategoryInfo();
    ASSERT_TRUE(waitFor([&] { return designs->selectedContentsInfo()
                                   && designs->selectedContentsInfo()->fileName() == fileName; }));
    const int again = int(designs->collectionViewController()->selectionIndexes().value(0, -1));
    ASSERT_GE(again, 0);
    road->alerts->answers = {{kAlertFirstButtonReturn}};
    ASSERT_TRUE(MainWindowRoad::clickDesignButton(designs->collectionViewController(), again,
                                                  KRDesignSelectionCollectionViewItem::DeleteButton));
    ASSERT_TRUE(waitFor([&] { return !QFileInfo::exists(customFolder() + "/" + fileName); }));
    ASSERT_TRUE(waitFor([&] { return navigation().selectedCategoryInfo() != withCustom; }));
    designs = road->settledDesignPage();
    ASSERT_NE(designs, nullptr);
    EXPECT_FALSE(designs->isSelectedCategoryHasChildren());
    ASSERT_FALSE(road->alerts->shown.isEmpty());
    EXPECT_EQ(road->alerts->shown.last().messageText, KRLocalizedString("conf_delete_template"));
}
