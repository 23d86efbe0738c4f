// A photo or a project handed to the running program (as a second start hands it over) while the
// user edits a photo layout: the save question is asked once and a user who stays keeps the design
// and its photos and is told the files were not opened; photos chosen in the photo window while a
// hand-off waits are placed before it asks.

#include "RoadTest.h"

#include "KRCategoryInfo.h"
#include "KRImageData.h"
#include "KRLocalization.h"
#include "KRPhotoManager.h"

#include <QCoreApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace {

class HandOffRoad : public RoadTest
{
protected:
    // A picture of one colour in the user's pictures folder.
    QString picture(const QString& name, Qt::GlobalColor colour) const
    {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = road->photoFolder() + '/' + name;
        return image.save(path) ? path : QString();
    }
    // From the top page to the edit page of the first photo layout on A4; answers the photo window
    // it opens with.
    QDialog* openPhotoLayout()
    {
        if (!road->choosePurpose("LA_PHOTO"))
            return nullptr;
        auto* designs = road->settledDesignPage();
        if (!designs || !MainWindowRoad::clickItem(designs->collectionViewController(), 0))
            return nullptr;
        KRButton* next = road->nextButton();
        if (!next || !waitFor([&] { return next->isEnabled(); }))
            return nullptr;
        next->click();
        QDialog* sheet = road->paperSheet();
        const QString a4 = sheet ? MainWindowRoad::listedPaper(sheet, "A4") : QString();
        if (a4.isEmpty() || !MainWindowRoad::choosePaper(sheet, a4) || !MainWindowRoad::clickButton(sheet, "firstSelectButton"))
            return nullptr;
        return road->shownEditPage() ? road->photoWindow() : nullptr;
    }
    // A photo layout with the photo chosen in its photo window and placed: unsaved work.
    bool editPhotoLayoutWith(const QString& photo)
    {
        QDialog* photos = openPhotoLayout();
        return photos && MainWindowRoad::choosePhoto(photos, photo) && waitFor([] {
                   return KREditDataManager::sharedManager().isEdited()
                       && KRApplicationShell::sharedManager().modalStatus() == 0;
               });
    }
    static QStringList chosenPhotos()
    {
        QStringList paths;
        for (const auto& image : KRPhotoManager::sharedManager().selectedImages())
            paths.append(image->imagePath());
        return paths;
    }
    static QString selectedPurpose()
    {
        const auto category = KRNavigationManager::sharedManager().selectedCategoryInfo();
        return category ? category->categoryId().value_or(QString()) : QString();
    }
    int shownAlerts(const char* key) const
    {
        const QString message = KRLocalizedString(QLatin1String(key));
        return int(std::count_if(road->alerts->shown.begin(), road->alerts->shown.end(),
                                 [&](const KRAlert& alert) { return alert.messageText == message; }));
    }
    int saveQuestions() const { return shownAlerts("conf_title_edit_save"); }
    // How often the user has been told, by the main loop's next turn, that files handed over were
    // not opened.
    int toldFilesNotOpened() const
    {
        QCoreApplication::processEvents();
        return shownAlerts("alert_files_not_opened");
    }
    // The next answer to the save question, whose buttons are Save, Cancel and Don't Save.
    enum Button { save, cancel, dontSave };
    void answer(Button button)
    {
        road->alerts->answers.append(ScriptedAlertPresenter::Answer{kAlertFirstButtonReturn + button});
    }

    // The request handed over while a photo layout is edited and cancelled: nothing changes, and
    // the user is told.
    void handOverAnEditedDesignAndStay(const QString& request)
    {
        const QString red = picture("red.png", Qt::red);
        ASSERT_TRUE(editPhotoLayoutWith(red));
        const auto design = KREditDataManager::sharedManager().loadedProject();

        answer(cancel);
        road->delegate().openRequests({request});
        EXPECT_EQ(toldFilesNotOpened(), 1);
        EXPECT_EQ(saveQuestions(), 1);
        EXPECT_EQ(road->currentPage(), KRNavigationManager::PageEdit);
        EXPECT_EQ(KREditDataManager::sharedManager().loadedProject(), design);
        EXPECT_TRUE(KREditDataManager::sharedManager().isEdited());
        EXPECT_EQ(chosenPhotos(), QStringList{red});
        EXPECT_EQ(selectedPurpose(), QStringLiteral("LA_PHOTO"));
    }
    // Then handed over again and let go without saving: it leads to the top page.
    void handOverAnEditedDesign(const QString& request)
    {
        handOverAnEditedDesignAndStay(request);

        // Let go: that one question (a second one would be cancelled), then the top page.
        answer(dontSave);
        answer(cancel);
        road->delegate().openRequests({request});
        EXPECT_EQ(saveQuestions(), 2);
        EXPECT_EQ(road->currentPage(), KRNavigationManager::PagePurposeSelection);
    }
};

}  // namespace

TEST_F(HandOffRoad, photosChosenWhileAPhotoIsHandedOverArePlacedBeforeTheHandOffAsksAboutThem)
{
    const QString red = picture("red.png", Qt::red);
    const QString blue = picture("blue.png", Qt::blue);
    QDialog* photos = openPhotoLayout();
    ASSERT_NE(photos, nullptr);
    // Handed over under the photo window, the photo waits for it.
    road->delegate().openRequests({blue});
    EXPECT_EQ(road->currentPage(), KRNavigationManager::PageEdit);
    answer(cancel);
    ASSERT_TRUE(MainWindowRoad::choosePhoto(photos, red));
    ASSERT_TRUE(waitFor([&] { return saveQuestions() > 0 || road->currentPage() != KRNavigationManager::PageEdit; }, -1));
    EXPECT_EQ(saveQuestions(), 1);
    EXPECT_EQ(road->currentPage(), KRNavigationManager::PageEdit);
    EXPECT_EQ(chosenPhotos(), QStringList{red});
    EXPECT_TRUE(KREditDataManager::sharedManager().isEdited());
}

TEST_F(HandOffRoad, aPhotoHandedOverAnEditedDesignAsksOnceAndAUserWhoStaysKeepsDesignAndPhotos)
{
    const QString blue = picture("blue.png", Qt::blue);
    handOverAnEditedDesign(blue);
    EXPECT_EQ(chosenPhotos(), QStringList{blue});
    EXPECT_EQ(selectedPurpose(), QString());
}

TEST_F(HandOffRoad, aProjectHandedOverAnEditedDesignThatTheUserKeepsIsNotOpenedAndTheUserIsTold)
{
    handOverAnEditedDesignAndStay(road->photoFolder() + "/other.lcpx");
}
