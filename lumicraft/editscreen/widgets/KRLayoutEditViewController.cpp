/*
 * Builds four groups of radio buttons, shows those that the template's information allows and
 * keeps them in step with the model. A click arrives as a button id, is checked against the known
 * values and then takes one of three paths: to the delegate, through updateMargin to the page, or
 * into the application settings. updateControls is the way back, from model and settings to
 * buttons and slider. The slider reports changes made by code too, so mInitiaized stays false
 * while values are written into it. The template information must be set before loadView, which
 * decides the groups from it.
 */
#include "KRLayoutEditViewController.h"

#include "KRCollectionViewItemSet.h"
#include "KRConfig.h"
#include "KRInspectorOperations.h"
#include "KRLocalization.h"
#include "KRMillimeterSlider.h"
#include "KRObjectEditViewControllerDelegate.h"
#include "KRSettings.h"
#include "KRSlider.h"
#include "KRTemplateInfo.h"
#include "KRTemplateVergeData.h"
#include "KRTemplateWorkData.h"
#include "KRUnits.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {
// The margin slider's range and step, in millimetres.
constexpr double marginSliderMax = 10.0;
constexpr double marginSliderStep = 0.1;
constexpr int marginSliderMinimumWidth = 34;
constexpr int layoutGroupMargin = 4;
// The verge types the margin buttons choose; their numbers are the buttons' ids.
constexpr KRVergeType withMargin = KRVergeType::WB;
constexpr KRVergeType withoutMargin = KRVergeType::BL;
// The ids of the cut-line buttons.
constexpr int drawCutLineButton = 0;
constexpr int noCutLineButton = 1;

// Checks the button with this id; an id without a button leaves the group as it was.
void checkButton(QButtonGroup* buttons, int tag)
{
    if (QAbstractButton* button = buttons->button(tag))
        button->setChecked(true);
}

// A hidden group also gets height 0, and updateControls reads that height to tell which groups are
// in use. Visibility would not do for that test, since a child widget does not count as visible
// until its parents are shown.
void showGroup(QGroupBox* group, bool shown, int height)
{
    group->setVisible(shown);
    group->setFixedHeight(shown ? height : 0);
}
}  // namespace

KRLayoutEditViewController::KRLayoutEditViewController(QWidget* parent)
    : KRObjectEditViewBaseController(parent)
{
}

// Each button's id is the position of its key in the list, so the order of the keys is part of the
// contract with the click handlers. The inspector's own layout must exist before the call, because
// the finished group is appended to it. The button group belongs to the box and goes with it.
QGroupBox* KRLayoutEditViewController::addGroup(const QString& titleKey, QButtonGroup*& buttons, const QStringList& buttonKeys)
{
    auto* group = new QGroupBox(KRLocalizedString(titleKey), this);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(layoutGroupMargin, layoutGroupMargin, layoutGroupMargin, layoutGroupMargin);
    buttons = new QButtonGroup(group);
    for (int tag = 0; tag < buttonKeys.size(); ++tag) {
        auto* button = new QRadioButton(KRLocalizedString(buttonKeys.at(tag)), group);
        buttons->addButton(button, tag);
        layout->addWidget(button);
    }
    this->layout()->addWidget(group);
    return group;
}

