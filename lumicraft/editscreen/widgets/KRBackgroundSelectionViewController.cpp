/*
 * Builds the background inspector's controls and turns each choice in them into a new background
 * pattern for the inspector's delegate. A tab change stores the category type at once, shows the
 * control groups that belong to it and fills the item list on the next main turn; a click on an
 * item is then read according to that stored type. Colours go out through updateBackgroundColor
 * and image files through updateBackgroundWithType, and both end by refreshing the delete button.
 * Deleting an own image turns the current background white, whitens the other pages that show it
 * and then clears the undo records, in that order.
 */
#include "KRBackgroundSelectionViewController.h"

#include "KRBackgroundImageFolder.h"
#include "KRBaseCollectionViewController.h"
#include "KRCategoryInfo.h"
#include "KRColorPalette.h"
#include "KRColorPaletteButton.h"
#include "KRContentsObjectInfo.h"
#include "KRDesignBackgrounds.h"
#include "analytics/KREditTracker.h"
#include "KRFilePanels.h"
#include "KRInspectorCatalogue.h"
#include "KRInspectorOperations.h"
#include "KRLocalization.h"
#include "KRObjectEditViewControllerDelegate.h"
#include "KRPhotoObject.h"
#include "KRScaleSlider.h"
#include "KRUtil.h"
#include "KRTemplateBackgroundData.h"
#include "KRTemplateBackgroundPattern.h"
#include "KRTemplateInfo.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Ids of the two tabs that are built here and not read from the catalogue. tabWithCategory
// compares the id together with the category type, so a catalogue category that happens to use one
// of these ids keeps its own name.
const QString colorCategoryId = QStringLiteral("Color");
const QString originalCategoryId = QStringLiteral("Original");
// Palette rows and columns.
constexpr char firstRow = 'A';
// Seven rows by twelve columns give the 84 names that colorNames builds.
constexpr char lastRow = 'G';
constexpr int columnCount = 12;
// The palette's white.
const QString whiteColorName = QStringLiteral("G1");
// Editing bits of the tracker.
constexpr uint8_t colorOption = 1;
// Each value is a separate bit, so a colour followed by an own image adds up to 1 | 4 = 5.
constexpr uint8_t catalogueOption = 2;
constexpr uint8_t originalOption = 4;
// The item-size slider, in percent.
constexpr qlonglong backgroundScaleSliderMin = 50;
constexpr qlonglong backgroundScaleSliderMax = 200;
constexpr qlonglong backgroundScaleSliderStep = 10;

// Sets visibility and height together. The fixed height also keeps the layout from stretching a
// shown group.
void setGroupHeight(QWidget* group, bool shown, int height)
{
    group->setVisible(shown);
    group->setFixedHeight(shown ? height : 0);
}

// Gives a null pointer when the variant holds something else, so the result must be tested before
// use.
std::shared_ptr<KRContentsObjectInfo> contentsObjectOf(const KRBaseCollectionViewItemSet& item)
{
    return item.objectInfo.value<std::shared_ptr<KRContentsObjectInfo>>();
}

// Ors the bit into the tracker's present value, so the kinds chosen earlier stay recorded.
void addToBackgroundEditOption(uint8_t bit)
{
    KREditTracker& tracker = KREditTracker::tracker();
    tracker.setBackgroundEditOption(tracker.backgroundEditOption() | bit);
}
}  // namespace

// The widgets are made in loadView. Until it has run the member pointers are null, and the
// handlers use them without a test.
KRBackgroundSelectionViewController::KRBackgroundSelectionViewController(QWidget* parent)
    : KRObjectSelectionBaseViewController(parent)
{
}

QStringList KRBackgroundSelectionViewController::colorNames()
{
    QStringList names;
    // The column is the outer loop, so all rows of one column come before the next column. A
    // name's index is (column - 1) * 7 plus its row counted from 0: C2 is at 7 + 2 = 9.
    for (int column = 1; column <= columnCount; ++column) {
        for (char row = firstRow; row <= lastRow; ++row)
            names.append(QChar(row) + QString::number(column));
    }
    return names;
}

