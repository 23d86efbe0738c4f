/*
 * Builds and drives the inspector of a text object, with a standard edit panel and a text settings
 * panel switched by tab. updateEditStatus() copies the object into the controls while mIsUpdating
 * is set; the controls' signals write to the object and return through updateTextObject(), which
 * redraws the text and refills the controls. Single clicks and choices go through
 * recordTextEditing(), while sliders and steppers go through mContinuousEdit as start, change and
 * end. loadView() must run first: it sets mTextObject, which the building, filling and editing
 * code relies on being non-null.
 */
#include "KRTextEditViewController.h"

#include "analytics/KREditTracker.h"
#include "KRAddressFontPopupButton.h"
#include "KRAdjustSlider.h"
#include "KRAngleStepper.h"
#include "KRCollectionViewItemSet.h"
#include "KRColorPaletteButton.h"
#include "KRFontData.h"
#include "KRFontPopupButton.h"
#include "KRInspectorControls.h"
#include "KRInspectorOperations.h"
#include "KRLocalization.h"
#include "KRNumberStepper.h"
#include "KRStandardEditView.h"
#include "KRTemplateInfo.h"
#include "KRTextObject.h"
#include "KRUndoRedoData.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <iterator>
#include <utility>

namespace {
// Analytics bits of the text tracker.
constexpr uint8_t shadowSwitchedOption = 1;
// Set when vertical is chosen; going back to horizontal does not clear it.
constexpr uint8_t verticalChosenOption = 2;
// Set only when the arch is switched on, unlike the shadow bit, which is set by switching either
// way.
constexpr uint8_t archOnOption = 4;
// Ranges of the controls (sizes in points, the others in print units or degrees).
constexpr double minimumFontSize = 3;
constexpr double maximumFontSize = 192;
constexpr double maximumShadowBlur = 20;
constexpr double maximumShadowOffset = 20;
// One short of a full turn, since 360 degrees would point the same way as 0.
constexpr double maximumShadowAngle = 359;
// Both spacing sliders share this range. It has to include 0, the value resetDidClick() writes, or
// the sliders could not show a reset text.
constexpr double minimumSpacing = -20;
constexpr double maximumSpacing = 100;
constexpr int groupSpacing = 4;
constexpr int fontPopupMinimumCharacters = 12;
const QSize alignmentIconSize(20, 20);

// An alignment button by tag: the alignment it sets, its images (horizontal name, vertical name)
// and tips.
struct AlignmentImages
{
    KRTextAlignment alignment;
    const char* horizontal;
    const char* vertical;
    const char* horizontalTip;
    const char* verticalTip;
};
// The index is the button's tag, so the rows must stay in the order of alignmentButton(). In
// vertical text the same three alignments read as top, middle and bottom, hence the second set of
// images and tips. A null tip means the button gets none.
constexpr AlignmentImages alignmentImages[] = {
    {KRTextAlignment::left, "left", "up", "tips_left_align", "tips_top_align"},
    {KRTextAlignment::center, "center", "vcenter", nullptr, nullptr},
    {KRTextAlignment::right, "right", "down", "tips_right_align", "tips_bottom_align"},
};

QToolButton* toggleButton(QWidget* parent, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    // Qt flips a checkable button before it emits clicked, so the click handlers read isChecked()
    // as the state the user wants, not the old one.
    button->setCheckable(true);
    button->setAutoRaise(false);
    return button;
}

// Makes a slider with whole steps. Title, range and step are set before awakeFromNib(), so a new
// setting belongs above that call.
KRAdjustSlider* adjustSlider(QWidget* parent, const QString& titleKey, double minimum, double maximum, bool stepButtons = true)
{
    auto* slider = new KRAdjustSlider(parent);
    slider->setTitleLocalizable(titleKey);
    slider->setStepButtonHidden(!stepButtons);
    slider->setMin(minimum);
    slider->setMax(maximum);
    // Matches sliderChangeValue(), which drops any fraction before it stores the value.
    slider->setIncrement(1);
    slider->awakeFromNib();
    return slider;
}

// A toggle button has an on state besides its colour and may grow with its title, as the outline
// button does. A plain one is a small swatch of fixed size for the text and shadow colours.
KRColorPaletteButton* colorButton(QWidget* parent, bool toggle)
{
    auto* button = new KRColorPaletteButton(parent);
    button->setToggleType(toggle);
    if (toggle)
        button->setMinimumHeight(24);
    else
        button->setFixedSize(32, 22);
    return button;
}
}  // namespace