void KRLayoutEditViewController::loadView()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(layoutGroupMargin, layoutGroupMargin, layoutGroupMargin, layoutGroupMargin);
    // Ids 0 and 1 are cast straight to KROrientation in layoutDidClick, so vertical and horizontal
    // must stay in the order of that enum's numbers.
    mOrientationGroup
        = addGroup(QStringLiteral("layout_orientation"), mOrientationButtons,
                   {QStringLiteral("layout_orientation_vertical"), QStringLiteral("layout_orientation_horizontal")});
    // Ids 0, 1 and 2 become KRCardSelect values in the same way.
    mCardGroup
        = addGroup(QStringLiteral("layout_card_select"), mCardButtons,
                   {QStringLiteral("layout_card_all"), QStringLiteral("layout_card_1"), QStringLiteral("layout_card_2")});
    // Here the first key gets id 0 and the second id 1, so withMargin and withoutMargin have to
    // carry those numbers.
    mMarginGroup = addGroup(QStringLiteral("layout_margin"), mMarginButtons,
                            {QStringLiteral("layout_margin_on"), QStringLiteral("layout_margin_off")});
    mMarginSlider = new KRMillimeterSlider(mMarginGroup);
    mMarginSlider->setLocalizable(QStringLiteral("layout_margin_width"));
    mMarginSlider->setMin(0);
    mMarginSlider->setMax(marginSliderMax);
    mMarginSlider->setIncrement(marginSliderStep);
    mMarginSlider->setAllowDecimal(true);
    mMarginSlider->awakeFromNib();
    mMarginSlider->slider()->setMinimumWidth(marginSliderMinimumWidth);
    mMarginSlider->layout()->setContentsMargins(0, 0, 0, 0);
    mMarginSlider->layout()->setSpacing(2);
    mMarginGroup->layout()->addWidget(mMarginSlider);
    mCutLineGroup = addGroup(QStringLiteral("layout_cut_line"), mCutLineButtons,
                             {QStringLiteral("layout_cut_line_draw"), QStringLiteral("layout_cut_line_none")});
    // Takes up the spare height, so the groups stay together at the top when others are collapsed.
    layout->addStretch(1);

    // idClicked reports clicks but not setChecked, so updateControls can check buttons without
    // setting off these handlers.
    connect(mOrientationButtons, &QButtonGroup::idClicked, this, &KRLayoutEditViewController::layoutDidClick);
    connect(mCardButtons, &QButtonGroup::idClicked, this, &KRLayoutEditViewController::enableCardSelectDidClick);
    connect(mMarginButtons, &QButtonGroup::idClicked, this, &KRLayoutEditViewController::marginDidClick);
    connect(mCutLineButtons, &QButtonGroup::idClicked, this, &KRLayoutEditViewController::drawCutLineDidClick);
    initControls();
}

// A single tab that carries only a title; the choice of groups does not depend on it.
QList<std::shared_ptr<KRBaseCollectionViewItemSet>> KRLayoutEditViewController::categoryList() const
{
    auto tab = std::make_shared<KRBaseCollectionViewItemSet>();
    tab->title = KRLocalizedString(QStringLiteral("tips_layout_setting"));
    return {tab};
}

// Runs once, at the end of loadView. Without template information every group is collapsed.
void KRLayoutEditViewController::initControls()
{
    mInitiaized = false;
    const auto& info = templateInfo();
    showGroup(mOrientationGroup, info && info->canSelectOrientation(), orientationGroupHeight);
    showGroup(mCardGroup, info && info->isIDCard(), cardGroupHeight);
    const bool margin = info && info->canSelectFrameWidth();
    showGroup(mMarginGroup, margin, marginGroupHeight);
    if (margin)
        connect(mMarginSlider, &KRMillimeterSlider::changeValue, this, &KRLayoutEditViewController::sliderChangeValue);
    showGroup(mCutLineGroup, info && info->isDiscCase(), cutLineGroupHeight);
    updateControls();
    mInitiaized = true;
}

// Groups of height 0 are skipped, as are card and margin groups whose data is absent. The early
// return comes before mInitiaized is touched, so the flag cannot be left false by it.
void KRLayoutEditViewController::updateControls()
{
    const auto& info = templateInfo();
    const auto& layout = info ? info->editedPaperSize() : nullptr;
    if (!layout)
        return;
    // Values written into the controls are not changes of the user's.
    const bool initiaized = std::exchange(mInitiaized, false);
    // An orientation other than portrait is shown as landscape.
    if (mOrientationGroup->height() > 0)
        checkButton(mOrientationButtons,
                    int(layout->orientation() == KROrientation::portrait ? KROrientation::portrait : KROrientation::landscape));
    if (mCardGroup->height() > 0 && layout->workData())
        checkButton(mCardButtons, static_cast<int>(layout->workData()->enableCardSelect()));
    if (mMarginGroup->height() > 0 && layout->vergeData()) {
        const auto& verge = layout->vergeData();
        const bool hasMargin = verge->type() == withMargin;
        checkButton(mMarginButtons, int(hasMargin ? withMargin : withoutMargin));
        // The slider is shown only with the margin on; with it off, its old value stays untouched.
        mMarginSlider->setVisible(hasMargin);
        if (hasMargin)
            mMarginSlider->setValue(KRUnits::millimetresFromPrintUnits(double(verge->width())));
    }
    if (mCutLineGroup->height() > 0) {
        const auto settings = KRConfig::settings();
        checkButton(mCutLineButtons, settings && settings->isCutOffLineForJacket() ? drawCutLineButton : noCutLineButton);
    }
    // Puts back the earlier value rather than true: a call from initControls must leave the flag
    // false until that method has finished.
    mInitiaized = initiaized;
}

