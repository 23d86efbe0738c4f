// The edit page with the program's photo selection window: choosing photos there fills the design.
#include "EditPageFixture.h"

#include "KRConfig.h"
#include "KRPhotoSelectionImageBrowserController.h"
#include "KRPhotoSelectionWindowServices.h"
#include "WaitFor.h"

#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Plays a user's choice of photos with mouse events sent to the window's list, then reads the
// outcome from the page data. Each test gets a temporary home folder, and the window-backed
// selection service is installed in the set-up. The photos and the remembered folder must be in
// place before the window is opened.
class EditPagePhotoWindowTest : public EditPageFixture
{
protected:
    void SetUp() override
    {
        EditPageFixture::SetUp();
        qputenv("HOME", home.path().toUtf8());
        QDir(home.path()).mkpath("Pictures/Trip");
        KRPhotoSelectionServices::install(std::make_shared<KRPhotoSelectionWindowServices>());
    }
    void TearDown() override
    {
        qputenv("HOME", savedHome);
        EditPageFixture::TearDown();
    }

    // The row must already be scrolled into view: its centre is taken in viewport coordinates, and
    // the events go to the viewport, where an item view receives its mouse input.
    static void clickRow(QListView* view, int row)
    {
        const QPoint position = view->visualRect(view->model()->index(row, 0)).center();
        const QPointF global = view->viewport()->mapToGlobal(QPointF(position));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(position), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &press);
        // A release names the button let go but lists none as still held, hence NoButton in the
        // second place.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(position), global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &release);
        runMainQueue();
    }

    QTemporaryDir home;
    // Read while the fixture is constructed, before SetUp replaces the variable.
    QByteArray savedHome = qgetenv("HOME");
};

// Base names of the first page's photos that sit in a frame, in stored order; a frame index of -1
// is passed over. The list is empty while the page has no photos, which the test uses to wait.
QStringList framedPhotoNames()
{
    QStringList names;
    const auto layout = KRPageDataManager::sharedManager().pageDataList().at(0)->templateInfo()->editedPaperSize();
    for (const auto& photo : layout->photos().value_or(KRRecordList<KRTemplatePhoto>())) {
        if (photo->frameIndex() != -1)
            names << QFileInfo(photo->imagePath().value_or(QString())).baseName();
    }
    return names;
}

}  // namespace

TEST_F(EditPagePhotoWindowTest, photosChosenInTheWindowFillTheDesign)
{
    EditPageDesigns::writePhotos(home.filePath("Pictures/Trip"), 300);
    KRConfig::setSelectedLatestFolder(home.filePath("Pictures/Trip"));
    KRConfig::setSelectedLatestFolderType(4);
    loadDesign(writeDesign(QStringLiteral("Three"), QStringLiteral("LA"), 3));
    KREditPageViewController* page = showEditPage();
    ASSERT_TRUE(page);

    page->showPhotoSelectionWindow({});
    QDialog* sheet = nullptr;
    ASSERT_TRUE(waitFor([&] {
        sheet = window->findChild<QDialog*>(QStringLiteral("KRPhotoSelectionWindowController"));
        return sheet && sheet->isVisible();
    }));
    auto* browser = sheet->findChild<KRPhotoSelectionImageBrowserController*>();
    // Rows can be clicked only once the browser has listed all 300 photos.
    ASSERT_TRUE(waitFor([&] { return browser->displayItems().size() == 300; }));
    QListView* view = browser->view();
    // Brings the last rows into the viewport for clickRow.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    runMainQueue();
    // Clicked out of row order, so the expected names show that frames fill in the order of
    // choosing, not of the list.
    for (int row : {299, 297, 298})
        clickRow(view, row);
    sheet->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    ASSERT_TRUE(waitFor([] { return !framedPhotoNames().isEmpty(); }));
    EXPECT_EQ(framedPhotoNames(), (QStringList{"photo299", "photo297", "photo298"}));
    EXPECT_EQ(KRConfig::selectedLatestFolder(), home.filePath("Pictures/Trip"));
}