void KRBackgroundSelectionViewController::loadView()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    mColorPresetView = new QWidget(this);
    auto* colorLayout = new QHBoxLayout(mColorPresetView);
    mColorPalletButton = new KRColorPaletteButton(mColorPresetView);
    mColorPalletButton->setFixedSize(40, 26);
    auto* resetButton = new QPushButton(KRLocalizedString(QStringLiteral("selectBackground_reset")), mColorPresetView);
    colorLayout->addWidget(mColorPalletButton);
    colorLayout->addWidget(resetButton);
    colorLayout->addStretch(1);
    layout->addWidget(mColorPresetView);

    mOriginalSetView = new QWidget(this);
    auto* originalLayout = new QHBoxLayout(mOriginalSetView);
    originalLayout->setContentsMargins(6, 0, 6, 0);
    auto* addButton = new QPushButton(KRLocalizedString(QStringLiteral("selectBackground_add")), mOriginalSetView);
    mDeleteButton = new QPushButton(KRLocalizedString(QStringLiteral("selectBackground_delete")), mOriginalSetView);
    originalLayout->addWidget(addButton);
    originalLayout->addWidget(mDeleteButton);
    originalLayout->addStretch(1);
    layout->addWidget(mOriginalSetView);

    // This group gets its layout here but stays empty until setItemListCollectionView adds the
    // list. Its stretch of 1 gives it the height the other groups leave free.
    mBackgroundSelectView = new QWidget(this);
    mBackgroundSelectView->setLayout(new QVBoxLayout);
    mBackgroundSelectView->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mBackgroundSelectView, 1);

    mScaleSlider = new KRScaleSlider(this);
    mScaleSlider->setMin(backgroundScaleSliderMin);
    mScaleSlider->setMax(backgroundScaleSliderMax);
    mScaleSlider->setChangeValue(backgroundScaleSliderStep);
    mScaleSlider->awakeFromNib();
    layout->addWidget(mScaleSlider);

    // The base class comes after the inspector's own widgets, because overrides such as
    // setItemListCollectionView use them without a null test.
    KRObjectSelectionBaseViewController::loadView();
    // Matches the initial value of mSelectedCategoryType, so the groups and the stored type agree
    // before the first tab change.
    updateViewDisplayWithCategoryType(colorCategory);
    updateDeleteButtonState();
    // The start scale is set before the signal is connected, so setting it does not call
    // changeListItemSizeWithScale through that connection.
    mScaleSlider->setScale(initialItemScale);
    connect(mScaleSlider, &KRScaleSlider::changeScale, this, &KRBackgroundSelectionViewController::changeListItemSizeWithScale);
    connect(mColorPalletButton, &KRColorPaletteButton::colorDidChange, this,
            &KRBackgroundSelectionViewController::colorPaletteDidSelect);
    connect(resetButton, &QPushButton::clicked, this, &KRBackgroundSelectionViewController::resetButtonDidClick);
    connect(addButton, &QPushButton::clicked, this, &KRBackgroundSelectionViewController::addFileButtonDidClick);
    connect(mDeleteButton, &QPushButton::clicked, this, &KRBackgroundSelectionViewController::deleteButtonDidClick);

    // Each link of the chain may be null, so each is tested before the next is read. Only a colour
    // pattern presets the palette button; with a catalogue pattern or an own image the button
    // keeps its colour.
    const auto& info = templateInfo();
    const auto& layoutInfo = info ? info->editedPaperSize() : nullptr;
    const auto& background = layoutInfo ? layoutInfo->backgroundData() : nullptr;
    const auto& pattern = background ? background->backgroundPattern() : nullptr;
    if (pattern && pattern->type() == KRBackgroundType::color && pattern->patternColor())
        mColorPalletButton->setSelectedColor(pattern->patternColor()->toQColor());
}

// Adding the list to the installed layout also makes it a child of the group's widget.
void KRBackgroundSelectionViewController::setItemListCollectionView(KRBaseCollectionViewController* itemList)
{
    mBackgroundSelectView->layout()->addWidget(itemList);
}

// The category travels in the tab's objectInfo, where didChangeTab reads it back. It must not be
// null, which is why categoryList tests the catalogue's entries before calling this.
std::shared_ptr<KRBaseCollectionViewItemSet>
KRBackgroundSelectionViewController::tabWithCategory(const std::shared_ptr<KRCategoryInfo>& category) const
{
    auto tab = std::make_shared<KRBaseCollectionViewItemSet>();
    tab->objectInfo = QVariant::fromValue(category);
    const QString id = category->categoryId().value_or(QString());
    if (id == colorCategoryId && category->categoryType() == colorCategory)
        tab->title = KRLocalizedString(QStringLiteral("selectBackground_category_color"));
    else if (id == originalCategoryId && category->categoryType() == originalCategory)
        tab->title = KRLocalizedString(QStringLiteral("selectBackground_category_original"));
    else
        tab->title = category->name().value_or(QString());
    return tab;
}

