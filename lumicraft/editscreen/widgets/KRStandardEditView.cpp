/*
 * Builds the standard edit panel, with its quick-edit and alignment buttons, the
 * apply-to-all-photos button and five number fields, and ties it to the shared
 * KRInspectorOperations. A click or a typed value is passed to the operations, followed by
 * selectObjectDidChangeProperty. In the other direction objectDidUpdate reads the selection and
 * refreshes the button states and fields. mIsUpdating separates the two directions, so values
 * written by the panel are not taken for user input. The constructor registers the panel as the
 * operations' reply delegate, and the destructor withdraws it.
 */
#include "KRStandardEditView.h"

#include "analytics/KREditTracker.h"
#include "KRInstalledService.h"
#include "KRLocalization.h"
#include "KRMultiLineTextButton.h"
#include "KRNumberStepper.h"
#include "KRObject.h"
#include "KRShapeObject.h"
#include "KRUnits.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <utility>

namespace {
// Detail types of the fields, by identifier.
struct DetailField
{
    const char* identifier;
    KRDetailType detailType;
};
// The identifiers must equal the object names given to addNumberField in the constructor.
// stepperChangeValue finds the detail type by that name, and a field without a match here would
// have its changes ignored.
constexpr DetailField detailFields[] = {{"width", KRDetailType::width},
                                        {"height", KRDetailType::height},
                                        {"origin_x", KRDetailType::x},
                                        {"origin_y", KRDetailType::y},
                                        {"angle", KRDetailType::angle}};
// The buttons of the two groups in the order they are laid out: the kind each runs and its
// localisation key.
constexpr std::pair<KREasyEditType, const char*> easyEditButtons[] = {
    {KREasyEditType::expand, "standard_edit_expand"},
    {KREasyEditType::shrink, "standard_edit_shrink"},
    {KREasyEditType::orderUp, "standard_edit_move_up"},
    {KREasyEditType::orderDown, "standard_edit_move_down"},
    {KREasyEditType::rotateRight, "standard_edit_rotate_right"},
    {KREasyEditType::moveCenter, "standard_edit_move_center"},
    {KREasyEditType::remove, "standard_edit_delete"},
};
// The order fills rows of three: top, bottom and centerX come first, then left, right and centerY.
constexpr std::pair<KRAlignType, const char*> alignButtons[] = {
    {KRAlignType::top, "standard_edit_align_top"},
    {KRAlignType::bottom, "standard_edit_align_bottom"},
    {KRAlignType::centerX, "standard_edit_align_center_horizontal"},
    {KRAlignType::left, "standard_edit_align_left"},
    {KRAlignType::right, "standard_edit_align_right"},
    {KRAlignType::centerY, "standard_edit_align_center_vertical"},
};
// Editing bits of the tracker.
constexpr uint8_t detailFieldsOption = 0x20;
// The same value as detailFieldsOption but in a different mask: this one goes into
// photoEditOption, the other into standardEditOption.
constexpr uint8_t applyAllPhotosOption = 0x20;
// Field settings: positions within ±1000 mm, angles within ±360 degrees.
constexpr double positionLimitMillimetres = 1000.0;
constexpr double angleLimitDegrees = 360.0;
// The step for the four length fields; the constructor replaces it with whole degrees for the
// angle.
constexpr double lengthIncrementMillimetres = 0.1;

// A length in print units as the fields show it, to 0.1 mm.
double limitMillimetres(double printUnits)
{
    // Converts through inches, then scales by ten, rounds and scales back. An eighth of an inch is
    // 3.175 mm, becomes 31.75, rounds to 32 and gives 3.2.
    return std::round(printUnits / KRUnits::printUnitsPerInch * KRUnits::millimetresPerInch * 10.0) / 10.0;
}

bool isLine(const KRObject& object)
{
    // The cast gives null for an object that is not a shape, which then counts as not a line.
    const auto* shape = dynamic_cast<const KRShapeObject*>(&object);
    return shape && shape->type() == KRShapeType::line;
}
}  // namespace