KRTextEditViewController::KRTextEditViewController(QWidget* parent)
    : KRObjectEditViewBaseController(parent)
{
}

KRTextEditViewController::~KRTextEditViewController() = default;

// Binds the panel to the first selected object. When nothing is selected, or the first object is
// not a text, a new KRTextObject outside the selection takes its place, so the code below has an
// object to read.
void KRTextEditViewController::loadView()
{
    const KRObjectList selection = KRInspectorOperations::shared().selectedObjects();
    mTextObject = selection.isEmpty() ? nullptr : std::dynamic_pointer_cast<KRTextObject>(selection.first());
    if (!mTextObject)
        mTextObject = std::make_shared<KRTextObject>();
    mIsUpdating = false;
    // The order matters: initControls() shows and hides widgets that buildControls() creates, and
    // updateEditStatus() fills them from the object chosen above.
    buildControls();
    initControls();
    updateEditStatus();
}

QList<std::shared_ptr<KRBaseCollectionViewItemSet>> KRTextEditViewController::categoryList() const
{
    auto standard = std::make_shared<KRBaseCollectionViewItemSet>();
    standard->title = KRLocalizedString(QStringLiteral("standard_edit"));
    // didChangeTab() gets this number back in objectInfo and picks the panel by it.
    standard->objectInfo = standardEditTab;
    auto setting = std::make_shared<KRBaseCollectionViewItemSet>();
    setting->title = KRLocalizedString(QStringLiteral("edit_text_setting"));
    setting->objectInfo = textSettingTab;
    return {standard, setting};
}

void KRTextEditViewController::didChangeTab(const std::shared_ptr<KRBaseCollectionViewItemSet>& tab)
{
    // A null tab, or one whose object is not a number, reads as 0. A value that is neither tab's
    // number leaves both panels as they are.
    const int selected = tab ? tab->objectInfo.toInt() : 0;
    if (selected != standardEditTab && selected != textSettingTab)
        return;
    mStandardEditView->setVisible(selected == standardEditTab);
    mTextEditView->setVisible(selected == textSettingTab);
}

void KRTextEditViewController::updateViewStatus()
{
    updateEditStatus();
}

KRUndoRecordType KRTextEditViewController::undoRedoType() const
{
    return isAddressText() ? KRUndoRecordType::addressText : KRUndoRecordType::textProperty;
}

bool KRTextEditViewController::isAddressText() const
{
    return mTextObject->objectClass() == KRObjectClass::AddressText;
}

// Turns a tag into its button, in the order of alignmentImages. Other tags give null; the loops
// over this stay within 0 to 2 and use the result unchecked.
QToolButton* KRTextEditViewController::alignmentButton(int tag) const
{
    switch (tag) {
    case 0: return mLeftAliginButton;
    case 1: return mCenterAliginButton;
    case 2: return mRightAliginButton;
    default: return nullptr;
    }
}

// ------------------------------------------------------------------------------------ Building