QList<std::shared_ptr<KRBaseCollectionViewItemSet>> KRBackgroundSelectionViewController::categoryList() const
{
    QList<std::shared_ptr<KRBaseCollectionViewItemSet>> tabs;
    auto color = std::make_shared<KRCategoryInfo>(colorCategoryId);
    color->setCategoryType(colorCategory);
    tabs.append(tabWithCategory(color));
    for (const auto& category : KRInspectorCatalogue::shared().backgroundCategories()) {
        if (category)
            tabs.append(tabWithCategory(category));
    }
    auto original = std::make_shared<KRCategoryInfo>(originalCategoryId);
    original->setCategoryType(originalCategory);
    tabs.append(tabWithCategory(original));
    return tabs;
}

// The colour tab shows the preset row (50 high) and no slider, the own images show the button row
// (35) and the slider (40), and a catalogue tab shows the slider alone.
void KRBackgroundSelectionViewController::updateViewDisplayWithCategoryType(qint64 type)
{
    setGroupHeight(mColorPresetView, type == colorCategory, colorPresetHeight);
    setGroupHeight(mOriginalSetView, type == originalCategory, originalSetViewHeight);
    setGroupHeight(mScaleSlider, type != colorCategory, scaleSliderHeight);
}

// A null tab, or one that carries no category, leaves the type, the groups and the list as they
// were.
void KRBackgroundSelectionViewController::didChangeTab(const std::shared_ptr<KRBaseCollectionViewItemSet>& tab)
{
    const auto category = tab ? tab->objectInfo.value<std::shared_ptr<KRCategoryInfo>>() : nullptr;
    if (!category)
        return;
    mSelectedCategoryType = qint64(category->categoryType());
    updateViewDisplayWithCategoryType(mSelectedCategoryType);
    // The lambda holds its own copy of the shared pointer, so the category is still alive when the
    // fill runs.
    KRUtil::executeOnNextMainTurn(this, [this, category] { fillList(category); });
}

// Only a catalogue tab takes its objects from category. The swatches come from colorNames and the
// own images from the backgrounds folder, read again on each fill.
void KRBackgroundSelectionViewController::fillList(const std::shared_ptr<KRCategoryInfo>& category)
{
    if (mSelectedCategoryType == colorCategory) {
        KRCollectionViewItemSets items;
        for (const QString& name : colorNames()) {
            const QImage swatch = KRColorPalette::imageWithColorName(name);
            // A name without a swatch image is left out, so the list can hold fewer items than
            // there are names.
            if (swatch.isNull())
                continue;
            auto object = std::make_shared<KRContentsObjectInfo>();
            // The colour's name is kept as the file name; didChangeItemSelect looks the colour up
            // by it.
            object->setFileName(name);
            auto item = std::make_shared<KRCollectionViewImageItemSet>();
            item->thumbnail = swatch;
            item->isDownloaded = true;
            item->objectInfo = QVariant::fromValue(object);
            items.append(item);
        }
        itemList()->updateContent(items);
        // The slider is hidden on this tab, so the swatches take a fixed scale.
        changeListItemSizeWithScale(colorItemScale);
    } else {
        updateItemSelectViewWithObjects(mSelectedCategoryType == originalCategory ? KRBackgroundImageFolder::objects()
                                                                                  : category->objects());
        // Applied again on each fill, because the colour tab may have left the list at the swatch
        // scale.
        changeListItemSizeWithScale(mScaleSlider->scale());
    }
    itemList()->scrollToTop();
    // The delete button depends on the selection, so its state is worked out after the selection
    // is cleared.
    itemList()->deselectAll();
    updateDeleteButtonState();
}

void KRBackgroundSelectionViewController::didChangeItemSelect(const std::shared_ptr<KRBaseCollectionViewItemSet>& item)
{
    const auto object = item ? contentsObjectOf(*item) : nullptr;
    // Without an object there is nothing to apply, so the background stays and only the delete
    // button is refreshed.
    if (!object) {
        updateDeleteButtonState();
        return;
    }
    // The stored tab type tells how to read the object: as a colour name or as the path of an
    // image file.
    switch (mSelectedCategoryType) {
    case colorCategory:
        updateBackgroundColor(KRColorPalette::colorWithName(object->fileName().value_or(QString())));
        addToBackgroundEditOption(colorOption);
        break;
    case originalCategory:
        updateBackgroundWithType(KRBackgroundType::userImage, object->objectPath());
        addToBackgroundEditOption(originalOption);
        break;
    // Every type other than colour and own image is treated as a catalogue pattern.
    default:
        updateBackgroundWithType(KRBackgroundType::patternFile, object->objectPath());
        addToBackgroundEditOption(catalogueOption);
        break;
    }
}

// Losing the selection does not change the background; it only takes away what the delete button
// would act on.
void KRBackgroundSelectionViewController::itemDeselected()
{
    updateDeleteButtonState();
}

