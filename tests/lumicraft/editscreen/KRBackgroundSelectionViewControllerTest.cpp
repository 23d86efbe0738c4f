#include "KRBackgroundSelectionViewController.h"

#include "EditScreenTestSupport.h"
#include "KRBackgroundImageFolder.h"
#include "KRBaseCollectionViewController.h"
#include "KRColorPalette.h"
#include "KRContentsObjectInfo.h"
#include "KRDesignBackgrounds.h"
#include "KRObjectEditViewController.h"
#include "KRPageData.h"
#include "KRPage.h"
#include "KRPageDataManager.h"
#include "KRPhotoListServicesStandIn.h"
#include "KRPrinterServicesStandIn.h"
#include "KRScaleSlider.h"
#include "KRTemplateBackgroundData.h"
#include "KRTemplateBackgroundPattern.h"
#include "KRTemplateInfo.h"

#include <QPushButton>

#include <algorithm>

namespace {

class KRBackgroundSelectionViewControllerTest : public EditScreenTest
{
protected:
    void SetUp() override
    {
        EditScreenTest::SetUp();
        KRPhotoListServices::install(std::make_shared<KRPhotoListServicesStandIn>());
        KRPrinterServices::install(std::make_shared<KRPrinterServicesStandIn>());
        host.setDelegate(&delegate);
    }
    void TearDown() override
    {
        // The page manager is shared by the whole program, so its pages would reach the next test.
        // They are dropped while the services are still installed.
        KRPageDataManager::sharedManager().reset();
        KRPrinterServices::install(nullptr);
        KRPhotoListServices::install(nullptr);
        EditScreenTest::TearDown();
    }

    // Answers null when the host shows no inspector or one of another class, which is why the
    // tests assert the result before using it.
    KRBackgroundSelectionViewController* open()
    {
        host.setEditViewType(KRInspectorType::backgroundSelection);
        runMainQueue();
        return dynamic_cast<KRBackgroundSelectionViewController*>(host.inspector());
    }
    // Shows the tab and waits for its list.
    void selectTab(int index)
    {
        // The index is the position in the tab row and depends on the catalogue: tab 1 is the
        // catalogue category when there is one, and the own images when there is none.
        host.tabCollection()->selectItemAtIndex(index);
        runMainQueue();
    }
    // The item must carry a KRContentsObjectInfo, since the variant yields a null pointer for
    // other contents. An item without a name gives an empty string.
    static QString fileNameOf(const KRBaseCollectionViewItemSet& item)
    {
        return item.objectInfo.value<std::shared_ptr<KRContentsObjectInfo>>()->fileName().value_or(QString());
    }
    // An own image of that name, made outside the backgrounds folder and added through the inspector.
    QString addOwnImage(KRBackgroundSelectionViewController& backgrounds, const QString& name, const QColor& color)
    {
        const QString source = writeImage(mSources.filePath(name), color);
        backgrounds.addImageWithPath(source);
        // The path is put together from the name and not reported by the inspector. If the name
        // was taken already, it is the path of the older file.
        return KRBackgroundImageFolder::folderPath() + QLatin1Char('/') + name;
    }

    // A page of the design, not built, whose background is the own image at the path; its pattern.
    std::shared_ptr<KRTemplateBackgroundPattern> pageShowing(const QString& path)
    {
        // The pattern goes into the background data, that into the layout, and the layout into the
        // record. The caller keeps a pointer to the same pattern and can see the page's background
        // change through it.
        auto pattern = std::make_shared<KRTemplateBackgroundPattern>();
        pattern->setType(KRBackgroundType::userImage);
        pattern->setFilePath(path);
        auto background = std::make_shared<KRTemplateBackgroundData>();
        background->setBackgroundPattern(pattern);
        auto layout = std::make_shared<KRTemplatePaperSizeObject>();
        layout->setBackgroundData(background);
        auto record = std::make_shared<KRTemplateInfo>();
        record->setEditedPaperSize(layout);
        // The list is read, extended and set as a whole, so repeated calls add pages behind the
        // earlier ones.
        auto pages = KRPageDataManager::sharedManager().pageDataList();
        pages.append(KRPageData::initWithTemplateInfo(record));
        KRPageDataManager::sharedManager().setPageDataList(pages);
        return pattern;
    }