void KRTextEditViewController::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mStandardEditView = new KRStandardEditView(this);
    layout->addWidget(mStandardEditView);

    mTextEditView = new QWidget(this);
    auto* settings = new QVBoxLayout(mTextEditView);
    settings->setContentsMargins(4, 4, 4, 4);
    settings->setSpacing(groupSpacing);
    // Both font pop-ups are built whatever the object is; initControls() then shows just one of
    // them.
    mFontPopupButton = new KRFontPopupButton(mTextEditView);
    mFontAddressPopupButton = new KRAddressFontPopupButton(mTextEditView);
    // Long family names must not widen the column.
    for (QComboBox* fonts : {static_cast<QComboBox*>(mFontPopupButton), static_cast<QComboBox*>(mFontAddressPopupButton)}) {
        fonts->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        fonts->setMinimumContentsLength(fontPopupMinimumCharacters);
        settings->addWidget(fonts);
    }

    mTextPropertyView = new QWidget(mTextEditView);
    auto* property = new QHBoxLayout(mTextPropertyView);
    property->setContentsMargins(0, 0, 0, 0);
    property->setSpacing(2);
    mFontSizeStepper = new KRNumberStepper(mTextPropertyView);
    mFontSizeStepper->setMin(minimumFontSize);
    mFontSizeStepper->setMax(maximumFontSize);
    mFontSizeStepper->setIncrement(1);
    mFontSizeStepper->setDefaultValue(20);
    // Three digits are enough for the largest size, 192.
    mFontSizeStepper->setInputDigits(3);
    mFontSizeStepper->setUnsainedOnly(true);
    mFontSizeStepper->awakeFromNib();
    mTextColorPalette = colorButton(mTextPropertyView, false);
    property->addWidget(new QLabel(KRLocalizedString(QStringLiteral("text_size")), mTextPropertyView));
    property->addWidget(mFontSizeStepper, 1);
    property->addWidget(mTextColorPalette);
    settings->addWidget(mTextPropertyView);

    // Each build function makes its group a child of mTextEditView, which must exist by now, and
    // the group can be added to the layout only after its function has run. The order here is the
    // order on screen.
    buildStyleView();
    settings->addWidget(mTextStyleView);
    buildShadowView();
    settings->addWidget(mShadowEditView);
    // Has to follow buildShadowView(), because it also connects the two shadow sliders made there.
    buildSpaceViews();
    settings->addWidget(mTextSpaceView);
    settings->addWidget(mTextSpaceResetView);
    settings->addStretch(1);
    layout->addWidget(mTextEditView);
    // The standard edit panel is the one shown at first; didChangeTab() brings this one up.
    mTextEditView->hide();

    // The pop-ups refill themselves when the font list arrives: show the text's font again.
    connect(&KRFontList::shared(), &KRFontList::loaded, this, &KRTextEditViewController::updateEditStatus);
    // QComboBox emits activated for a choice by the user, not when code sets the current item, so
    // filling the pop-up does not come back as a change. It is emitted even if the same item is
    // chosen again, which fontDidChange() filters out.
    connect(mFontPopupButton, &QComboBox::activated, this, [this] { fontDidChange(mFontPopupButton); });
    connect(mFontAddressPopupButton, &QComboBox::activated, this, [this] { fontDidChange(mFontAddressPopupButton); });
    // One edit runs through these three signals in turn: the start opens the continuous edit, each
    // value changes the text, and the end closes it.
    connect(mFontSizeStepper, &KRNumberStepper::didStartChange, this, &KRTextEditViewController::stepperDidStartChange);
    connect(mFontSizeStepper, &KRNumberStepper::changeValue, this, &KRTextEditViewController::stepperChangeValue);
    connect(mFontSizeStepper, &KRNumberStepper::changeEnd, this, &KRTextEditViewController::stepperChangeEnd);
    connect(mTextColorPalette, &KRColorPaletteButton::colorDidChange, this, &KRTextEditViewController::textColorDidChange);
}

