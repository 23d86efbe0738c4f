// A new user's roads through shipped designs: the postcard address side with the address book's
// sheets it opens on an empty book, a disc label on the disc tray, a two-sided ID card on the card
// tray, the quality designs print at and ID photos with and without borders, each printed to the
// private CUPS server's photo printer and read back.

#include "RoadTest.h"

#include "KRAddressDataManager.h"
#include "KRConfig.h"
#include "KRAddressStore.h"
#include "KRLocalization.h"
#include "KRObjectOperation.h"
#include "KRPage.h"
#include "KRPath.h"
#include "KRContentsObjectInfo.h"
#include "KRPageData.h"
#include "KRPageDataManager.h"
#include "KRPhotoFrame.h"
#include "KRPrinterSettingView.h"
#include "KRSettings.h"
#include "KRTemplateBackgroundPattern.h"
#include "KRTemplateImageFrame.h"
#include "KRTemplateProject.h"
#include "KRUndecodableNameLink.h"
#include "PrintedSheet.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QMarginsF>
#include <QScopeGuard>
#include <QTableView>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Whether a received page is that many millimetres wide and high.
bool hasSize(const QSizeF& page, double widthMm, double heightMm)
{
    constexpr double pointsPerMm = 72.0 / 25.4;
    return qAbs(page.width() - widthMm * pointsPerMm) < 2 && qAbs(page.height() - heightMm * pointsPerMm) < 2;
}

// The part of the picture covered by pixels darker than light grey.
double inkShare(const QImage& picture)
{
    qsizetype inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            inked += qGray(picture.pixel(x, y)) < 160 ? 1 : 0;
    return picture.isNull() ? 0.0 : double(inked) / (double(picture.width()) * picture.height());
}

class ContentRoad : public RoadTest
{
protected:
    // Chooses the design of that file on the purpose's design page and goes on to the paper sheet.
    QDialog* chooseDesign(const QString& purpose, const QString& fileName)
    {
        if (!road->choosePurpose(purpose))
            return nullptr;
        auto* designs = road->settledDesignPage();
        if (!designs)
            return nullptr;
        int index = 0;
        for (; MainWindowRoad::shownDesign(designs, index); ++index) {
            if (MainWindowRoad::shownDesign(designs, index)->fileName() == fileName)
                break;
        }
        KRButton* next = road->nextButton();
        if (!MainWindowRoad::clickItem(designs->collectionViewController(), index) || !next
            || !waitFor([&] { return next->isEnabled(); }))
            return nullptr;
        next->click();
        return road->paperSheet();
    }
    // Picks the first listed paper and the button that leaves the sheet for the edit page.
    KREditPageViewController* editOnFirstPaper(QDialog* sheet, const char* button = "firstSelectButton")
    {
        const QStringList papers = MainWindowRoad::listedPapers(sheet);
        if (papers.isEmpty() || !MainWindowRoad::choosePaper(sheet, papers.first()) || !MainWindowRoad::clickButton(sheet, button))
            return nullptr;
        if (!waitFor([&] { return road->currentPage() == KRNavigationManager::PageEdit; }, 20000))
            return nullptr;
        return road->shownEditPage();
    }
    // Opens the shipped address side on postcard paper, as far as its edit page.
    bool openAddressSideOnPostcard()
    {
        QDialog* sheet = chooseDesign("PA_ADDRESS", "PA_ADDRESS_003.lcpx");
        return sheet && MainWindowRoad::choosePaper(sheet, MainWindowRoad::listedPaper(sheet, "Postcard"))
            && MainWindowRoad::clickButton(sheet, "firstSelectButton")
            && waitFor([&] { return road->currentPage() == KRNavigationManager::PageEdit; }, 20000);
    }
    // The photo window that opens over a shipped disc label's edit page.
    QDialog* photoWindowOverADiscLabel()
    {
        QDialog* sheet = chooseDesign("DL_DISC", "DL_DISC_001_blue.lcpx");
        return sheet && editOnFirstPaper(sheet) ? road->photoWindow() : nullptr;
    }
    // Types a new address into the form the address list opens and registers it.
    bool addAddress(QDialog* list, const QString& familyName, const QString& name, const QString& address)
    {
        if (!MainWindowRoad::clickButton(list, "addButton"))
            return false;
        QDialog* form = road->shownSheet(QStringLiteral("KREditAddressWindowController"));
        if (!form)
            return false;
        const std::pair<const char*, QString> fields[] = {
            {"postcodeTextField", QStringLiteral("1000005")},
            {"address1TextField", address},
            {"familyNameTextField", familyName},
            {"nameTextField", name},
        };
        for (const auto& [field, text] : fields) {
            auto* edit = form->findChild<QLineEdit*>(QLatin1String(field));
            if (!edit)
                return false;
            edit->setText(text);
        }
        return MainWindowRoad::clickButton(form, "registerButton") && waitFor([&] { return !form->isVisible(); });
    }
};

}  // namespace

