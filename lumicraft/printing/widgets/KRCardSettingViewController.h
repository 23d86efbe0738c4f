#pragma once

#include "KRObjectEditViewBaseController.h"

#include <memory>

class KRCardSettings;
class KRMillimeterSlider;
namespace Ui {
class KRCardSettingViewController;
}

// The ID-card inspector of the edit screen: how far a borderless card print runs over the card's
// edges. The up-down slider edits the short side of a portrait card and the long side of a
// landscape one, the left-right slider the other side. Every change is stored at once and then
// announced to the pane's host (settingsDidChange), which has the canvas redraw the card view.
class KRCardSettingViewController : public KRObjectEditViewBaseController
{
    Q_OBJECT

public:
    static constexpr int overhangTab = 9;

    explicit KRCardSettingViewController(QWidget* parent = nullptr);
    ~KRCardSettingViewController() override;

    // Shows the stored values again once the template, and with it the orientation, is known.
    void loadView() override;
    // The overhang tab; its objectInfo is its number.
    QList<std::shared_ptr<KRBaseCollectionViewItemSet>> categoryList() const override;
    void didChangeTab(const std::shared_ptr<KRBaseCollectionViewItemSet>& item) override;

    void adjustedValueResetButtonDidClick();
    void sliderChangeValue(KRMillimeterSlider* slider, double value);
    // True when the edited layout of the template is portrait (or there is none).
    bool isVerticalLayout() const;
    // Sets the sliders from the stored record, for the template's orientation.
    void updateStatus();

    QWidget* borderlessMarginAdjustView() const;
    KRMillimeterSlider* upDownAdjustmentSlider() const;
    KRMillimeterSlider* leftRightAdjustmentPositionSlider() const;

signals:
    // The stored card settings changed.
    void settingsDidChange();

private:
    void initControls();
    void storeAndAnnounce(const std::shared_ptr<KRCardSettings>& settings);

    bool mIsUpdate = false;
    std::unique_ptr<Ui::KRCardSettingViewController> mUi;
};