    KRObjectEditViewController host;

private:
    QTemporaryDir mSources;
};

}  // namespace

// Seven letters, A to G, times twelve numbers make 84 swatches. The letter runs fastest, so the
// index is 7 x (number - 1) plus the letter's place from 0: A2 is 7 and G12 is 7 x 11 + 6 = 83.
TEST_F(KRBackgroundSelectionViewControllerTest, openingShowsThe84SwatchesColumnByColumn)
{
    KRBackgroundSelectionViewController* backgrounds = open();
    ASSERT_NE(backgrounds, nullptr);
    EXPECT_EQ(backgrounds->selectedCategoryType(), KRBackgroundSelectionViewController::colorCategory);
    const KRCollectionViewItemSets& items = backgrounds->itemList()->content();
    ASSERT_EQ(items.size(), 84);
    EXPECT_EQ(fileNameOf(*items.at(0)), QStringLiteral("A1"));
    EXPECT_EQ(fileNameOf(*items.at(6)), QStringLiteral("G1"));
    EXPECT_EQ(fileNameOf(*items.at(7)), QStringLiteral("A2"));
    EXPECT_EQ(fileNameOf(*items.at(83)), QStringLiteral("G12"));
    // The side is the scale times 55, here 26.95. The colour tab uses a fixed 0.49 and hides the
    // slider by giving it no height.
    EXPECT_DOUBLE_EQ(backgrounds->itemSide(), 0.49 * 55);
    EXPECT_EQ(backgrounds->scaleSlider()->height(), 0);
    EXPECT_EQ(backgrounds->colorPresetView()->height(), KRBackgroundSelectionViewController::colorPresetHeight);
}

TEST_F(KRBackgroundSelectionViewControllerTest, aCatalogueTabShowsItsItemsAt103Percent)
{
    addCategory(backgroundFolder(), QStringLiteral("wood"), 2);
    KRBackgroundSelectionViewController* backgrounds = open();
    ASSERT_NE(backgrounds, nullptr);
    // One category folder gives three tabs. Checking the number first makes sure that index 1
    // below means the catalogue tab.
    ASSERT_EQ(host.tabCollection()->content().size(), 3);
    selectTab(1);
    EXPECT_EQ(backgrounds->selectedCategoryType(), KRBackgroundSelectionViewController::catalogueCategory);
    EXPECT_EQ(backgrounds->itemList()->content().size(), 2);
    EXPECT_DOUBLE_EQ(backgrounds->scaleSlider()->scale(), 1.03);
    // 1.03 x 55 = 56.65, compared with a tolerance because the product is not exact in binary.
    EXPECT_NEAR(backgrounds->itemSide(), 56.65, 1e-9);
    EXPECT_EQ(backgrounds->scaleSlider()->height(), KRBackgroundSelectionViewController::scaleSliderHeight);

    backgrounds->itemList()->selectItemAtIndex(1);
    ASSERT_EQ(delegate.patterns.size(), 1);
    EXPECT_EQ(delegate.patterns.at(0)->type(), KRBackgroundType::patternFile);
    // The pattern points at the file in the catalogue folder itself, not at a copy.
    EXPECT_EQ(delegate.patterns.at(0)->storedFilePath(), QDir(backgroundFolder()).filePath(QStringLiteral("wood/item1.png")));
    // The tracker is reset in SetUp, so the 2 comes from this choice. Choosing a colour gives 1.
    EXPECT_EQ(KREditTracker::tracker().backgroundEditOption(), 2);
}

