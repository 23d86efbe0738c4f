/*
 * Fills a photo's settings into the inspector's widgets and writes the user's changes back to the
 * photo. loadView() picks the photo, builds the widgets and fills them, and the other methods
 * count on that having run. Clicks go through recordPhotoEditing() and slider drags through
 * mContinuousEdit; both change the photo's settings first, then have its image updated and the
 * inspector notified. mIsUpdating is true while code fills the widgets, so that signals caused by
 * the filling are not taken for user edits.
 */
#include "KRPhotoEditViewController.h"

#include "analytics/KREditTracker.h"
#include "KRAdjustSlider.h"
#include "KRCollectionViewItemSet.h"
#include "KREffectInfo.h"
#include "KRInspectorControls.h"
#include "KRInspectorOperations.h"
#include "KRLocalization.h"
#include "KRPhotoObject.h"
#include "KRStandardEditView.h"
#include "KRUndoRedoData.h"
#include "KRVivoraInfo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {
// Analytics bits of the photo tracker.
constexpr uint8_t autoCorrectionSwitchedOption = 1;
// Each option is a separate power of two, so addPhotoEditOption() can combine them without one
// hiding another.
constexpr uint8_t backlightChosenOption = 2;
// Shared by the five correction sliders; the tracker does not learn which of them moved.
constexpr uint8_t correctionValueOption = 4;
constexpr uint8_t transparencyOption = 8;
constexpr uint8_t blurOption = 16;
// The rows double as button ids in mAutoCorrectionRadio, so they must match the order in which
// buildCorrectionView() adds the radio buttons.
constexpr int autoCorrectionOffRow = 0;
constexpr int autoCorrectionOnRow = 1;
constexpr int groupMargin = 6;

// The correction modes in the order of the pop-up; item i stands for mode i.
const char* const modeTitleKeys[] = {"mode_standard",   "mode_person", "mode_landscape",           "mode_night_view",
                                     "mode_monochrome", "mode_sepia",  "mode_backlight_correction"};

// Hands back two things: the row widget through group, so that the caller can hide the whole row
// later, and the button as the result, so that the caller can connect it.
QPushButton* addButtonGroup(QWidget* parent, QVBoxLayout* layout, QWidget*& group, const QString& titleKey)
{
    group = new QWidget(parent);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(KRLocalizedString(titleKey), group);
    row->addWidget(button, 1);
    layout->addWidget(group);
    return button;
}
}  // namespace

KRPhotoEditViewController::KRPhotoEditViewController(QWidget* parent)
    : KRObjectEditViewBaseController(parent)
{
}

KRPhotoEditViewController::~KRPhotoEditViewController() = default;

// The order matters: the widgets must exist before initControls() and updateControles() touch
// them, and mPhoto must be set before either reads it.
void KRPhotoEditViewController::loadView()
{
    const KRObjectList selection = KRInspectorOperations::shared().selectedObjects();
    // Just the first selected object counts. The cast gives null when that object is not a photo,
    // which leads to the same default photo as an empty selection.
    mPhoto = selection.isEmpty() ? nullptr : std::dynamic_pointer_cast<KRPhotoObject>(selection.first());
    if (!mPhoto)
        mPhoto = std::make_shared<KRPhotoObject>(QRectF(), std::nullopt, 0.0);
    mIsUpdating = false;
    buildControls();
    initControls();
    updateControles();
}

// Can be called before loadView(): while mPhoto is null the colour tab is left out. The number put
// in objectInfo is what didChangeTab() later reads to find the panel.
QList<std::shared_ptr<KRBaseCollectionViewItemSet>> KRPhotoEditViewController::categoryList() const
{
    auto tab = [](const char* key, int object) {
        auto item = std::make_shared<KRBaseCollectionViewItemSet>();
        item->title = KRLocalizedString(QString::fromLatin1(key));
        item->objectInfo = object;
        return item;
    };
    QList<std::shared_ptr<KRBaseCollectionViewItemSet>> tabs{tab("standard_edit", standardEditTab)};
    if (mPhoto && mPhoto->canAdjustColor())
        tabs.append(tab("color_correction", colorCorrectionTab));
    tabs.append(tab("effect", effectTab));
    return tabs;
}