KRStandardEditView::KRStandardEditView(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    auto* quickEdit = new QGridLayout;
    mEasyEditButtons = addButtons<KREasyEditType>(quickEdit, easyEditButtons, &KRStandardEditView::easyEditButtonDidClick);
    layout->addLayout(quickEdit);

    mAlignView = new QWidget(this);
    auto* align = new QGridLayout(mAlignView);
    align->setContentsMargins(0, 0, 0, 0);
    mAlignButtons = addButtons<KRAlignType>(align, alignButtons, &KRStandardEditView::alignButtonDidClick);
    layout->addWidget(mAlignView);

    mPhotoEasyEditView = new QWidget(this);
    auto* photoEasyEdit = new QVBoxLayout(mPhotoEasyEditView);
    auto* applyAll = new QPushButton(KRLocalizedString(QStringLiteral("standard_edit_apply_all_photos")), mPhotoEasyEditView);
    photoEasyEdit->addWidget(applyAll);
    connect(applyAll, &QPushButton::clicked, this, &KRStandardEditView::applyAllPhotosButtonDidClick);
    layout->addWidget(mPhotoEasyEditView);

    auto* fields = new QGridLayout;
    const QString millimetres = QStringLiteral("unit_mm");
    mWidthNumber = addNumberField(fields, 0, QStringLiteral("width"), QStringLiteral("standard_edit_width"), millimetres);
    mHeightNumber = addNumberField(fields, 1, QStringLiteral("height"), QStringLiteral("standard_edit_height"), millimetres);
    mXNumber = addNumberField(fields, 2, QStringLiteral("origin_x"), QStringLiteral("standard_edit_origin_x"), millimetres);
    mYNumber = addNumberField(fields, 3, QStringLiteral("origin_y"), QStringLiteral("standard_edit_origin_y"), millimetres);
    mAngleNumber = addNumberField(fields, 4, QStringLiteral("angle"), QStringLiteral("standard_edit_angle"),
                                  QStringLiteral("unit_degree"));
    layout->addLayout(fields);
    layout->addStretch(1);

    // Positions and the angle keep the panel's own limits; width and height follow the object.
    for (KRNumberStepper* position : {mXNumber, mYNumber}) {
        position->setMin(-positionLimitMillimetres);
        position->setMax(positionLimitMillimetres);
    }
    mAngleNumber->setMin(-angleLimitDegrees);
    mAngleNumber->setMax(angleLimitDegrees);
    // addNumberField sets up every field as a decimal length, so the angle has to be changed to
    // whole steps afterwards.
    mAngleNumber->setIncrement(1);
    mAngleNumber->setAllowDecimal(false);

    KRInspectorOperations& operations = KRInspectorOperations::shared();
    operations.setReplyDelegate(this);

    // The two optional groups are shown or collapsed to zero height here, once; objectDidUpdate
    // does not look at them again.
    const bool canAlign = operations.canAligin();
    mAlignView->setVisible(canAlign);
    mAlignView->setFixedHeight(canAlign ? alignViewHeight : 0);
    const bool canApplyAll = operations.canApplyAllPhotos();
    mPhotoEasyEditView->setVisible(canApplyAll);
    mPhotoEasyEditView->setFixedHeight(canApplyAll ? photoEasyEditHeight : 0);

    // The size limits come from the first selected object and are rounded to 0.1 mm, the step of
    // the fields. Without a selection, or when details cannot be edited, the steppers keep the
    // limits they were created with.
    if (operations.canEditDetail()) {
        const KRObjectList selected = operations.selectedObjects();
        if (!selected.isEmpty() && selected.first()) {
            const QSizeF maxSize = selected.first()->maxPrintSize();
            const QSizeF minSize = selected.first()->minPrintSize();
            mWidthNumber->setMax(limitMillimetres(maxSize.width()));
            mWidthNumber->setMin(limitMillimetres(minSize.width()));
            mHeightNumber->setMax(limitMillimetres(maxSize.height()));
            mHeightNumber->setMin(limitMillimetres(minSize.height()));
        }
    }
    for (KRNumberStepper* field : {mWidthNumber, mHeightNumber, mXNumber, mYNumber, mAngleNumber})
        field->awakeFromNib();
    // Comes last because the refresh looks up the quick-edit buttons and writes to all five
    // fields, which must exist by now.
    objectDidUpdate();
}

KRStandardEditView::~KRStandardEditView()
{
    // Only the installed operations can hold this panel; asking for an absent one would log it as missing.
    const auto operations = KRInstalledService<KRInspectorOperations>::installed();
    // The delegate is cleared only while it is still this panel. If a newer panel registered
    // itself before this one was destroyed, its registration must survive.
    if (operations && operations->replyDelegate() == this)
        operations->setReplyDelegate(nullptr);
}