// A colour from the palette button replaces a swatch choice, so the list's selection goes first.
// The components are passed on as fractions, 1.0 standing for 255.
void KRBackgroundSelectionViewController::colorPaletteDidSelect(const QColor& color)
{
    itemList()->deselectAll();
    const QColor rgb = color.toRgb();
    updateBackgroundColor(KRColor{rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()});
}

// Makes a new pattern for each choice, so one already handed to the delegate is not altered later.
// The palette button is set as well, so that it follows swatch clicks and the reset.
void KRBackgroundSelectionViewController::updateBackgroundColor(const KRColor& color)
{
    auto pattern = std::make_shared<KRTemplateBackgroundPattern>();
    pattern->setType(KRBackgroundType::color);
    pattern->setPatternColor(color);
    mColorPalletButton->setSelectedColor(color.toQColor());
    if (auto* delegate = KRInspectorDelegate(*this))
        delegate->backgroundDidChange(pattern);
    updateDeleteButtonState();
}

// Catalogue patterns and own images differ only in the type passed in. The palette button keeps
// the last colour.
void KRBackgroundSelectionViewController::updateBackgroundWithType(KRBackgroundType type, const QString& filePath)
{
    auto pattern = std::make_shared<KRTemplateBackgroundPattern>();
    pattern->setType(type);
    pattern->setFilePath(filePath);
    if (auto* delegate = KRInspectorDelegate(*this))
        delegate->backgroundDidChange(pattern);
    updateDeleteButtonState();
}

// White goes out as an ordinary colour pattern, not as an absent background. deleteButtonDidClick
// relies on this to take the deleted image off the current page.
void KRBackgroundSelectionViewController::resetButtonDidClick()
{
    updateBackgroundColor(KRColorPalette::colorWithName(whiteColorName));
    itemList()->deselectAll();
    // Needed once more: updateBackgroundColor worked out the state while the item was still
    // selected.
    updateDeleteButtonState();
}

void KRBackgroundSelectionViewController::addFileButtonDidClick()
{
    // If the inspector is gone when the panel answers, the QPointer is null and the answer is
    // dropped.
    QPointer<KRBackgroundSelectionViewController> self(this);
    KRFilePanels::openSelectPhoto(false, [self](KRModalResponse response, const QList<QUrl>& urls) {
        if (self && response == KRModalResponse::ok && !urls.isEmpty())
            self->addImageWithPath(urls.first().toLocalFile());
    });
}

void KRBackgroundSelectionViewController::addImageWithPath(const QString& path)
{
    if (!KRPhotoObject::imageCanLoadWithPath(path, true))
        return;
    KRBackgroundImageFolder::copyImageWithPath(path);
    // On another tab the list is left alone; the folder is read again when the own images' tab is
    // opened.
    if (mSelectedCategoryType == originalCategory) {
        updateItemSelectViewWithObjects(KRBackgroundImageFolder::objects());
        updateDeleteButtonState();
    }
}

void KRBackgroundSelectionViewController::deleteButtonDidClick()
{
    const KRCollectionViewItemSets selected = itemList()->selectedItems();
    const auto object = selected.isEmpty() ? nullptr : contentsObjectOf(*selected.first());
    // The file name is needed both for deleting the entry and for building the second path below.
    if (mSelectedCategoryType != originalCategory || !object || !object->fileName())
        return;
    // The paths a page's pattern may hold for the image: as shown, and as joined to the folder.
    const QStringList paths
        = {object->objectPath(), KRBackgroundImageFolder::folderPath() + QLatin1Char('/') + *object->fileName()};
    // When the entry cannot be deleted, the pages, the list and the undo records stay untouched.
    if (!KRBackgroundImageFolder::deleteEntry(*object->fileName()))
        return;
    resetButtonDidClick();
    updateItemSelectViewWithObjects(KRBackgroundImageFolder::objects());
    updateDeleteButtonState();
    // Other pages that show the deleted image go back to white too, before the history goes.
    KRDesignBackgrounds::whitenPagesShowingImage(paths);
    KRInspectorOperations& operations = KRInspectorOperations::shared();
    // An undo record could otherwise bring back a background whose image has been deleted.
    operations.clearRecords();
    operations.selectObjectDidEdit();
}

// Enabled only on the own images' tab with something selected. Callers run it after each change of
// tab, list or selection.
void KRBackgroundSelectionViewController::updateDeleteButtonState()
{
    mDeleteButton->setEnabled(mSelectedCategoryType == originalCategory && !itemList()->selectionIndexes().isEmpty());
}