void KRPhotoEditViewController::didChangeTab(const std::shared_ptr<KRBaseCollectionViewItemSet>& tab)
{
    // A missing tab gives 0, which is none of the tab numbers 1 to 3, so the panel now showing
    // stays as it is.
    const int selected = tab ? tab->objectInfo.toInt() : 0;
    if (selected != standardEditTab && selected != colorCorrectionTab && selected != effectTab)
        return;
    mStandardEditView->setVisible(selected == standardEditTab);
    mColorAdjustView->setVisible(selected == colorCorrectionTab);
    mEffectView->setVisible(selected == effectTab);
}

// Refills the widgets from the photo chosen in loadView(); the selection is not read again.
void KRPhotoEditViewController::updateViewStatus()
{
    updateControles();
}

// ------------------------------------------------------------------------------------ Building

KRAdjustSlider* KRPhotoEditViewController::addSlider(QWidget* parent, const QString& titleKey, double minimum, double maximum)
{
    // The parent must already have its layout, because the new slider is appended to it below.
    auto* slider = new KRAdjustSlider(parent);
    slider->setTitleLocalizable(titleKey);
    slider->setMin(minimum);
    slider->setMax(maximum);
    slider->setIncrement(1);
    slider->awakeFromNib();
    parent->layout()->addWidget(slider);
    // The signals do not say which slider sent them, so each lambda captures its slider and the
    // shared handlers compare that pointer with the members.
    connect(slider, &KRAdjustSlider::didStartChange, this, [this, slider] { sliderDidStartChange(slider); });
    connect(slider, &KRAdjustSlider::changeValue, this, [this, slider](double value) { sliderChangeValue(slider, value); });
    connect(slider, &KRAdjustSlider::changeEnd, this, [this, slider] { sliderChangeEnd(slider); });
    return slider;
}

// The three panels sit in one layout and just the standard one starts visible; didChangeTab()
// swaps them later.
void KRPhotoEditViewController::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mStandardEditView = new KRStandardEditView(this);
    layout->addWidget(mStandardEditView);
    // Creates mColorAdjustView, so it has to run before that widget is added to the layout. The
    // same holds for buildEffectView() and mEffectView.
    buildCorrectionView();
    layout->addWidget(mColorAdjustView);
    buildEffectView();
    layout->addWidget(mEffectView);
    mColorAdjustView->hide();
    mEffectView->hide();
}