void KRTextEditViewController::buildStyleView()
{
    mTextStyleView = new QWidget(mTextEditView);
    auto* grid = new QGridLayout(mTextStyleView);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    mBoldButton = toggleButton(mTextStyleView, QStringLiteral("B"));
    QFont bold = mBoldButton->font();
    bold.setBold(true);
    mBoldButton->setFont(bold);
    mItalicButton = toggleButton(mTextStyleView, QStringLiteral("I"));
    QFont italic = mItalicButton->font();
    italic.setItalic(true);
    mItalicButton->setFont(italic);
    mUnderlineButton = toggleButton(mTextStyleView, QStringLiteral("U"));
    QFont underline = mUnderlineButton->font();
    underline.setUnderline(true);
    mUnderlineButton->setFont(underline);
    mBorderColorButton = colorButton(mTextStyleView, true);
    mBorderColorButton->setText(KRLocalizedString(QStringLiteral("text_outline")));
    mBorderColorButton->setToolTip(KRLocalizedString(QStringLiteral("text_outline")));
    mShadowButton = toggleButton(mTextStyleView, KRLocalizedString(QStringLiteral("text_shadow")));
    // The grid has five columns. In the first two rows three single buttons are followed by one
    // that spans two columns; in the third, the directions take two columns each and the arch
    // button takes the last.
    grid->addWidget(mBoldButton, 0, 0);
    grid->addWidget(mItalicButton, 0, 1);
    grid->addWidget(mUnderlineButton, 0, 2);
    grid->addWidget(mBorderColorButton, 0, 3, 1, 2);

    mLeftAliginButton = toggleButton(mTextStyleView, QString());
    mCenterAliginButton = toggleButton(mTextStyleView, QString());
    mRightAliginButton = toggleButton(mTextStyleView, QString());
    mHorizontalButton = toggleButton(mTextStyleView, KRLocalizedString(QStringLiteral("text_horizontal")));
    mVerticalButton = toggleButton(mTextStyleView, KRLocalizedString(QStringLiteral("text_vertical")));
    mArchButton = toggleButton(mTextStyleView, KRLocalizedString(QStringLiteral("text_arch")));
    // alignmentButton() reads the members set just above, so the loop cannot move ahead of them.
    // The tag is captured by value because each connection needs its own.
    for (int tag = 0; tag < 3; ++tag) {
        QToolButton* button = alignmentButton(tag);
        button->setIconSize(alignmentIconSize);
        grid->addWidget(button, 1, tag);
        connect(button, &QToolButton::clicked, this, [this, tag] { aliginmentButtonDidClick(tag); });
    }
    grid->addWidget(mShadowButton, 1, 3, 1, 2);
    grid->addWidget(mHorizontalButton, 2, 0, 1, 2);
    grid->addWidget(mVerticalButton, 2, 2, 1, 2);
    grid->addWidget(mArchButton, 2, 4);

    connect(mBoldButton, &QToolButton::clicked, this, &KRTextEditViewController::boldButtonDidClick);
    connect(mItalicButton, &QToolButton::clicked, this, &KRTextEditViewController::italicButtonDidClick);
    connect(mUnderlineButton, &QToolButton::clicked, this, &KRTextEditViewController::underlineButtonDidClick);
    // A click and a newly picked colour share one handler, since it writes the on state and the
    // colour together.
    connect(mBorderColorButton, &QPushButton::clicked, this, &KRTextEditViewController::borderColorButtonDidClick);
    connect(mBorderColorButton, &KRColorPaletteButton::colorDidChange, this,
            &KRTextEditViewController::borderColorButtonDidClick);
    connect(mShadowButton, &QToolButton::clicked, this, &KRTextEditViewController::shadowButtonDidClick);
    connect(mHorizontalButton, &QToolButton::clicked, this, [this] { directionButtonDidClick(KRTextDirection::horizontal); });
    connect(mVerticalButton, &QToolButton::clicked, this, [this] { directionButtonDidClick(KRTextDirection::vertical); });
    connect(mArchButton, &QToolButton::clicked, this, &KRTextEditViewController::archDidSelected);
}

