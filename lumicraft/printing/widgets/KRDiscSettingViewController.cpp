/*
 * Edits the diameters, presets and print position of a disc, with the record in
 * KRConfigPrinterRecords as the one source of the values shown. Slider moves, resets and a
 * selected preset each fetch the settings, change them and pass them to storeAndAnnounce, which
 * stores them, sets the sliders again and emits settingsDidChange. The preset table is a copy of
 * the record's preset list, rebuilt by reloadPresetTable after a preset is added or deleted. Two
 * guards stop feedback: mIsUpdate for the sliders and a signal blocker for the table.
 */
#include "KRDiscSettingViewController.h"

#include "KRAlertController.h"
#include "KRCollectionViewItemSet.h"
#include "KRConfigPrinterRecords.h"
#include "KRDiscSettings.h"
#include "KRLocalization.h"
#include "KRSaveDiscPresetViewController.h"
#include "ui_KRDiscSettingViewController.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace {

// The order must match the header labels in initPresetTableView, since the values serve as column
// indexes there and in reloadPresetTable.
enum PresetColumn { NameColumn, InnerColumn, OuterColumn, UnitColumn };

// The number put into objectInfo is what didChangeTab later compares with diameterTab to choose
// the page.
std::shared_ptr<KRBaseCollectionViewItemSet> tabItem(const char* titleKey, int number)
{
    auto item = std::make_shared<KRBaseCollectionViewItemSet>();
    item->title = KRLocalizedString(QString::fromLatin1(titleKey));
    item->objectInfo = number;
    return item;
}

}  // namespace

KRDiscSettingViewController::KRDiscSettingViewController(QWidget* parent)
    : KRObjectEditViewBaseController(parent)
    , mUi(std::make_unique<Ui::KRDiscSettingViewController>())
{
    mUi->setupUi(this);
    initControls();
    // The table's signals are connected before its first fill, which is harmless because
    // reloadPresetTable blocks them. The button state comes last, as it depends on the table's
    // selection.
    initPresetTableView();
    reloadPresetTable();
    updateStatus();
    updateButtonControl();
}

KRDiscSettingViewController::~KRDiscSettingViewController() = default;

QList<std::shared_ptr<KRBaseCollectionViewItemSet>> KRDiscSettingViewController::categoryList() const
{
    return {tabItem("settings_outline_inner", diameterTab), tabItem("setting_position", positionTab)};
}

void KRDiscSettingViewController::didChangeTab(const std::shared_ptr<KRBaseCollectionViewItemSet>& item)
{
    // A null item is not the diameter tab, so it shows the position page.
    const bool diameter = item && item->objectInfo.toInt() == diameterTab;
    mUi->diameterAdjustView->setVisible(diameter);
    mUi->positionAdjustView->setVisible(!diameter);
}

void KRDiscSettingViewController::initControls()
{
    // Neither page shows until didChangeTab picks one.
    mUi->diameterAdjustView->hide();
    mUi->positionAdjustView->hide();
    for (KRMillimeterSlider* slider :
         {mUi->innerDiameterSlider, mUi->outerDiameterSlider, mUi->verticalPositionSlider, mUi->horizontalPositionSlider}) {
        slider->awakeFromNib();
        connect(slider, &KRMillimeterSlider::changeValue, this,
                [this, slider](double value) { sliderChangeValue(slider, value); });
    }
    for (KRButton* button : {mUi->diameterResetButton, mUi->positionResetButton, mUi->addPresetButton, mUi->deleteButton})
        button->awakeFromNib();
    connect(mUi->diameterResetButton, &QPushButton::clicked, this, &KRDiscSettingViewController::diameterResetButtonDidClick);
    connect(mUi->positionResetButton, &QPushButton::clicked, this, &KRDiscSettingViewController::positionResetButtonDidClick);
    connect(mUi->addPresetButton, &QPushButton::clicked, this, &KRDiscSettingViewController::addPresetButtonDidClick);
    connect(mUi->deleteButton, &QPushButton::clicked, this, &KRDiscSettingViewController::deleteButtonDidClick);
}