void KRPhotoEditViewController::buildCorrectionView()
{
    mColorAdjustView = new QWidget(this);
    auto* correction = new QVBoxLayout(mColorAdjustView);
    correction->setContentsMargins(groupMargin, groupMargin, groupMargin, groupMargin);
    mAutoCorrectionRadio = new QButtonGroup(mColorAdjustView);
    const char* const radioKeys[] = {"auto_correction_off", "auto_correction_on"};
    for (int row = 0; row < 2; ++row) {
        auto* radio = new QRadioButton(KRLocalizedString(QString::fromLatin1(radioKeys[row])), mColorAdjustView);
        // The row becomes the button's id: idClicked passes it to autoCorrectionDidChange(), and
        // updateViewConfiguration() uses it to find the button to check.
        mAutoCorrectionRadio->addButton(radio, row);
        correction->addWidget(radio);
    }

    mCorrectionValueView = new QWidget(mColorAdjustView);
    auto* values = new QVBoxLayout(mCorrectionValueView);
    values->setContentsMargins(0, 0, 0, 0);
    mAdjustModePopup = new QComboBox(mCorrectionValueView);
    // The mode number is stored as item data, which updateControles() searches and
    // adjustModeDidSelect() reads back. The seven titles give modes 0 to 6, and the last one
    // equals backlightMode, so a title inserted earlier would break that match.
    for (int mode = 0; mode < int(std::size(modeTitleKeys)); ++mode)
        mAdjustModePopup->addItem(KRLocalizedString(QString::fromLatin1(modeTitleKeys[mode])), mode);
    values->addWidget(mAdjustModePopup);
    // The ranges the correction takes.
    mLevelSlider = addSlider(mCorrectionValueView, QStringLiteral("correction_level"), 0, 9);
    // With a step of 1 this range has five stops, -2 to 2; sharpness below has seven.
    mBrightnessSlider = addSlider(mCorrectionValueView, QStringLiteral("correction_brightness"), -2, 2);
    mContrastSlider = addSlider(mCorrectionValueView, QStringLiteral("correction_contrast"), -2, 2);
    mSaturationSlider = addSlider(mCorrectionValueView, QStringLiteral("correction_saturation"), -2, 2);
    mSharpnessSlider = addSlider(mCorrectionValueView, QStringLiteral("correction_sharpness"), -3, 3);
    values->addStretch(1);
    auto* reset = new QHBoxLayout;
    mCorrectionResetButton = new QPushButton(KRLocalizedString(QStringLiteral("correction_reset")), mCorrectionValueView);
    reset->addStretch(1);
    reset->addWidget(mCorrectionResetButton);
    values->addLayout(reset);
    correction->addWidget(mCorrectionValueView);
    correction->addStretch(1);

    // idClicked and activated are emitted for user actions, not for setChecked() or
    // setCurrentIndex(), so filling these widgets from code does not start an edit.
    connect(mAutoCorrectionRadio, &QButtonGroup::idClicked, this, &KRPhotoEditViewController::autoCorrectionDidChange);
    connect(mAdjustModePopup, &QComboBox::activated, this, &KRPhotoEditViewController::adjustModeDidSelect);
    connect(mCorrectionResetButton, &QPushButton::clicked, this, &KRPhotoEditViewController::correctionResetDidClick);
}

void KRPhotoEditViewController::buildEffectView()
{
    mEffectView = new QWidget(this);
    auto* effects = new QVBoxLayout(mEffectView);
    effects->setContentsMargins(groupMargin, groupMargin, groupMargin, groupMargin);
    // The ranges the effects take: percent and blur strength.
    mTransparencySlider = addSlider(mEffectView, QStringLiteral("effect_transparency"), 0, 100);
    mBlurSlider = addSlider(mEffectView, QStringLiteral("effect_blur"), 0, 100);
    auto* reset = new QHBoxLayout;
    mEffectResetButton = new QPushButton(KRLocalizedString(QStringLiteral("effect_reset")), mEffectView);
    reset->addStretch(1);
    reset->addWidget(mEffectResetButton);
    effects->addLayout(reset);
    // The row widgets are kept in members because initControls() shows or hides them as a whole;
    // the buttons are needed just for the connections below.
    QPushButton* trimming = addButtonGroup(mEffectView, effects, mTrimmingView, QStringLiteral("trimming"));
    QPushButton* replace = addButtonGroup(mEffectView, effects, mPhotoReplaceView, QStringLiteral("photo_replace"));
    effects->addStretch(1);

    connect(mEffectResetButton, &QPushButton::clicked, this, &KRPhotoEditViewController::effectResetDidClick);
    connect(trimming, &QPushButton::clicked, this, &KRPhotoEditViewController::trimmingDidClick);
    connect(replace, &QPushButton::clicked, this, &KRPhotoEditViewController::photoReplaceDidClick);
}

// Trimming and replacing are decided once per loadView(), from the class of the photo; later
// refills do not revisit them.
void KRPhotoEditViewController::initControls()
{
    const bool freeImage = mPhoto->objectClass() == KRObjectClass::AdditionalImage;
    mTrimmingView->setVisible(freeImage);
    mPhotoReplaceView->setVisible(freeImage);
}

// ------------------------------------------------------------------------------------ Filling

