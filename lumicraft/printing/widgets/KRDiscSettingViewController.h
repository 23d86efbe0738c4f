#pragma once

#include "KRObjectEditViewBaseController.h"

#include <memory>

class KRButton;
class KRDiscSettings;
class KRMillimeterSlider;
class KRSaveDiscPresetViewController;
class QTableWidget;
namespace Ui {
class KRDiscSettingViewController;
}

// The disc inspector of the edit screen: the inner and outer diameter of the printable ring with
// up to ten named presets, and the shift of the print position. Every change is stored at once and
// then announced to the pane's host (settingsDidChange), which has the canvas redraw the disc mask.
class KRDiscSettingViewController : public KRObjectEditViewBaseController
{
    Q_OBJECT

public:
    static constexpr int diameterTab = 7;
    static constexpr int positionTab = 8;
    static constexpr qsizetype presetLimit = 10;

    explicit KRDiscSettingViewController(QWidget* parent = nullptr);
    ~KRDiscSettingViewController() override;

    // The diameter tab and the position tab; each item's objectInfo is its number.
    QList<std::shared_ptr<KRBaseCollectionViewItemSet>> categoryList() const override;
    // Shows the diameter page for tab 7 and the position page for any other.
    void didChangeTab(const std::shared_ptr<KRBaseCollectionViewItemSet>& item) override;

    void diameterResetButtonDidClick();
    void positionResetButtonDidClick();
    // Refuses an eleventh preset with the limit alert; otherwise asks for a name and stores a
    // preset of the sliders' diameters.
    void addPresetButtonDidClick();
    void deleteButtonDidClick();
    void sliderChangeValue(KRMillimeterSlider* slider, double value);

    QWidget* diameterAdjustView() const;
    QWidget* positionAdjustView() const;
    KRMillimeterSlider* innerDiameterSlider() const;
    KRMillimeterSlider* outerDiameterSlider() const;
    KRMillimeterSlider* verticalPositionSlider() const;
    KRMillimeterSlider* horizontalPositionSlider() const;
    QTableWidget* presetTableView() const;
    KRButton* addPresetButton() const;
    KRButton* deleteButton() const;
    KRSaveDiscPresetViewController* savePresetPopover() const { return mSavePreset.get(); }

signals:
    // The stored disc settings changed.
    void settingsDidChange();

private:
    void initControls();
    void initPresetTableView();
    void reloadPresetTable();
    void tableViewSelectionDidChange();
    void tableViewDidClickTableColumn();
    int selectedRow() const;
    void deselectAllRows();
    void updateButtonControl();
    void updateStatus();
    // Stores the record, sets the controls from it and tells the canvas.
    void storeAndAnnounce(const std::shared_ptr<KRDiscSettings>& settings);
    void settingDidChange();

    bool mIsUpdate = false;
    std::unique_ptr<Ui::KRDiscSettingViewController> mUi;
    std::unique_ptr<KRSaveDiscPresetViewController> mSavePreset;
};