void KRDiscSettingViewController::initPresetTableView()
{
    QTableWidget* table = mUi->presetTableView;
    table->setHorizontalHeaderLabels({KRLocalizedString("disc_preset_name"), KRLocalizedString("inner_diameter"),
                                      KRLocalizedString("outer_diameter"), KRLocalizedString("unit_mm")});
    QHeaderView* header = table->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    for (const int column : {InnerColumn, OuterColumn, UnitColumn})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // The name column has what the pane's width leaves: its title wraps onto a second line there
    // rather than being cut.
    header->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
    header->setTextElideMode(Qt::ElideNone);
    // The header's own height for one line, and one line more as wrapped text takes it.
    const QFontMetrics metrics = header->fontMetrics();
    const int wrappedLine = metrics.boundingRect(QRect(), Qt::TextWordWrap, QStringLiteral("A\nA")).height()
        - metrics.boundingRect(QRect(), Qt::TextWordWrap, QStringLiteral("A")).height();
    header->setMinimumHeight(header->sizeHint().height() + wrappedLine);
    table->setWordWrap(false);
    connect(table, &QTableWidget::itemSelectionChanged, this, &KRDiscSettingViewController::tableViewSelectionDidChange);
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &KRDiscSettingViewController::tableViewDidClickTableColumn);
}

void KRDiscSettingViewController::reloadPresetTable()
{
    // Replacing the rows can change the selection, and itemSelectionChanged would then apply a
    // preset from a half-filled table. As the handler does not run, callers must call
    // updateButtonControl themselves afterwards.
    const QSignalBlocker blocker(mUi->presetTableView);
    const auto presets = KRConfigPrinterRecords::discSettings()->presetData();
    QTableWidget* table = mUi->presetTableView;
    table->clearContents();
    table->setRowCount(int(presets.size()));
    for (int row = 0; row < presets.size(); ++row) {
        const auto& preset = presets.at(row);
        // A preset without a name gets an empty cell. The table takes ownership of the items, so
        // none is deleted here.
        table->setItem(row, NameColumn, new QTableWidgetItem(preset->name().value_or(QString())));
        table->setItem(row, InnerColumn, new QTableWidgetItem(QString::number(preset->innerDiameter())));
        table->setItem(row, OuterColumn, new QTableWidgetItem(QString::number(preset->outerDiameter())));
        // The unit is given by the column title, so the cell has no text. It still needs an item,
        // because selectedItems reports only cells that have one.
        table->setItem(row, UnitColumn, new QTableWidgetItem());
    }
}

int KRDiscSettingViewController::selectedRow() const
{
    // Several cells of one row may be selected; the first gives the row. The result is -1 when
    // nothing is selected, which callers must test before using it as a preset index.
    const QList<QTableWidgetItem*> selected = mUi->presetTableView->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->row();
}

void KRDiscSettingViewController::deselectAllRows()
{
    // Blocked so that clearing the selection does not run tableViewSelectionDidChange; the delete
    // button therefore keeps its state until the caller updates it.
    const QSignalBlocker blocker(mUi->presetTableView);
    mUi->presetTableView->clearSelection();
}

void KRDiscSettingViewController::tableViewSelectionDidChange()
{
    const int row = selectedRow();
    // The row serves directly as the preset index, because reloadPresetTable fills the rows in
    // list order. Selecting a row applies that preset at once; losing the selection leaves the
    // record alone and only updates the button.
    if (row >= 0) {
        auto settings = KRConfigPrinterRecords::discSettings();
        settings->setPresetSettingWithPresetIndex(row);
        storeAndAnnounce(settings);
    }
    updateButtonControl();
}

void KRDiscSettingViewController::tableViewDidClickTableColumn()
{
    deselectAllRows();
    updateButtonControl();
}

void KRDiscSettingViewController::sliderChangeValue(KRMillimeterSlider* slider, double value)
{
    // Ignores any changeValue raised while updateStatus sets the four sliders; otherwise a record
    // would be stored when only some of them show its values.
    if (mIsUpdate)
        return;
    auto settings = KRConfigPrinterRecords::discSettings();
    if (slider == mUi->innerDiameterSlider) {
        // The cast cuts the fraction: 46.8 is passed on as 46, and updateStatus then moves the
        // slider to what the record holds.
        settings->setInnerDiameter(qint64(value));
        // Diameters set by hand need no longer be those of the selected preset, so the row is
        // released. Moving the position keeps the selection, as a preset holds only a name and two
        // diameters.
        deselectAllRows();
    } else if (slider == mUi->outerDiameterSlider) {
        settings->setOuterDiameter(qint64(value));
        deselectAllRows();
    } else if (slider == mUi->verticalPositionSlider || slider == mUi->horizontalPositionSlider) {
        // The position is stored as one pair, horizontal as x and vertical as y, so both sliders
        // are read whichever of them moved.
        settings->setPosition({mUi->horizontalPositionSlider->value(), mUi->verticalPositionSlider->value()});
    }
    storeAndAnnounce(settings);
    updateButtonControl();
}

void KRDiscSettingViewController::diameterResetButtonDidClick()
{
    auto settings = KRConfigPrinterRecords::discSettings();
    settings->diameterReset();
    storeAndAnnounce(settings);
}