void KRPhotoEditViewController::updateControles()
{
    // The old value is kept and put back instead of plain false, because updateViewConfiguration()
    // does the same inside this call. Its restore leaves true in place, and the flag drops to
    // false when this outer call ends.
    const bool wasUpdating = std::exchange(mIsUpdating, true);
    const KRVivoraInfo& correction = *mPhoto->vivoraInfo();
    // With correction off the pop-up and sliders keep their last positions, unseen because their
    // group has height 0. They are filled when correction is switched on, since
    // autoCorrectionDidChange() calls this method again.
    if (mPhoto->canAdjustColor() && correction.isAutoCorrection()) {
        const int index = mAdjustModePopup->findData(int(correction.mode()));
        // findData() gives -1 for a mode without an item; the pop-up then keeps its present
        // choice.
        if (index >= 0)
            mAdjustModePopup->setCurrentIndex(index);
        mLevelSlider->setValue(correction.level());
        mBrightnessSlider->setValue(correction.brightness());
        mContrastSlider->setValue(correction.contrast());
        mSaturationSlider->setValue(correction.saturation());
        mSharpnessSlider->setValue(correction.sharpness());
    }
    mTransparencySlider->setValue(double(mPhoto->effectInfo()->transparency()));
    mBlurSlider->setValue(double(mPhoto->effectInfo()->blur()));
    updateViewConfiguration();
    mIsUpdating = wasUpdating;
}

// Derives what is checked and visible from the photo's settings, not from the widgets, so it is
// right after a click, a reset or a refill alike.
void KRPhotoEditViewController::updateViewConfiguration()
{
    const bool wasUpdating = std::exchange(mIsUpdating, true);
    const KRVivoraInfo& correction = *mPhoto->vivoraInfo();
    const bool on = correction.isAutoCorrection();
    mAutoCorrectionRadio->button(on ? autoCorrectionOnRow : autoCorrectionOffRow)->setChecked(true);
    KRSetGroupHeight(mCorrectionValueView, on ? correctionValueViewHeight : 0);
    // The level needs both conditions: correction on and a mode other than backlightMode. In mode
    // 6 the other four sliders stay.
    mLevelSlider->setVisible(on && correction.mode() != backlightMode);
    mIsUpdating = wasUpdating;
}

// ------------------------------------------------------------------------------------ Changes

void KRPhotoEditViewController::addPhotoEditOption(uint8_t bit)
{
    KREditTracker& tracker = KREditTracker::tracker();
    // Bits add up and are not cleared here: a correction slider and then the blur slider give 4 |
    // 16 = 20.
    tracker.setPhotoEditOption(tracker.photoEditOption() | bit);
}

// Call it after the correction settings have changed. The layout comes first because a new mode or
// switch may show or hide the level slider; the inspector is told last, after the image update was
// asked for.
void KRPhotoEditViewController::colorAdjustDidChange()
{
    updateViewConfiguration();
    mPhoto->updateVivoraImage();
    KRInspectorOperations::shared().selectObjectDidChangeProperty();
}

// The counterpart for transparency and blur. No effect setting shows or hides a control, so the
// layout needs no refresh.
void KRPhotoEditViewController::effectDidChange()
{
    mPhoto->updateEffectImage();
    KRInspectorOperations::shared().selectObjectDidChangeProperty();
}

void KRPhotoEditViewController::recordPhotoEditing(const std::function<void()>& change)
{
    // Leaves before an undo record is begun when the call stems from filling the widgets.
    if (mIsUpdating)
        return;
    // The lambda holds change by reference, so it must run before this method returns. It reports
    // true without comparing settings, unlike the sliders, which report false when nothing
    // changed.
    recordEditing(KRUndoRecordType::photoCorrection, [&change] {
        change();
        return true;
    });
}

void KRPhotoEditViewController::autoCorrectionDidChange(int row)
{
    recordPhotoEditing([this, row] {
        if (row == autoCorrectionOffRow)
            mPhoto->vivoraInfo()->setIsAutoCorrection(false);
        else if (row == autoCorrectionOnRow)
            mPhoto->vivoraInfo()->setIsAutoCorrection(true);
        // This call opens or folds the group of values; updateControles() then fills it, which it
        // does just while correction is on.
        colorAdjustDidChange();
        updateControles();
        addPhotoEditOption(autoCorrectionSwitchedOption);
    });
}