// Index 6 is G1, the last swatch of the first column. Choosing the item that is selected already
// must still reach the delegate, so two clicks give two patterns.
TEST_F(KRBackgroundSelectionViewControllerTest, theSameColourTwiceIsTwoChanges)
{
    KRBackgroundSelectionViewController* backgrounds = open();
    ASSERT_NE(backgrounds, nullptr);
    backgrounds->itemList()->selectItemAtIndex(6);
    backgrounds->itemList()->selectItemAtIndex(6);
    ASSERT_EQ(delegate.patterns.size(), 2);
    for (const auto& pattern : delegate.patterns) {
        EXPECT_EQ(pattern->type(), KRBackgroundType::color);
        EXPECT_EQ(pattern->patternColor(), KRColorPalette::colorWithName(QStringLiteral("G1")));
    }
    EXPECT_EQ(KREditTracker::tracker().backgroundEditOption(), 1);
}

TEST_F(KRBackgroundSelectionViewControllerTest, anOwnImageOfATakenNameKeepsTheOldFile)
{
    KRBackgroundSelectionViewController* backgrounds = open();
    ASSERT_NE(backgrounds, nullptr);
    const QString kept = addOwnImage(*backgrounds, QStringLiteral("sky.png"), Qt::blue);
    addOwnImage(*backgrounds, QStringLiteral("sky.png"), Qt::green);
    // PNG keeps colours exactly, so one pixel tells whether the blue file survived the green one
    // of the same name.
    EXPECT_EQ(QImage(kept).pixelColor(0, 0), QColor(Qt::blue));
    // One entry also rules out that the second image was stored under a changed name.
    EXPECT_EQ(KRBackgroundImageFolder::objects().size(), 1);

    // A file that is not an image is refused with an alert and not copied.
    QTemporaryDir other;
    // The name ends in .png although the contents are text, so the refusal has to come from
    // reading the file and not from its suffix.
    QFile text(other.filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("plain text");
    // Closing writes the buffered text out before the inspector opens the file.
    text.close();
    backgrounds->addImageWithPath(text.fileName());
    // The count covers the whole test, so the taken name above must have passed without an alert.
    EXPECT_EQ(settledAlertCount(), 1);
    EXPECT_EQ(KRBackgroundImageFolder::objects().size(), 1);
}

TEST_F(KRBackgroundSelectionViewControllerTest, deletingAnOwnImageWhitensThePagesAndClearsTheHistory)
{
    KRBackgroundSelectionViewController* backgrounds = open();
    ASSERT_NE(backgrounds, nullptr);
    const QString image = addOwnImage(*backgrounds, QStringLiteral("beach.png"), Qt::yellow);
    const QString other = addOwnImage(*backgrounds, QStringLiteral("forest.png"), Qt::green);
    // Two pages of the design show the image (under either form of its path), a third another image.
    const QList<std::shared_ptr<KRTemplateBackgroundPattern>> pagePatterns
        = {pageShowing(QFileInfo(image).canonicalFilePath()), pageShowing(image), pageShowing(other)};

    // No catalogue folder was filled, so the own images are at index 1.
    selectTab(1);
    EXPECT_EQ(backgrounds->selectedCategoryType(), KRBackgroundSelectionViewController::originalCategory);
    EXPECT_FALSE(backgrounds->deleteButton()->isEnabled());
    const KRCollectionViewItemSets& items = backgrounds->itemList()->content();
    // Looked up by name, so that the test does not depend on the order of the list.
    const auto beach = std::find_if(items.begin(), items.end(),
                                    [](const auto& item) { return fileNameOf(*item) == QStringLiteral("beach.png"); });
    ASSERT_NE(beach, items.end());
    backgrounds->itemList()->selectItemAtIndex(int(beach - items.begin()));
    ASSERT_EQ(delegate.patterns.size(), 1);
    EXPECT_EQ(delegate.patterns.at(0)->type(), KRBackgroundType::userImage);
    EXPECT_TRUE(backgrounds->deleteButton()->isEnabled());
    // Choosing the image reported a pattern as well. It is cleared so that the checks below see
    // what the deletion reports.
    delegate.calls.clear();
    delegate.patterns.clear();

    backgrounds->deleteButton()->click();
    EXPECT_FALSE(QFileInfo::exists(image));
    // The current page goes white through the edit page (an undo step), the other pages directly.
    EXPECT_EQ(delegate.calls, QStringList{QStringLiteral("background")});
    EXPECT_EQ(delegate.patterns.at(0)->patternColor(), KRColorPalette::colorWithName(QStringLiteral("G1")));
    // The patterns are the very objects held by the page records, so they show the change without
    // being fetched again. Page 0 named the image by its canonical path, page 1 by the folder
    // path.
    for (int page = 0; page < 2; ++page) {
        EXPECT_EQ(pagePatterns.at(page)->type(), KRBackgroundType::color) << page;
        EXPECT_EQ(pagePatterns.at(page)->patternColor(), KRColorPalette::colorWithName(QStringLiteral("G1"))) << page;
    }
    EXPECT_EQ(pagePatterns.at(2)->type(), KRBackgroundType::userImage);
    EXPECT_EQ(pagePatterns.at(2)->storedFilePath(), other);
    // Then nothing is left to undo.
    EXPECT_EQ(operations->calls, (QStringList{QStringLiteral("clearRecords"), QStringLiteral("edited")}));
    // forest.png remains. The selected item is gone, and the delete button is disabled with it.
    EXPECT_EQ(backgrounds->itemList()->content().size(), 1);
    EXPECT_FALSE(backgrounds->deleteButton()->isEnabled());
}

TEST_F(KRBackgroundSelectionViewControllerTest, aBuiltPageShowingTheImageTurnsWhiteThroughItsView)
{
    // Written straight into the own image folder, as no inspector is open in this test.
    const QString image = writeImage(KRBackgroundImageFolder::folderPath() + QStringLiteral("/lake.png"));
    pageShowing(image);
    const auto entry = KRPageDataManager::sharedManager().pageDataList().at(0);
    // Builds the page's view. From here on the visible background belongs to the view, not just to
    // the record.
    entry->loadPageView();
    ASSERT_TRUE(entry->isLoaded());
    ASSERT_NE(entry->pageView()->currentBackgroundPattern(), nullptr);
    ASSERT_EQ(entry->pageView()->currentBackgroundPattern()->type(), KRBackgroundType::userImage);

    // The answer is the number of pages changed. The second call below gives 0, because the page
    // no longer shows the image.
    EXPECT_EQ(KRDesignBackgrounds::whitenPagesShowingImage({image}), 1);
    // Fetched again from the view, since the change may put another pattern object in place of the
    // old one.
    const auto shown = entry->pageView()->currentBackgroundPattern();
    EXPECT_EQ(shown->type(), KRBackgroundType::color);
    EXPECT_EQ(shown->patternColor(), KRColorPalette::colorWithName(QStringLiteral("G1")));
    EXPECT_EQ(KRDesignBackgrounds::whitenPagesShowingImage({image}), 0);
}

TEST_F(KRBackgroundSelectionViewControllerTest, theFolderListsFilesOnlyAndDeletesLinksNotTargets)
{
    const QString folder = KRBackgroundImageFolder::folderPath();
    writeImage(folder + QStringLiteral("/one.png"));
    writeImage(folder + QStringLiteral("/.hidden.png"));
    QDir().mkpath(folder + QStringLiteral("/sub"));
    QTemporaryDir outside;
    const QString target = writeImage(outside.filePath(QStringLiteral("target.png")));
    ASSERT_TRUE(QFile::link(target, folder + QStringLiteral("/link.png")));

    QStringList names;
    for (const auto& object : KRBackgroundImageFolder::objects())
        names.append(object->fileName().value_or(QString()));
    // Sorted, so that the order in which the folder lists its files does not matter.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("link.png"), QStringLiteral("one.png")}));

    EXPECT_TRUE(KRBackgroundImageFolder::deleteEntry(QStringLiteral("link.png")));
    // isSymLink() looks at the link itself, whereas exists() follows it. It therefore proves the
    // link is gone even if its target could not be reached.
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/link.png")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(target));
    // Names that lead out of the folder and names of subfolders are refused, and one.png in the
    // folder is untouched afterwards.
    EXPECT_FALSE(KRBackgroundImageFolder::deleteEntry(QStringLiteral("../one.png")));
    EXPECT_FALSE(KRBackgroundImageFolder::deleteEntry(QStringLiteral("sub")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/one.png")));
}