void KRDiscSettingViewController::positionResetButtonDidClick()
{
    auto settings = KRConfigPrinterRecords::discSettings();
    settings->positionReset();
    storeAndAnnounce(settings);
}

void KRDiscSettingViewController::addPresetButtonDidClick()
{
    // With nine presets stored the test passes and a tenth can be added; with ten the alert
    // appears and no name is asked for.
    if (KRConfigPrinterRecords::discSettings()->presetData().size() >= presetLimit) {
        KRAlertController::alertOverLimitDiscPreset();
        return;
    }
    // Created on first use and then kept for later presets.
    if (!mSavePreset)
        mSavePreset = std::make_unique<KRSaveDiscPresetViewController>();
    mSavePreset->showSaveToView(mUi->addPresetButton, [this](bool saved, const QString& name) {
        if (!saved)
            return;
        // Fetched here, not captured beforehand, so that settings stored while the name was being
        // asked for are not overwritten with older ones.
        auto settings = KRConfigPrinterRecords::discSettings();
        auto presets = settings->presetData();
        presets.append(std::make_shared<KRDiscPresetInfo>(name, qint64(mUi->innerDiameterSlider->value()),
                                                          qint64(mUi->outerDiameterSlider->value())));
        settings->setPresetData(presets);
        // Stored without settingsDidChange: a new preset only copies the current diameters, so the
        // ring stays as it is. The table is reloaded after the store because it reads the record.
        KRConfigPrinterRecords::setDiscSettings(settings);
        reloadPresetTable();
        updateButtonControl();
    });
}

void KRDiscSettingViewController::deleteButtonDidClick()
{
    const int row = selectedRow();
    // The button is disabled without a selection, but this method is public and can be called
    // directly.
    if (row < 0)
        return;
    auto settings = KRConfigPrinterRecords::discSettings();
    settings->removePresetWithIndex(row);
    // The deleted preset's diameters do not stay in use; they are reset along with the removal, in
    // the same store.
    settings->diameterReset();
    KRConfigPrinterRecords::setDiscSettings(settings);
    // The selection goes before the rows shift: with row 2 of five deleted, the former row 3 moves
    // to index 2 and would otherwise seem to be selected.
    deselectAllRows();
    reloadPresetTable();
    // The record is already stored, so only the second half of storeAndAnnounce is needed, once
    // the table matches it.
    settingDidChange();
    updateButtonControl();
}

void KRDiscSettingViewController::updateButtonControl()
{
    // Has to run after each change of selection made under a signal blocker, since no signal
    // brings it up to date then.
    mUi->deleteButton->setEnabled(selectedRow() >= 0);
}

void KRDiscSettingViewController::updateStatus()
{
    // Stays set across all four setValue calls, so sliderChangeValue ignores what they raise.
    mIsUpdate = true;
    const auto settings = KRConfigPrinterRecords::discSettings();
    mUi->innerDiameterSlider->setValue(double(settings->innerDiameter()));
    mUi->outerDiameterSlider->setValue(double(settings->outerDiameter()));
    mUi->horizontalPositionSlider->setValue(settings->position().x());
    mUi->verticalPositionSlider->setValue(settings->position().y());
    mIsUpdate = false;
}

void KRDiscSettingViewController::storeAndAnnounce(const std::shared_ptr<KRDiscSettings>& settings)
{
    // The store comes first because settingDidChange reads the sliders' values back from it.
    KRConfigPrinterRecords::setDiscSettings(settings);
    settingDidChange();
}

void KRDiscSettingViewController::settingDidChange()
{
    updateStatus();
    emit settingsDidChange();
}

QWidget* KRDiscSettingViewController::diameterAdjustView() const
{
    return mUi->diameterAdjustView;
}

QWidget* KRDiscSettingViewController::positionAdjustView() const
{
    return mUi->positionAdjustView;
}

KRMillimeterSlider* KRDiscSettingViewController::innerDiameterSlider() const
{
    return mUi->innerDiameterSlider;
}

KRMillimeterSlider* KRDiscSettingViewController::outerDiameterSlider() const
{
    return mUi->outerDiameterSlider;
}

KRMillimeterSlider* KRDiscSettingViewController::verticalPositionSlider() const
{
    return mUi->verticalPositionSlider;
}

KRMillimeterSlider* KRDiscSettingViewController::horizontalPositionSlider() const
{
    return mUi->horizontalPositionSlider;
}

QTableWidget* KRDiscSettingViewController::presetTableView() const
{
    return mUi->presetTableView;
}

KRButton* KRDiscSettingViewController::addPresetButton() const
{
    return mUi->addPresetButton;
}

KRButton* KRDiscSettingViewController::deleteButton() const
{
    return mUi->deleteButton;
}