void KRTextEditViewController::buildShadowView()
{
    mShadowEditView = new QWidget(mTextEditView);
    auto* grid = new QGridLayout(mShadowEditView);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    mShadowBlur = adjustSlider(mShadowEditView, QStringLiteral("text_shadow_blur"), 0, maximumShadowBlur, false);
    mShadowOffset = adjustSlider(mShadowEditView, QStringLiteral("text_shadow_offset"), 0, maximumShadowOffset, false);
    mShadowAngle = new KRAngleStepper(mShadowEditView);
    mShadowAngle->setLocalizable(QStringLiteral("text_shadow_angle"));
    mShadowAngle->setUnitLocalizable(QStringLiteral("unit_degree"));
    mShadowAngle->setMin(0);
    mShadowAngle->setMax(maximumShadowAngle);
    mShadowAngle->setIncrement(1);
    mShadowAngle->setInputDigits(3);
    mShadowAngle->awakeFromNib();
    mShadowColorButton = colorButton(mShadowEditView, false);
    grid->addWidget(mShadowBlur, 0, 0);
    grid->addWidget(mShadowOffset, 0, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    auto* angleRow = new QHBoxLayout;
    angleRow->setSpacing(2);
    angleRow->addWidget(mShadowAngle, 1);
    angleRow->addWidget(mShadowColorButton);
    grid->addLayout(angleRow, 1, 0, 1, 2);

    // The angle shares its start and end handlers with the font size; only the value handler
    // differs, because it writes another property.
    connect(mShadowAngle, &KRAngleStepper::didStartChange, this, &KRTextEditViewController::stepperDidStartChange);
    connect(mShadowAngle, &KRAngleStepper::changeValue, this, &KRTextEditViewController::angleStepperChangeValue);
    connect(mShadowAngle, &KRAngleStepper::changeEnd, this, &KRTextEditViewController::stepperChangeEnd);
    connect(mShadowColorButton, &KRColorPaletteButton::colorDidChange, this, &KRTextEditViewController::shadowColorDidChange);
}

void KRTextEditViewController::buildSpaceViews()
{
    mTextSpaceView = new QWidget(mTextEditView);
    auto* spaces = new QVBoxLayout(mTextSpaceView);
    spaces->setContentsMargins(0, 0, 0, 0);
    mCharacterSpacingSlider
        = adjustSlider(mTextSpaceView, QStringLiteral("text_character_spacing"), minimumSpacing, maximumSpacing);
    mLineSpacingSlider = adjustSlider(mTextSpaceView, QStringLiteral("text_line_spacing"), minimumSpacing, maximumSpacing);
    spaces->addWidget(mCharacterSpacingSlider);
    spaces->addWidget(mLineSpacingSlider);

    mTextSpaceResetView = new QWidget(mTextEditView);
    auto* reset = new QHBoxLayout(mTextSpaceResetView);
    reset->setContentsMargins(0, 0, 0, 0);
    mResetButton = new QPushButton(KRLocalizedString(QStringLiteral("text_spacing_reset")), mTextSpaceResetView);
    reset->addStretch(1);
    reset->addWidget(mResetButton);
    connect(mResetButton, &QPushButton::clicked, this, &KRTextEditViewController::resetDidClick);

    // The four sliders share three handlers. Each connection passes its slider along, and
    // sliderChangeValue() picks the property to write by comparing that pointer.
    for (KRAdjustSlider* slider : {mShadowBlur, mShadowOffset, mCharacterSpacingSlider, mLineSpacingSlider}) {
        connect(slider, &KRAdjustSlider::didStartChange, this, [this, slider] { sliderDidStartChange(slider); });
        connect(slider, &KRAdjustSlider::changeValue, this, [this, slider](double value) { sliderChangeValue(slider, value); });
        connect(slider, &KRAdjustSlider::changeEnd, this, [this, slider] { sliderChangeEnd(slider); });
    }
}

// Fits the panel to the kind of text. An address text offers only its font here, through its own
// pop-up, so all the other groups are hidden; any other text gets the ordinary pop-up and the
// groups.
void KRTextEditViewController::initControls()
{
    const bool address = isAddressText();
    mFontAddressPopupButton->setVisible(address);
    mFontPopupButton->setVisible(!address);
    for (QWidget* group : {mTextPropertyView, mShadowEditView, mTextStyleView, mTextSpaceView, mTextSpaceResetView})
        group->setVisible(!address);
    const auto& info = templateInfo();
    // The arch is offered only on disc labels; without a template the button is hidden too.
    mArchButton->setVisible(info && info->isDiscLabel());
}

// ------------------------------------------------------------------------------------ Filling

void KRTextEditViewController::updateEditStatus()
{
    const KRTextObject& text = *mTextObject;
    // While this is set, values written into the controls are not taken for edits. The former
    // value is put back at the end instead of false, so a refill nested in another one does not
    // lift the outer guard early.
    const bool wasUpdating = std::exchange(mIsUpdating, true);
    if (isAddressText())
        mFontAddressPopupButton->selectWithFontName(text.fontName());
    else
        mFontPopupButton->selectWithFontName(text.fontName());

    mFontSizeStepper->setValue(double(text.size()));
    mTextColorPalette->setSelectedColor(text.textColor().toQColor());
    // setChecked() emits toggled but not clicked, and the tool buttons are connected through
    // clicked, so these calls do not reach the click handlers.
    mBoldButton->setChecked(text.isBold());
    mItalicButton->setChecked(text.isItalic());
    mUnderlineButton->setChecked(text.isUnderline());
    mBorderColorButton->setChecked(text.isOutline());
    // A text without an outline colour shows black here, and borderColorButtonDidClick() stores
    // the button's colour when the outline is switched on.
    mBorderColorButton->setSelectedColor(text.outlineColor() ? text.outlineColor()->toQColor() : QColor(Qt::black));
    mShadowButton->setChecked(text.isShadow());

    // Collapsed, the shadow group keeps whatever its controls showed.
    KRSetGroupHeight(mShadowEditView, text.isShadow() && !isAddressText() ? shadowViewHeight : 0);
    if (text.isShadow()) {
        mShadowBlur->setValue(double(text.shadowBlur()));
        mShadowOffset->setValue(double(text.shadowOffset()));
        mShadowAngle->setValue(text.shadowAngle());
        mShadowColorButton->setSelectedColor(text.shadowColor().toQColor());
    }

    // The direction goes along because it decides which images and tips the alignment buttons
    // carry.
    updateTextAliginment(text.alignment(), text.direction());
    mHorizontalButton->setChecked(text.direction() == KRTextDirection::horizontal);
    mVerticalButton->setChecked(text.direction() == KRTextDirection::vertical);
    mArchButton->setChecked(text.isArch());
    mCharacterSpacingSlider->setValue(double(text.characterSpacing()));
    mLineSpacingSlider->setValue(double(text.lineSpacing()));

    // Underline is open only to horizontal text without an arch, and line spacing only to text
    // without an arch. Disabled controls still show the stored values, as they were filled above.
    mUnderlineButton->setEnabled(!text.isArch() && text.direction() == KRTextDirection::horizontal);
    mLineSpacingSlider->setEnabled(!text.isArch());
    mIsUpdating = wasUpdating;
}

// Gives the three buttons the look of the direction and checks the one in force. For tag 0 on a
// vertical text the name is "up", so the icons are icon_text_align_up_off and
// icon_text_align_up_on and the tip is tips_top_align.
void KRTextEditViewController::updateTextAliginment(KRTextAlignment alignment, KRTextDirection direction)
{
    const bool vertical = direction == KRTextDirection::vertical;
    for (int tag = 0; tag < 3; ++tag) {
        QToolButton* button = alignmentButton(tag);
        const AlignmentImages& images = alignmentImages[tag];
        const QString name = QString::fromLatin1(vertical ? images.vertical : images.horizontal);
        button->setIcon(KRSvgIcon(QStringLiteral("icon_text_align_%1_off").arg(name),
                                  QStringLiteral("icon_text_align_%1_on").arg(name), alignmentIconSize));
        const char* tip = vertical ? images.verticalTip : images.horizontalTip;
        // The centre button has no tip in either direction, so nothing is set for it.
        if (tip)
            button->setToolTip(KRLocalizedString(QString::fromLatin1(tip)));
        button->setChecked(alignment == images.alignment);
    }
}

// ------------------------------------------------------------------------------------ Changes

void KRTextEditViewController::addTextEditOption(uint8_t bit)
{
    KREditTracker& tracker = KREditTracker::tracker();
    // Bits are added to those already there and not taken away: after a shadow switch (1) and an
    // arch (4) the option holds 5.
    tracker.setTextEditOption(tracker.textEditOption() | bit);
}

// The common end of every change to the text. An arch is set up before the text view is updated,
// then the change is announced, and the controls are refilled last so that they show what the
// object really holds. It runs inside the change callback, before the recorder is told that
// something changed.
void KRTextEditViewController::updateTextObject()
{
    if (mTextObject->isArch())
        mTextObject->setArchView();
    mTextObject->updateTextView();
    KRInspectorOperations::shared().selectObjectDidChangeProperty();
    updateEditStatus();
}

// Runs a single change under an undo record. The change returns whether it altered the object: on
// false the redraw is skipped and the recorder gets the false. While the controls are being filled
// the change is not run at all.
void KRTextEditViewController::recordTextEditing(const std::function<bool()>& change)
{
    if (mIsUpdating)
        return;
    // The change is captured by reference, as are some locals of the callers, so the callback must
    // not be kept and run after this call returns.
    recordEditing(undoRedoType(), [this, &change] {
        if (!change())
            return false;
        updateTextObject();
        return true;
    });
}

void KRTextEditViewController::fontDidChange(QObject* sender)
{
    // A sender of another class is ignored, so the address pop-up has to derive from
    // KRFontPopupButton for its choices to count.
    auto* popup = qobject_cast<KRFontPopupButton*>(sender);
    if (!popup)
        return;
    const QString family = popup->currentData().toString();
    recordTextEditing([this, &family] {
        // An item that carries no family and the font already in use both count as no change.
        if (family.isEmpty() || family == mTextObject->fontName())
            return false;
        mTextObject->setFontName(family);
        return true;
    });
}

void KRTextEditViewController::textColorDidChange()
{
    recordTextEditing([this] {
        mTextObject->setTextColor(KRModelColor(mTextColorPalette->selectedColor()));
        return true;
    });
}

void KRTextEditViewController::boldButtonDidClick()
{
    recordTextEditing([this] {
        mTextObject->setIsBold(mBoldButton->isChecked());
        return true;
    });
}

void KRTextEditViewController::italicButtonDidClick()
{
    recordTextEditing([this] {
        mTextObject->setIsItalic(mItalicButton->isChecked());
        return true;
    });
}

void KRTextEditViewController::underlineButtonDidClick()
{
    recordTextEditing([this] {
        mTextObject->setIsUnderline(mUnderlineButton->isChecked());
        return true;
    });
}

void KRTextEditViewController::borderColorButtonDidClick()
{
    recordTextEditing([this] {
        const bool on = mBorderColorButton->isChecked();
        mTextObject->setIsOutline(on);
        // The colour is written only with the outline on; switching it off leaves the colour out
        // of the change.
        if (on)
            mTextObject->setOutlineColor(KRModelColor(mBorderColorButton->selectedColor()));
        return true;
    });
}

void KRTextEditViewController::shadowButtonDidClick()
{
    recordTextEditing([this] {
        mTextObject->setIsShadow(mShadowButton->isChecked());
        addTextEditOption(shadowSwitchedOption);
        return true;
    });
}

void KRTextEditViewController::shadowColorDidChange()
{
    recordTextEditing([this] {
        mTextObject->setShadowColor(KRModelColor(mShadowColorButton->selectedColor()));
        return true;
    });
}

void KRTextEditViewController::aliginmentButtonDidClick(int tag)
{
    recordTextEditing([this, tag] {
        if (tag >= 0 && tag < int(std::size(alignmentImages)))
            mTextObject->setAlignment(alignmentImages[tag].alignment);
        // True even for the alignment already in force: a click on the checked button has just
        // unchecked it, and no button group prevents that, so the refill in updateTextObject() is
        // what checks it again.
        return true;
    });
}

void KRTextEditViewController::directionButtonDidClick(KRTextDirection direction)
{
    recordTextEditing([this, direction] {
        mTextObject->setDirection(direction);
        if (direction == KRTextDirection::vertical)
            addTextEditOption(verticalChosenOption);
        // As with the alignment, the refill that follows true leaves exactly the button of the
        // stored direction checked.
        return true;
    });
}

void KRTextEditViewController::archDidSelected()
{
    recordTextEditing([this] {
        if (mArchButton->isChecked()) {
            mTextObject->setIsArch(true);
            addTextEditOption(archOnOption);
        } else {
            mTextObject->setIsArch(false);
            // Released here because updateTextObject() deals with the arch view only while the
            // text is an arch. Switching on needs no counterpart, as that method then calls
            // setArchView() itself.
            mTextObject->releaseArchView();
        }
        return true;
    });
}

void KRTextEditViewController::resetDidClick()
{
    recordTextEditing([this] {
        // Both spacings are reset in one recorded change, so they belong to the same undo step.
        mTextObject->setCharacterSpacing(0);
        mTextObject->setLineSpacing(0);
        return true;
    });
}

// ------------------------------------------------------------------------------------ Continuous changes

void KRTextEditViewController::sliderDidStartChange(KRAdjustSlider*)
{
    // Opens the edit at the press, so that the values of one drag belong together until
    // sliderChangeEnd().
    mContinuousEdit.start(undoRedoType());
}

void KRTextEditViewController::sliderChangeValue(KRAdjustSlider* slider, double value)
{
    if (mIsUpdating)
        return;
    // The fraction is cut towards zero, so 12.9 gives 12 and -3.7 gives -3.
    const auto setting = qint64(std::trunc(value));
    mContinuousEdit.change(undoRedoType(), [this, slider, setting] {
        if (slider == mCharacterSpacingSlider)
            mTextObject->setCharacterSpacing(setting);
        else if (slider == mLineSpacingSlider)
            mTextObject->setLineSpacing(setting);
        else if (slider == mShadowBlur)
            mTextObject->setShadowBlur(setting);
        else if (slider == mShadowOffset)
            mTextObject->setShadowOffset(setting);
        else
            return false;
        // This refills the sliders in the middle of the drag, the moved one included, with the
        // stored whole number. mIsUpdating is set meanwhile and stops that from arriving here as a
        // further change.
        updateTextObject();
        return true;
    });
}

void KRTextEditViewController::sliderChangeEnd(KRAdjustSlider*)
{
    // A slider reports a change at every release, while the steppers report one only if a value
    // changed since the press.
    mContinuousEdit.end(true);
}

void KRTextEditViewController::stepperDidStartChange()
{
    mContinuousEdit.start(undoRedoType());
}

void KRTextEditViewController::stepperChangeValue(double value)
{
    if (mIsUpdating)
        return;
    const auto size = qint64(std::trunc(value));
    mContinuousEdit.change(undoRedoType(), [this, size] {
        // Sizes are whole, so 20.6 on a text of size 20 becomes 20 and counts as no change; the
        // redraw is skipped.
        if (size == mTextObject->size())
            return false;
        mTextObject->setSize(size);
        updateTextObject();
        return true;
    });
}

void KRTextEditViewController::angleStepperChangeValue(double value)
{
    if (mIsUpdating)
        return;
    mContinuousEdit.change(undoRedoType(), [this, value] {
        // Unlike sizes and slider values, the angle is stored with its fraction, and an equal
        // angle is not filtered out.
        mTextObject->setShadowAngle(value);
        updateTextObject();
        return true;
    });
}

void KRTextEditViewController::stepperChangeEnd()
{
    // A press can end without a change, for instance when the size is already at its maximum of
    // 192 and stepperChangeValue() finds it equal, so the end passes on whether anything changed.
    mContinuousEdit.end(mContinuousEdit.changedSincePress());
}