// The address side opens on an empty address book: the user makes a new list, types two addresses
// and marks both for printing; the address side then holds a postcard page for each, and Print sends
// both cards, each with its own address.
TEST_F(ContentRoad, addressSidePrintsAPostcardForEachAddressTypedIntoTheBook)
{
    ASSERT_TRUE(openAddressSideOnPostcard());

    QDialog* confirm = road->shownSheet(QStringLiteral("KRAddressConfirmWindowController"));
    ASSERT_NE(confirm, nullptr) << "an empty address book asks how to begin";
    ASSERT_TRUE(MainWindowRoad::clickButton(confirm, "newCreateButton"));
    QDialog* list = road->shownSheet(QStringLiteral("KRAddressListWindowController"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(addAddress(list, QStringLiteral("山田"), QStringLiteral("太郎"), QStringLiteral("東京都千代田区丸の内1-1")));
    ASSERT_TRUE(addAddress(list, QStringLiteral("佐藤"), QStringLiteral("花子"), QStringLiteral("大阪府大阪市北区梅田2-2")));
    EXPECT_EQ(KRAddressDataManager::sharedManager().registeredAddressList().size(), 2);

    auto* table = list->findChild<QTableView*>(QStringLiteral("addressListTableView"));
    ASSERT_NE(table, nullptr);
    table->selectAll();
    ASSERT_TRUE(MainWindowRoad::clickButton(list, "addPrintListButton"));
    ASSERT_TRUE(MainWindowRoad::clickButton(list, "printButton"));
    ASSERT_TRUE(waitFor([&] { return !list->isVisible(); }));

    KREditPageViewController* edit = road->shownEditPage();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(waitFor([&] { return edit->pageCount() == 2; })) << edit->pageCount();
    QStringList shownFamilies;
    for (const auto& entry : KRPageDataManager::sharedManager().pageDataList())
        shownFamilies.append(entry->pageAddressData() ? entry->pageAddressData()->nameSet().givenName().familyName() : QString());
    shownFamilies.sort();
    EXPECT_EQ(shownFamilies, QStringList({QStringLiteral("佐藤"), QStringLiteral("山田")}));

    // Print sends a postcard job per page; each card carries its own address.
    const QList<MainWindowRoad::Received> jobs = road->printedJobs(2);
    ASSERT_EQ(jobs.size(), 2);
    QList<QImage> cards;
    for (const MainWindowRoad::Received& job : jobs) {
        ASSERT_EQ(job.pages.size(), 1);
        EXPECT_TRUE(hasSize(job.pages.first(), 100, 148)) << job.pages.first().width() << " x " << job.pages.first().height();
        cards.append(MainWindowRoad::renderedPage(job.file, 1, 60));
        EXPECT_GT(inkShare(cards.last()), 0.002) << "the address is printed";
    }
    EXPECT_NE(cards.at(0), cards.at(1)) << "each card prints its own address";
    EXPECT_TRUE(road->alerts->shown.isEmpty());
}

// One address in the book, none chosen for printing: Print sends nothing and opens the list; the
// address chosen there and left with the list's Print button shows on the page at once, and the
// next Print sends that one card.
TEST_F(ContentRoad, addressSideWithoutAChosenAddressOpensTheListInsteadOfPrintingABlankCard)
{
    ASSERT_TRUE(openAddressSideOnPostcard());
    QDialog* confirm = road->shownSheet(QStringLiteral("KRAddressConfirmWindowController"));
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(MainWindowRoad::clickButton(confirm, "newCreateButton"));
    QDialog* list = road->shownSheet(QStringLiteral("KRAddressListWindowController"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(addAddress(list, QStringLiteral("山田"), QStringLiteral("太郎"), QStringLiteral("東京都千代田区丸の内1-1")));
    ASSERT_TRUE(MainWindowRoad::clickButton(list, "closeButton"));
    ASSERT_TRUE(waitFor([&] { return !list->isVisible(); }));
    QCoreApplication::processEvents();  // the list's ending, queued when it closed
    KREditPageViewController* edit = road->shownEditPage();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(KRAddressDataManager::sharedManager().selectedAddressList().isEmpty());

    const CupsFixture& cups = CupsFixture::shared();
    const auto receivedEverywhere = [&cups] {
        qsizetype files = 0;
        for (const QString& queue : cups.queueNames())
            files += cups.receivedFiles(queue).size();
        return files;
    };
    const qsizetype receivedBefore = receivedEverywhere();
    ASSERT_TRUE(road->pressPrint());
    list = road->shownSheet(QStringLiteral("KRAddressListWindowController"));
    ASSERT_NE(list, nullptr) << "Print opens the list to choose from";

    auto* table = list->findChild<QTableView*>(QStringLiteral("addressListTableView"));
    ASSERT_NE(table, nullptr);
    table->selectAll();
    ASSERT_TRUE(MainWindowRoad::clickButton(list, "addPrintListButton"));
    ASSERT_TRUE(MainWindowRoad::clickButton(list, "printButton"));
    ASSERT_TRUE(waitFor([&] { return !list->isVisible(); }));
    const auto shownFamily = [] {
        const auto page = KRObjectOperation::sharedOperation().currentPage();
        const auto& address = page ? page->addressSide().pageAddressData() : std::nullopt;
        return address ? address->nameSet().givenName().familyName() : QString();
    };
    ASSERT_TRUE(waitFor([&] { return shownFamily() == QStringLiteral("山田"); })) << "the page shows the chosen address";

    const QList<MainWindowRoad::Received> jobs = road->printedJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_GT(inkShare(MainWindowRoad::renderedPage(jobs.first().file, 1, 60)), 0.002) << "the address is printed";
    EXPECT_EQ(receivedEverywhere(), receivedBefore + 1) << "no blank card was sent before";
}

// A one-sided ID card whose background was changed: a test print leaves the change unsaved, and
// going back asks whether to save it.
TEST_F(ContentRoad, goingBackAfterATestPrintStillAsksToSaveTheChange)
{
    ASSERT_TRUE(road->choosePurpose("IC_CARD"));
    QDialog* sheet = road->paperSheet();
    ASSERT_NE(sheet, nullptr);
    KREditPageViewController* edit = editOnFirstPaper(sheet, "secondSelectButton");  // start from blank
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(road->dismissPhotoWindow());
    auto colour = std::make_shared<KRTemplateBackgroundPattern>();
    colour->setType(KRBackgroundType::color);
    colour->setPatternColor(KRColor{0.9, 0.3, 0.1, 1.0});
    edit->backgroundDidChange(colour);
    ASSERT_TRUE(KREditDataManager::sharedManager().isEdited());

    const CupsFixture& cups = CupsFixture::shared();
    const QString queue = cups.photoQueue();
    const qsizetype before = cups.receivedFiles(queue).size();
    edit->buttonbarActionWithType(KRButtonbarAction::testPrint, nullptr);
    QDialog* testPrint = road->shownSheet(QStringLiteral("KRTestPrintWindowController"));
    ASSERT_NE(testPrint, nullptr);
    auto* print = testPrint->findChild<QAbstractButton*>(QStringLiteral("printButton"));
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(waitFor([&] { return print->isEnabled(); }));
    print->click();
    ASSERT_TRUE(waitFor([&] { return cups.receivedFiles(queue).size() > before; }, 60000)) << "the test sheet is printed";
    ASSERT_TRUE(waitFor([] { return KRApplicationShell::sharedManager().modalStatus() == 0; }));

    road->alerts->shown.clear();
    road->alerts->answers = {{kAlertFirstButtonReturn + 1}};  // Cancel: stay
    road->main().previusPageDidClick();
    ASSERT_EQ(road->alerts->shown.size(), 1) << "the save question";
    EXPECT_EQ(road->alerts->shown.first().messageText, KRLocalizedString("conf_title_edit_save"));
    EXPECT_EQ(road->currentPage(), KRNavigationManager::PageEdit);
}

// The address side over a damaged address book: the damage is told first, the empty-book question
// (which offers to create or import what the book cannot take) never comes, and the list opens
// empty with the file kept.
TEST_F(ContentRoad, addressSideOverADamagedBookToldTheDamageFirstWithoutTheEmptyBookQuestion)
{
    KRAddressDataManager& book = KRAddressDataManager::sharedManager();
    const QUrl previous = book.databaseURL();
    const QString folder = KRPath::databasePath().toLocalFile();
    ASSERT_TRUE(QDir().mkpath(folder));
    // Closed first: the last connection to a store copies its log back into the file as it closes.
    book.closeStore();
    QFile store(folder + "/" + KRAddressStore::storeFileName);
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    const QByteArray damaged(8192, 'x');
    ASSERT_EQ(store.write(damaged), damaged.size());
    store.close();
    book.setDatabaseURL(KRPath::databasePath());

    ASSERT_TRUE(openAddressSideOnPostcard());
    QDialog* list = road->shownSheet(QStringLiteral("KRAddressListWindowController"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitFor([&] { return !road->alerts->shown.isEmpty(); }));
    EXPECT_EQ(road->alerts->shown.first().messageText, KRLocalizedString("alert_address_store_damaged"));
    for (QDialog* confirm : road->window().findChildren<QDialog*>(QStringLiteral("KRAddressConfirmWindowController")))
        EXPECT_FALSE(confirm->isVisible()) << "no empty-book question";
    EXPECT_TRUE(book.registeredAddressList().isEmpty());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    EXPECT_EQ(store.readAll(), damaged);
    store.close();
    list->hide();
    book.setDatabaseURL(previous);
}

// A disc label with a photo is printed on the disc tray: one 12 cm square page, the photo over the
// disc, its centre hole unprinted.
TEST_F(ContentRoad, discLabelPrintsOnTheDiscTray)
{
    // The user's pictures folder holds a red picture.
    QImage red(600, 600, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString photo = road->photoFolder() + "/red.jpg";
    ASSERT_TRUE(red.save(photo));
    QDialog* sheet = chooseDesign("DL_DISC", "DL_DISC_001_blue.lcpx");
    ASSERT_NE(sheet, nullptr);
    KREditPageViewController* edit = editOnFirstPaper(sheet);
    ASSERT_NE(edit, nullptr);
    // The design's photo frame asks for photos first: the red picture chosen in the photo selection
    // window, which opens on the user's pictures folder.
    QDialog* photos = road->photoWindow();
    ASSERT_NE(photos, nullptr);
    ASSERT_TRUE(MainWindowRoad::choosePhoto(photos, photo));
    ASSERT_TRUE(waitFor([] { return KRApplicationShell::sharedManager().modalStatus() == 0; }));

    const MainWindowRoad::Received received = road->printed();
    ASSERT_EQ(received.pages.size(), 1);
    EXPECT_TRUE(hasSize(received.pages.first(), 120, 120)) << received.pages.first().width() << " x " << received.pages.first().height();
    EXPECT_TRUE(received.job.value("media-col").contains("x-dimension=12000 y-dimension=12000"))
        << received.job.value("media-col").toStdString();
    const QImage disc = MainWindowRoad::renderedPage(received.file, 1, 60);
    ASSERT_FALSE(disc.isNull());
    EXPECT_GT(inkShare(disc), 0.3) << "the photo fills the label";
    const QPoint centre = disc.rect().center();
    EXPECT_GT(qGray(disc.pixel(centre)), 240) << "the centre hole is left blank";
    // The fixture printer has no disc print adjustments, which the program tells once; nothing else.
    EXPECT_LE(road->alerts->shown.size(), 1);
}

// "Save photo paths only" with a photo whose name is not UTF-8: the user picks it in the photo
// window (under its readable name), saves the design, and is told the photo went inside the
// project. In a later run (this run's readable links gone) the project opens from Open with the
// photo in its frame, and prints it.
TEST_F(ContentRoad, aLatin1PhotoSavedWithPhotoPathsOnlyIsThereWhenTheProjectOpensInALaterRun)
{
    auto settings = KRConfig::settings() ? KRConfig::settings() : std::make_shared<KRSettings>();
    const KRPhotoSaveFormat format = settings->photoSaveFormat();
    const auto restoreFormat = qScopeGuard([settings, format] {
        settings->setPhotoSaveFormat(format);
        KRConfig::setSettings(settings);
    });
    settings->setPhotoSaveFormat(KRPhotoSaveFormat::photoPaths);
    KRConfig::setSettings(settings);
    QImage red(600, 600, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString made = road->photoFolder() + "/made.png";
    ASSERT_TRUE(red.save(made));
    const QByteArray native = QFile::encodeName(road->photoFolder()) + "/Caf\xE9 L\xE4nd.png";
    ASSERT_EQ(::rename(QFile::encodeName(made).constData(), native.constData()), 0);
    const auto removeNative = qScopeGuard([&] { ::unlink(native.constData()); });
    QDialog* photos = photoWindowOverADiscLabel();
    ASSERT_NE(photos, nullptr);
    auto* browser = photos->findChild<KRPhotoSelectionImageBrowserController*>();
    ASSERT_NE(browser, nullptr);
    const QString readableName = QString::fromUtf8("Caf\uFFFD L\uFFFDnd.png");
    QString listed;
    ASSERT_TRUE(waitFor([&] {
        for (const KRImageBrowserItem& item : browser->displayItems()) {
            if (item.title() == readableName)
                listed = item.path();
        }
        return !listed.isEmpty();
    }));
    ASSERT_TRUE(MainWindowRoad::choosePhoto(photos, listed));
    ASSERT_TRUE(waitFor([] { return KRApplicationShell::sharedManager().modalStatus() == 0; }));
    // The frame takes the photo once it has been read.
    ASSERT_TRUE(waitFor([&] {
        const auto pages = road->main().saveTemplateData();
        if (pages.isEmpty() || !pages.first()->editedPaperSize() || !pages.first()->editedPaperSize()->photos())
            return false;
        return std::ranges::any_of(*pages.first()->editedPaperSize()->photos(),
                                   [&](const auto& photo) { return photo && photo->imagePath() == listed; });
    }));

    // Save as "Road.lcpx" in the home folder.
    const QString project = road->saveDesignAs(QStringLiteral("Road.lcpx"));
    ASSERT_FALSE(project.isEmpty()) << "the save as Road.lcpx";
    const auto toldInside = [&] {
        return std::ranges::any_of(road->alerts->shown, [&](const KRAlert& alert) {
            return alert.style == KRAlert::StyleInformational && alert.messageText.contains(readableName);
        });
    };
    EXPECT_TRUE(waitFor(toldInside)) << "the save says the photo went inside the project";

    // A later run: this run's readable links have gone with it.
    KRUndecodableNameLink::removeLinksOfThisProcess();
    ASSERT_FALSE(QFileInfo(listed).isSymLink());
    const qsizetype alertsBefore = road->alerts->shown.size();
    KRApplicationManager::sharedManager().fileOpen();
    QFileDialog* panel = road->photoPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(MainWindowRoad::choosePanelPhotos(panel, {project}));
    // The edit page shows the opened project, its photo read from inside it.
    QString reopened;
    ASSERT_TRUE(waitFor([&] {
        const auto loaded = KREditDataManager::sharedManager().loadedProject();
        const auto pages = road->main().saveTemplateData();
        if (!loaded || loaded->filePath() != project || road->currentPage() != KRNavigationManager::PageEdit || pages.isEmpty()
            || !pages.first()->editedPaperSize() || !pages.first()->editedPaperSize()->photos())
            return false;
        for (const auto& photo : *pages.first()->editedPaperSize()->photos())
            reopened = photo && photo->imagePath() && *photo->imagePath() != listed ? *photo->imagePath() : reopened;
        return !reopened.isEmpty();
    }));
    EXPECT_EQ(QFileInfo(reopened).fileName(), readableName);
    EXPECT_EQ(QImage(reopened).pixelColor(1, 1), QColor(Qt::red));
    const MainWindowRoad::Received received = road->printed();
    ASSERT_EQ(received.pages.size(), 1);
    const QImage disc = MainWindowRoad::renderedPage(received.file, 1, 60);
    ASSERT_FALSE(disc.isNull());
    qsizetype reddish = 0;
    for (int y = 0; y < disc.height(); ++y)
        for (int x = 0; x < disc.width(); ++x) {
            const QColor pixel = disc.pixelColor(x, y);
            reddish += pixel.red() > 180 && pixel.green() < 90 && pixel.blue() < 90 ? 1 : 0;
        }
    EXPECT_GT(double(reddish) / (double(disc.width()) * disc.height()), 0.3) << "the photo fills the label";
    for (qsizetype index = alertsBefore; index < road->alerts->shown.size(); ++index)
        EXPECT_NE(road->alerts->shown.at(index).style, KRAlert::StyleCritical)
            << qPrintable(road->alerts->shown.at(index).messageText);
}

// A pictures folder of 20,000 photos whose names are not UTF-8: the photo window's grid fills while
// the folder is read (photos show before the last are found), every photo is offered, their links
// share a few folders, and once the program's end has removed its links (the sweep taking what
// that left) none is left.
TEST_F(ContentRoad, aPicturesFolderOf20000Latin1NamesFillsTheGridAsItIsReadAndLeavesNoLinks)
{
    constexpr int pictureCount = 20000;
    QImage green(16, 12, QImage::Format_RGB32);
    green.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(green.save(&buffer, "PNG"));
    QList<QByteArray> names;
    const auto removeNames = qScopeGuard([&names] {
        for (const QByteArray& name : names)
            ::unlink(name.constData());
    });
    for (int index = 0; index < pictureCount; ++index) {
        names.append(QFile::encodeName(road->photoFolder()) + "/Gr\xFCn L\xE4nd " + QByteArray::number(index) + ".png");
        const int fd = ::open(names.last().constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, png.constData(), size_t(png.size())), ssize_t(png.size()));
        ::close(fd);
    }
    QDialog* photos = photoWindowOverADiscLabel();
    ASSERT_NE(photos, nullptr);
    auto* browser = photos->findChild<KRPhotoSelectionImageBrowserController*>();
    ASSERT_NE(browser, nullptr);
    QList<qsizetype> shown;
    bool listed = false;
    QObject::connect(browser->view()->model(), &QAbstractItemModel::modelReset, browser,
                     [&] { shown.append(browser->displayItems().size()); });
    QObject::connect(browser, &KRPhotoSelectionImageBrowserController::imagesDidUpdate, browser, [&] { listed = true; });
    ASSERT_TRUE(waitFor([&] { return listed; }, -1));
    EXPECT_EQ(browser->displayItems().size(), pictureCount);
    EXPECT_TRUE(std::ranges::any_of(shown, [](qsizetype count) { return count > 0 && count < pictureCount; }))
        << "the grid showed nothing before the whole folder was read";
    int folders = 0;
    QDirIterator it(KRPath::privateTemporaryRoot(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        folders += it.next().contains("/FileNames.") ? 1 : 0;
    EXPECT_LE(folders, 2) << "the run's folder of links and one slot";
    ASSERT_TRUE(MainWindowRoad::clickButton(photos, "cancelButton"));

    // The program's end, then the sweep of a later start.
    KRUndecodableNameLink::removeLinksOfThisProcess();
    KRPath::removeStaleTemporaryFolders();
    QDirIterator left(KRPath::privateTemporaryRoot(), QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden,
                      QDirIterator::Subdirectories);
    while (left.hasNext())
        EXPECT_FALSE(QFileInfo(left.next()).isSymLink()) << qPrintable(left.filePath());
}

// A two-sided ID card: the ID-card purpose goes straight to its paper sheet (the purpose has its one
// fixed design), the card edited on both sides, a photo of its own chosen for each side's photo
// frame; Print sends the front and, after the guide to turn the tray over, the back. Both sides come
// out inked, each with its own photo.
TEST_F(ContentRoad, twoSidedIdCardPrintsFrontAndBack)
{
    // Chosen in this order, the photos go to the front of card 1, its back, the front of card 2
    // and its back.
    const QList<QColor> colours{QColor(20, 140, 60), QColor(200, 30, 30), QColor(230, 200, 20), QColor(150, 40, 170)};
    QStringList chosen;
    for (const QColor& colour : colours) {
        QImage picture(600, 800, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = road->photoFolder() + QStringLiteral("/photo%1.jpg").arg(chosen.size());
        ASSERT_TRUE(picture.save(path));
        chosen.append(path);
    }
    ASSERT_TRUE(road->choosePurpose("IC_CARD"));
    QDialog* sheet = road->paperSheet();
    ASSERT_NE(sheet, nullptr) << "the ID-card purpose is offered and leads to its paper";
    auto* twoSides = sheet->findChild<QAbstractButton*>(QStringLiteral("twoSideButton"));
    ASSERT_NE(twoSides, nullptr);
    twoSides->click();
    KREditPageViewController* edit = editOnFirstPaper(sheet, "secondSelectButton");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->pageCount(), 2) << "a front and a back";
    QDialog* photos = road->photoWindow();
    ASSERT_NE(photos, nullptr) << "the card's photo frames ask for photos";
    ASSERT_TRUE(MainWindowRoad::choosePhotos(photos, chosen));
    ASSERT_TRUE(waitFor([] { return KRApplicationShell::sharedManager().modalStatus() == 0; }));

    const QList<MainWindowRoad::Received> jobs = road->printedJobs(2);
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs.at(0).pages.first(), jobs.at(1).pages.first());
    // The pixels of about that colour within the area (the whole side by default), as the
    // rectangle around them.
    const auto printed = [](const QImage& side, const QColor& colour, QRect area = {}) {
        area = area.isNull() ? side.rect() : area.intersected(side.rect());
        QRect bounds;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = side.pixelColor(x, y);
                if (qAbs(pixel.red() - colour.red()) + qAbs(pixel.green() - colour.green()) + qAbs(pixel.blue() - colour.blue()) < 60)
                    bounds |= QRect(x, y, 1, 1);
            }
        return bounds;
    };
    const QColor headerBar(0x3a, 0x7a, 0xb8);
    for (int face = 0; face < 2; ++face) {
        SCOPED_TRACE(face == 0 ? "front" : "back");
        // The photo printer offers card paper: each card of this side prints on a page of its own,
        // at the card's size, with its own photo of this side, whole: both the same size.
        ASSERT_EQ(jobs.at(face).pages.size(), 2);
        QList<QRect> photos;
        for (int card = 0; card < 2; ++card) {
            SCOPED_TRACE(card == 0 ? "first card" : "second card");
            const QImage side = MainWindowRoad::renderedPage(jobs.at(face).file, card + 1, 60);
            ASSERT_FALSE(side.isNull());
            const QRect photo = printed(side, colours.at(face + 2 * card));
            ASSERT_FALSE(photo.isEmpty());
            photos.append(photo);
            EXPECT_TRUE(printed(side, colours.at(face + 2 * (1 - card))).isEmpty()) << "the other card is not here";
            EXPECT_TRUE(printed(side, colours.at(1 - face)).isEmpty()) << "the other side's photos are not here";
            EXPECT_TRUE(printed(side, colours.at(3 - face)).isEmpty());
            // The card carries the design, on the back as on the front: the header above the photo.
            EXPECT_FALSE(printed(side, headerBar, QRect(photo.left(), 0, photo.width(), photo.top())).isEmpty());
        }
        EXPECT_NEAR(photos.at(1).width(), photos.at(0).width(), 2);
        EXPECT_NEAR(photos.at(1).height(), photos.at(0).height(), 2);
        EXPECT_NEAR(photos.at(1).top(), photos.at(0).top(), 2);
    }
}

// A new user prints at the photo printer's own default quality (Normal, its queue's default), not at
// the first it offers (Draft); an ID card starts at the highest quality, and the design after it is
// back at the printer's default.
TEST_F(ContentRoad, designsPrintAtThePrintersOwnQualityAndAnIdCardsHighStaysWithTheCard)
{
    const auto printedQuality = [&] {
        if (!road->choosePurpose("LA_FL"))
            return QString("(no free layout)");
        QDialog* sheet = road->paperSheet();
        if (!sheet || !MainWindowRoad::choosePaper(sheet, MainWindowRoad::listedPaper(sheet, "A4"))
            || !MainWindowRoad::clickButton(sheet, "firstSelectButton") || !road->shownEditPage())
            return QString("(no edit page)");
        const MainWindowRoad::Received received = road->printed();
        road->main().previusPageDidClick();
        waitFor([&] { return road->currentPage() == KRNavigationManager::PagePurposeSelection; });
        return received.job.value("print-quality");
    };
    EXPECT_EQ(printedQuality(), "normal");

    ASSERT_TRUE(road->choosePurpose("IC_CARD"));
    QDialog* sheet = road->paperSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(editOnFirstPaper(sheet, "secondSelectButton"), nullptr);
    ASSERT_TRUE(road->dismissPhotoWindow());
    const auto& card = KRPrinterManager::sharedManager().selectedPrinterInfo();
    ASSERT_TRUE(card && card->printQualities() && card->selectedPrintQuality());
    EXPECT_EQ(card->selectedPrintQuality()->value(), card->printQualities()->last().value()) << "an ID card prints at High";
    road->main().previusPageDidClick();
    ASSERT_TRUE(waitFor([&] { return road->currentPage() == KRNavigationManager::PagePurposeSelection; }));

    EXPECT_EQ(printedQuality(), "normal");
}

// Four ID photos of a shipped design: With Border moves the frames together inside the margins;
// one Undo, or Borderless, puts them back where the design has them, and one Redo moves them in
// again with the choice; a project saved With Border opens again as its design prints on a printer
// that offers both, borderless, with its frames where the design has them.
TEST_F(ContentRoad, idPhotosWithBorderMoveInsideTheMarginsAndBorderlessPutsThemBackAlsoWhenReopened)
{
    // The photo printer through a queue that leaves 11 mm white at the top with borders: the
    // design's top row, 6.1 mm down a 4 x 6 in sheet, starts inside it.
    const CupsFixture& cups = CupsFixture::shared();
    const QString queue = QStringLiteral("RoadIDPhotoOdd");
    ASSERT_TRUE(PrintedSheet::addQueueWithMargins(queue, cups.printerUri(cups.photoQueue()), cups.ppdPath(cups.photoQueue()),
                                                  QMarginsF(3, 11, 8, 5), road->photoFolder()));
    ASSERT_TRUE(KRPrinterManager::sharedManager().selectPrinterWithName(queue, true));
    QImage red(300, 400, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString photo = road->photoFolder() + "/red.jpg";
    ASSERT_TRUE(red.save(photo));
    QDialog* sheet = chooseDesign("IP_PHOTO", "IP_PHOTO_002.lcpx");
    ASSERT_NE(sheet, nullptr);
    const QString fourBySix = MainWindowRoad::listedPaper(sheet, "KG");
    ASSERT_FALSE(fourBySix.isEmpty()) << MainWindowRoad::listedPapers(sheet).join(", ").toStdString();
    ASSERT_TRUE(MainWindowRoad::choosePaper(sheet, fourBySix));
    ASSERT_TRUE(MainWindowRoad::clickButton(sheet, "firstSelectButton"));
    KREditPageViewController* edit = road->shownEditPage();
    ASSERT_NE(edit, nullptr);
    QFileDialog* photos = road->photoPanel();
    ASSERT_NE(photos, nullptr);
    ASSERT_TRUE(MainWindowRoad::choosePanelPhotos(photos, {photo}));
    ASSERT_TRUE(waitFor([] { return KRApplicationShell::sharedManager().modalStatus() == 0; }));

    // Where each slot lies on the page, and how far its frame lies from where the design puts it
    // (print units).
    const auto shownSlots = [] {
        const auto entry = KRPageDataManager::sharedManager().currentPageData();
        return entry && entry->pageView() ? entry->pageView()->photoFrames() : QList<std::shared_ptr<KRPhotoFrame>>();
    };
    const auto slotPlaces = [&] {
        QList<QPointF> places;
        for (const auto& slot : shownSlots())
            places << slot->printingFrame().topLeft();
        return places;
    };
    const auto designPlaces = [&] {
        QList<QPointF> places;
        for (const auto& slot : shownSlots())
            places << slot->imageFrame()->defaultTopleft() - slot->imageFrame()->topleft();
        return places;
    };
    const QList<QPointF> atDesignPlace(4, QPointF());
    const auto chooseBorder = [&](const char* key) {
        QComboBox* popup = edit->printerSettingView()->borderlessPopUp();
        const int index = popup->findText(KRLocalizedString(QLatin1String(key)));
        if (index < 0)
            return false;
        popup->setCurrentIndex(index);
        emit popup->activated(index);
        return true;
    };

    // Opened borderless, the frames lie where the design has them.
    EXPECT_EQ(edit->printerSettingView()->borderlessPopUp()->currentText(), KRLocalizedString("borderless"));
    const QList<QPointF> borderless = slotPlaces();
    ASSERT_EQ(borderless.size(), 4);
    EXPECT_EQ(designPlaces(), atDesignPlace);

    // With Border: all four move down together, the same way.
    ASSERT_TRUE(chooseBorder("border"));
    const QList<QPointF> bordered = slotPlaces();
    ASSERT_EQ(bordered.size(), 4);
    const QPointF move = bordered.first() - borderless.first();
    EXPECT_GT(move.y(), 0) << "the top row starts inside the printer's top margin";
    for (qsizetype index = 0; index < bordered.size(); ++index)
        EXPECT_EQ(bordered.at(index) - borderless.at(index), move) << index;

    // One Undo takes the move back with the choice that made it; one Redo makes both again.
    edit->toolbarButtonActionWithType(KRToolbarAction::undo);
    EXPECT_EQ(slotPlaces(), borderless);
    EXPECT_EQ(designPlaces(), atDesignPlace);
    EXPECT_EQ(edit->printerSettingView()->borderlessPopUp()->currentText(), KRLocalizedString("borderless"));
    EXPECT_FALSE(KRPrinterManager::sharedManager().selectedPrinterInfo()->isMarginExists());
    edit->toolbarButtonActionWithType(KRToolbarAction::redo);
    EXPECT_EQ(slotPlaces(), bordered);
    EXPECT_EQ(edit->printerSettingView()->borderlessPopUp()->currentText(), KRLocalizedString("border"));
    EXPECT_TRUE(KRPrinterManager::sharedManager().selectedPrinterInfo()->isMarginExists());

    // Borderless after With Border: back where the design has them.
    ASSERT_TRUE(chooseBorder("borderless"));
    EXPECT_EQ(slotPlaces(), borderless);
    EXPECT_EQ(designPlaces(), atDesignPlace);

    // Saved With Border, opened again: the design's border kind leaves the choice to the printer,
    // which prints it borderless, and the frames lie where the design has them.
    ASSERT_TRUE(chooseBorder("border"));
    const QString project = road->saveDesignAs(QStringLiteral("IDPhotos.lcpx"));
    ASSERT_FALSE(project.isEmpty()) << "the save as IDPhotos.lcpx";
    // The saved project is the loaded one already: the open reads the file into another, and the
    // edit page builds its page anew.
    const auto savedProject = KREditDataManager::sharedManager().loadedProject();
    const auto savedPage = KRPageDataManager::sharedManager().currentPageData();
    KRApplicationManager::sharedManager().fileOpen();
    QFileDialog* panel = road->photoPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(MainWindowRoad::choosePanelPhotos(panel, {project}));
    ASSERT_TRUE(waitFor([&] {
        const auto loaded = KREditDataManager::sharedManager().loadedProject();
        const auto page = KRPageDataManager::sharedManager().currentPageData();
        return loaded && loaded != savedProject && loaded->filePath() == project && page && page != savedPage
            && road->currentPage() == KRNavigationManager::PageEdit && slotPlaces().size() == 4;
    }));
    edit = road->shownEditPage();
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(KRPrinterManager::sharedManager().selectedPrinterInfo()->isMarginExists());
    EXPECT_EQ(edit->printerSettingView()->borderlessPopUp()->currentText(), KRLocalizedString("borderless"));
    EXPECT_EQ(slotPlaces(), borderless);
    EXPECT_EQ(designPlaces(), atDesignPlace);
}
