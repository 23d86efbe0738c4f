/*
 * Edits the two overhang values of a borderless card print with two sliders whose meaning depends
 * on the template's orientation. A slider change or a reset fetches the card settings from
 * KRConfigPrinterRecords, changes them and hands them to storeAndAnnounce, which stores them, sets
 * the sliders from the record and emits settingsDidChange. updateStatus is the way back from
 * record to sliders, and mIsUpdate keeps signals raised on that way from being taken for user
 * edits.
 */
#include "KRCardSettingViewController.h"

#include "KRCardSettings.h"
#include "KRCollectionViewItemSet.h"
#include "KRConfigPrinterRecords.h"
#include "KRLocalization.h"
#include "KRTemplateInfo.h"
#include "ui_KRCardSettingViewController.h"

KRCardSettingViewController::KRCardSettingViewController(QWidget* parent)
    : KRObjectEditViewBaseController(parent)
    , mUi(std::make_unique<Ui::KRCardSettingViewController>())
{
    mUi->setupUi(this);
    initControls();
    updateStatus();
}

KRCardSettingViewController::~KRCardSettingViewController() = default;

void KRCardSettingViewController::loadView()
{
    updateStatus();
}

QList<std::shared_ptr<KRBaseCollectionViewItemSet>> KRCardSettingViewController::categoryList() const
{
    auto item = std::make_shared<KRBaseCollectionViewItemSet>();
    item->title = KRLocalizedString("settings_card_print_exception");
    item->objectInfo = overhangTab;
    return {item};
}

void KRCardSettingViewController::didChangeTab(const std::shared_ptr<KRBaseCollectionViewItemSet>& item)
{
    mUi->borderlessMarginAdjustView->setVisible(item && item->objectInfo.toInt() == overhangTab);
}

void KRCardSettingViewController::initControls()
{
    // Stays hidden until didChangeTab is given the overhang tab.
    mUi->borderlessMarginAdjustView->hide();
    for (KRMillimeterSlider* slider : {mUi->upDownAdjustmentSlider, mUi->leftRightAdjustmentPositionSlider}) {
        slider->awakeFromNib();
        // The lambda captures the slider pointer by value, so one handler serves both and learns
        // which of them moved.
        connect(slider, &KRMillimeterSlider::changeValue, this,
                [this, slider](double value) { sliderChangeValue(slider, value); });
    }
    mUi->adjustedValueResetButton->awakeFromNib();
    connect(mUi->adjustedValueResetButton, &QPushButton::clicked, this,
            &KRCardSettingViewController::adjustedValueResetButtonDidClick);
}

bool KRCardSettingViewController::isVerticalLayout() const
{
    const auto info = templateInfo();
    // The order of the tests matters: each pointer is checked before it is used, and a missing
    // template or paper size counts as portrait.
    return !info || !info->editedPaperSize() || info->editedPaperSize()->orientation() == KROrientation::portrait;
}

void KRCardSettingViewController::sliderChangeValue(KRMillimeterSlider* slider, double value)
{
    // Without this return, a changeValue raised by updateStatus would store the record again and
    // re-enter updateStatus.
    if (mIsUpdate)
        return;
    auto settings = KRConfigPrinterRecords::cardSettings();
    const bool vertical = isVerticalLayout();
    // Moving the up-down slider to 2 sets the short side to 2 on a portrait card and the long side
    // to 2 on a landscape one. updateStatus reads with the same mapping, so a change here must be
    // made there too.
    if (slider == mUi->upDownAdjustmentSlider) {
        if (vertical)
            settings->setShortSideAdjustment(value);
        else
            settings->setLongSideAdjustment(value);
    } else if (slider == mUi->leftRightAdjustmentPositionSlider) {
        if (vertical)
            settings->setLongSideAdjustment(value);
        else
            settings->setShortSideAdjustment(value);
    }
    storeAndAnnounce(settings);
}

void KRCardSettingViewController::adjustedValueResetButtonDidClick()
{
    auto settings = KRConfigPrinterRecords::cardSettings();
    settings->resetBorderlessAdjustment();
    storeAndAnnounce(settings);
}

void KRCardSettingViewController::updateStatus()
{
    mIsUpdate = true;
    const auto settings = KRConfigPrinterRecords::cardSettings();
    const bool vertical = isVerticalLayout();
    mUi->upDownAdjustmentSlider->setValue(vertical ? settings->shortSideAdjustment() : settings->longSideAdjustment());
    mUi->leftRightAdjustmentPositionSlider->setValue(vertical ? settings->longSideAdjustment()
                                                              : settings->shortSideAdjustment());
    mIsUpdate = false;
}

void KRCardSettingViewController::storeAndAnnounce(const std::shared_ptr<KRCardSettings>& settings)
{
    // Stored first, because updateStatus reads the values back from KRConfigPrinterRecords; the
    // signal comes last, when record and sliders agree.
    KRConfigPrinterRecords::setCardSettings(settings);
    updateStatus();
    emit settingsDidChange();
}

QWidget* KRCardSettingViewController::borderlessMarginAdjustView() const
{
    return mUi->borderlessMarginAdjustView;
}

KRMillimeterSlider* KRCardSettingViewController::upDownAdjustmentSlider() const
{
    return mUi->upDownAdjustmentSlider;
}

KRMillimeterSlider* KRCardSettingViewController::leftRightAdjustmentPositionSlider() const
{
    return mUi->leftRightAdjustmentPositionSlider;
}