void KRPhotoEditViewController::adjustModeDidSelect(int index)
{
    const QVariant mode = mAdjustModePopup->itemData(index);
    // An index without an item gives an invalid value, and no undo record is begun.
    if (!mode.isValid())
        return;
    recordPhotoEditing([this, &mode] {
        mPhoto->vivoraInfo()->setMode(mode.toLongLong());
        // Reads the mode just set, so choosing mode 6 hides the level slider at once and leaving
        // it brings the slider back.
        colorAdjustDidChange();
        if (mode.toLongLong() == backlightMode)
            addPhotoEditOption(backlightChosenOption);
    });
}

void KRPhotoEditViewController::correctionResetDidClick()
{
    recordPhotoEditing([this] {
        mPhoto->vivoraInfo()->reset();
        // The widgets are refilled from whatever reset() left in the settings; without this the
        // sliders would still show the old values. A reset sets no analytics bit.
        updateControles();
        colorAdjustDidChange();
    });
}

void KRPhotoEditViewController::effectResetDidClick()
{
    recordPhotoEditing([this] {
        mPhoto->effectInfo()->reset();
        // Moves both effect sliders to the reset values. mIsUpdating is true meanwhile, so their
        // signals do not count as further edits.
        updateControles();
        effectDidChange();
    });
}

void KRPhotoEditViewController::trimmingDidClick()
{
    // Works on the inspector's selection, not on mPhoto, and begins no undo record here.
    KRInspectorOperations::shared().trimSelectedObject();
}

void KRPhotoEditViewController::photoReplaceDidClick()
{
    KRInspectorOperations::shared().photoReplaceSelectObject();
}

// ------------------------------------------------------------------------------------ Sliders

void KRPhotoEditViewController::sliderDidStartChange(KRAdjustSlider*)
{
    // Opens the edit that sliderChangeValue() feeds and sliderChangeEnd() closes; the record type
    // must be the same in start() and change().
    mContinuousEdit.start(KRUndoRecordType::photoCorrection);
}

void KRPhotoEditViewController::sliderChangeValue(KRAdjustSlider* slider, double value)
{
    if (mIsUpdating)
        return;
    // Cuts towards zero: 1.7 becomes 1 and -1.7 becomes -1.
    const auto setting = qint32(std::trunc(value));
    mContinuousEdit.change(KRUndoRecordType::photoCorrection, [this, slider, setting] {
        KRVivoraInfo& correction = *mPhoto->vivoraInfo();
        KREffectInfo& effects = *mPhoto->effectInfo();
        // The settings refuse values outside their ranges; a refused value changes nothing.
        const QJsonObject before = correction.dictionaryRepresentation();
        // Comparing the settings before and after catches both a refused value and an unchanged
        // one. If the level is 3 and the slider reports 3.4, setLevel(3) leaves the dictionary
        // equal, so the image is not updated and no bit is set.
        const QJsonObject beforeEffects = effects.dictionaryRepresentation();
        // The two effect sliders are handled apart because they change another settings object and
        // need effectDidChange() instead of colorAdjustDidChange().
        if (slider == mTransparencySlider || slider == mBlurSlider) {
            const bool transparency = slider == mTransparencySlider;
            if (transparency)
                effects.setTransparency(setting);
            else
                effects.setBlur(setting);
            if (effects.dictionaryRepresentation() == beforeEffects)
                return false;
            effectDidChange();
            addPhotoEditOption(transparency ? transparencyOption : blurOption);
            return true;
        }
        if (slider == mLevelSlider)
            correction.setLevel(setting);
        else if (slider == mBrightnessSlider)
            correction.setBrightness(setting);
        else if (slider == mContrastSlider)
            correction.setContrast(setting);
        else if (slider == mSaturationSlider)
            correction.setSaturation(setting);
        else if (slider == mSharpnessSlider)
            correction.setSharpness(setting);
        // A slider that matched none of the branches also ends here, with nothing changed.
        if (correction.dictionaryRepresentation() == before)
            return false;
        colorAdjustDidChange();
        addPhotoEditOption(correctionValueOption);
        return true;
    });
}

void KRPhotoEditViewController::sliderChangeEnd(KRAdjustSlider*)
{
    mContinuousEdit.end(true);
}