KRMultiLineTextButton* KRStandardEditView::addButton(QGridLayout* grid, int index, const QString& key)
{
    constexpr int columns = 3;
    auto* button = new KRMultiLineTextButton(this);
    button->setProperty("localizable", key);
    button->setProperty("toolTipLocalizable", key);
    button->setMinimumSize(56, 40);
    button->awakeFromNib();
    // Cells fill from left to right. Of the seven quick-edit buttons, index 4 lands in row 1,
    // column 1, and the last, index 6, in row 2, column 0.
    grid->addWidget(button, index / columns, index % columns);
    return button;
}

template<typename Kind>
std::map<Kind, KRMultiLineTextButton*> KRStandardEditView::addButtons(QGridLayout* grid,
                                                                      std::span<const std::pair<Kind, const char*>> items,
                                                                      void (KRStandardEditView::*didClick)(Kind))
{
    std::map<Kind, KRMultiLineTextButton*> buttons;
    for (const auto& [type, key] : items) {
        // The map's size before the insertion serves as the cell index, so the kinds in a table
        // must be unique. A repeated kind would not enlarge the map, and the next button would
        // land in the same cell.
        KRMultiLineTextButton* button = addButton(grid, int(buttons.size()), QLatin1String(key));
        // The kind is copied into the lambda, since the loop variable is gone by the time of a
        // click.
        connect(button, &KRMultiLineTextButton::didClick, this, [this, didClick, kind = type] { (this->*didClick)(kind); });
        buttons.emplace(type, button);
    }
    return buttons;
}

KRNumberStepper* KRStandardEditView::addNumberField(QGridLayout* grid, int row, const QString& identifier, const QString& key,
                                                    const QString& unitKey)
{
    grid->addWidget(new QLabel(KRLocalizedString(key), this), row, 0);
    auto* field = new KRNumberStepper(this);
    // The object name is the key by which stepperChangeValue later recognises the field.
    field->setObjectName(identifier);
    field->setUnitLocalizable(unitKey);
    field->setAllowDecimal(true);
    field->setIncrement(lengthIncrementMillimetres);
    field->setInputDigits(7);
    grid->addWidget(field, row, 1);
    // The lambda adds the field itself to the signal's value, so one handler can serve all five.
    connect(field, &KRNumberStepper::changeValue, this, [this, field](double value) { stepperChangeValue(field, value); });
    return field;
}

KRMultiLineTextButton* KRStandardEditView::easyEditButton(KREasyEditType type) const
{
    // at() throws for a kind that has no button, so each kind asked for must be in the
    // easyEditButtons table.
    return mEasyEditButtons.at(type);
}

KRMultiLineTextButton* KRStandardEditView::alignButton(KRAlignType type) const
{
    // Throws in the same way for a kind missing from alignButtons.
    return mAlignButtons.at(type);
}

void KRStandardEditView::objectDidUpdate()
{
    updateStandardEditControls();
    updateDetailControls();
}

void KRStandardEditView::updateStandardEditControls()
{
    KRInspectorOperations& operations = KRInspectorOperations::shared();
    // A new quick-edit kind needs an entry here as well as in the button table; without one its
    // button would never be enabled or disabled by a refresh.
    const std::pair<KREasyEditType, bool> states[] = {
        {KREasyEditType::expand, operations.expandButtonEnable()},
        {KREasyEditType::shrink, operations.shrinkButtonEnable()},
        {KREasyEditType::orderUp, operations.moveUpButtonEnable()},
        {KREasyEditType::orderDown, operations.moveDownButtonEnable()},
        {KREasyEditType::rotateRight, operations.rotateButtonEnable()},
        {KREasyEditType::moveCenter, operations.moveCenterEnable()},
        {KREasyEditType::remove, operations.deleteButtonEnable()},
    };
    for (const auto& [type, enabled] : states)
        easyEditButton(type)->setEnabled(enabled);
}