// The model is not changed here; the new orientation only goes to the delegate. A click on the
// current orientation just refreshes the controls and is not passed on.
void KRLayoutEditViewController::layoutDidClick(int tag)
{
    const auto& info = templateInfo();
    // The buttons' ids are the orientations' numbers.
    const auto orientation = KROrientation(tag);
    if ((orientation != KROrientation::portrait && orientation != KROrientation::landscape) || !info
        || !info->editedPaperSize())
        return;
    if (info->editedPaperSize()->orientation() == orientation) {
        updateControls();
        return;
    }
    if (auto* delegate = KRInspectorDelegate(*this))
        delegate->orientationDidChange(quint64(orientation));
}

void KRLayoutEditViewController::enableCardSelectDidClick(int tag)
{
    const auto& info = templateInfo();
    const auto& layout = info ? info->editedPaperSize() : nullptr;
    // The buttons' ids are the selections' numbers.
    const auto selection = KRCardSelect(tag);
    // The cast accepts any number, so the selection is compared with the known ones before it is
    // used.
    const bool known
        = selection == KRCardSelect::bothSides || selection == KRCardSelect::firstSide || selection == KRCardSelect::secondSide;
    if (!known || !layout || !layout->workData())
        return;
    if (layout->workData()->enableCardSelect() == selection) {
        updateControls();
        return;
    }
    if (auto* delegate = KRInspectorDelegate(*this))
        delegate->enableCardSelectDidChange(selection);
}

// Keeps the stored width when the type changes, so a margin switched off and on again returns with
// its former width. The refresh afterwards shows or hides the slider.
void KRLayoutEditViewController::marginDidClick(int tag)
{
    const auto& info = templateInfo();
    const auto& layout = info ? info->editedPaperSize() : nullptr;
    const auto type = KRVergeType(tag);
    if ((type != withMargin && type != withoutMargin) || !layout || !layout->vergeData())
        return;
    updateMargin(type, layout->vergeData()->width());
    updateControls();
}

// Ignores values that updateControls writes. Otherwise showing a width would store it again, and
// the rounding up could alter it: 12.3 print units become 13. A move of the slider always means a
// page with a margin.
void KRLayoutEditViewController::sliderChangeValue(double millimetres)
{
    if (!mInitiaized)
        return;
    updateMargin(withMargin, qint64(std::ceil(KRUnits::printUnitsFromMillimetres(millimetres))));
}

// Writes the layout's own data first, then hands the same type and width to the shared operations,
// so that what updateControls reads next agrees with the page.
void KRLayoutEditViewController::updateMargin(KRVergeType type, qint64 width)
{
    const auto& info = templateInfo();
    const auto& layout = info ? info->editedPaperSize() : nullptr;
    if (!layout || !layout->vergeData())
        return;
    layout->vergeData()->setWidth(width);
    layout->vergeData()->setType(type);
    KRInspectorOperations::shared().changePhotoFrameMargin(type, width);
}

void KRLayoutEditViewController::drawCutLineDidClick(int tag)
{
    if (tag != drawCutLineButton && tag != noCutLineButton)
        return;
    auto settings = KRConfig::settings();
    if (!settings)
        return;
    settings->setIsCutOffLineForJacket(tag == drawCutLineButton);
    // The changed settings are handed back to KRConfig before the refresh, which reads them from
    // there again.
    KRConfig::setSettings(settings);
    updateControls();
}