void KRStandardEditView::updateDetailControls()
{
    // Raised while the fields are filled, so that a changeValue caused by setValue or emptyValue
    // is dropped in stepperChangeValue. Otherwise merely showing an object could write converted
    // values back to it.
    mIsUpdating = true;
    KRInspectorOperations& operations = KRInspectorOperations::shared();
    const KRObjectList selected = operations.selectedObjects();
    // With several objects selected the fields show the first one. An empty selection or a null
    // first object takes the branch that empties and disables the fields.
    const std::shared_ptr<KRObject> object = selected.isEmpty() ? nullptr : selected.first();
    const bool canEditDetail = object && operations.canEditDetail();
    if (canEditDetail) {
        const QRectF detail = object->detailRect();
        mWidthNumber->setValue(KRUnits::millimetresFromPrintUnits(detail.width()));
        mXNumber->setValue(KRUnits::millimetresFromPrintUnits(detail.x()));
        mYNumber->setValue(KRUnits::millimetresFromPrintUnits(detail.y()));
        // A line is described by its width, position and angle, so its height field is emptied and
        // disabled.
        const bool hasHeight = !isLine(*object);
        if (hasHeight)
            mHeightNumber->setValue(KRUnits::millimetresFromPrintUnits(detail.height()));
        else
            mHeightNumber->emptyValue();
        for (KRNumberStepper* field : {mWidthNumber, mXNumber, mYNumber})
            field->setEnabled(true);
        mHeightNumber->setEnabled(hasHeight);
    } else {
        for (KRNumberStepper* field : {mWidthNumber, mHeightNumber, mXNumber, mYNumber}) {
            field->emptyValue();
            field->setEnabled(false);
        }
    }
    // Rotation is a separate permission: an object whose size can be edited but which cannot
    // rotate shows an empty, disabled angle. canEditDetail also guarantees that object is not null
    // here.
    if (canEditDetail && operations.canRotate()) {
        mAngleNumber->setValue(object->frameRotation());
        mAngleNumber->setEnabled(true);
    } else {
        mAngleNumber->emptyValue();
        mAngleNumber->setEnabled(false);
    }
    mIsUpdating = false;
}

void KRStandardEditView::stepperChangeValue(KRNumberStepper* stepper, double value)
{
    KRInspectorOperations& operations = KRInspectorOperations::shared();
    // Ignores the panel's own writes during a refresh, and input that arrives when nothing is
    // selected.
    if (mIsUpdating || !stepper || operations.selectedObjects().isEmpty())
        return;
    std::optional<KRDetailType> detailType;
    for (const DetailField& field : detailFields) {
        if (stepper->objectName() == QLatin1String(field.identifier))
            detailType = field.detailType;
    }
    if (!detailType)
        return;
    // Angles go out in degrees as typed, while lengths are converted from millimetres. An angle of
    // 90 is sent as 90, but a width of 25.4 becomes one inch in print units.
    const double sent = detailType == KRDetailType::angle ? value : KRUnits::printUnitsFromMillimetres(value);
    operations.changeDetailWithType(*detailType, sent);
    // Sent after the change, so whoever reacts to it finds the new value in place.
    operations.selectObjectDidChangeProperty();
    KREditTracker& tracker = KREditTracker::tracker();
    // The bit is added with OR, which keeps the others: 0x01 becomes 0x21, and a second edit
    // leaves it at 0x21.
    tracker.setStandardEditOption(tracker.standardEditOption() | detailFieldsOption);
}

void KRStandardEditView::easyEditButtonDidClick(KREasyEditType type)
{
    KRInspectorOperations& operations = KRInspectorOperations::shared();
    // No mIsUpdating check is needed for the buttons, because a refresh enables or disables them
    // but does not click them.
    operations.executeEasyOperationWithType(type);
    operations.selectObjectDidChangeProperty();
}

void KRStandardEditView::alignButtonDidClick(KRAlignType type)
{
    KRInspectorOperations& operations = KRInspectorOperations::shared();
    // Follows the same order as the quick edits: the operation first, then the notice that the
    // selection's properties changed.
    operations.executeAlignOperationWithType(type);
    operations.selectObjectDidChangeProperty();
}

void KRStandardEditView::applyAllPhotosButtonDidClick()
{
    KRInspectorOperations& operations = KRInspectorOperations::shared();
    operations.executeApplyAllPhotos();
    operations.selectObjectDidChangeProperty();
    KREditTracker& tracker = KREditTracker::tracker();
    // Records that the button was used, without looking at whether a photo was changed.
    tracker.setPhotoEditOption(tracker.photoEditOption() | applyAllPhotosOption);
}
