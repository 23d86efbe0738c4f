/*
 * Shows a shape's outline and fill in the inspector and writes the user's changes back to it.
 * loadView() chooses the shape, builds the widgets, fills the pop-ups and then sets the present
 * values. Pop-ups and colour buttons edit through recordShapeEditing(), while the width stepper
 * and the transparency slider edit through mContinuousEdit from press to release. Both ways end in
 * objectDidEdit(), which redraws the shape, notifies the inspector and refreshes which controls
 * show. mIsUpdating marks the times when code sets the widgets, so that their signals are not
 * recorded as edits.
 */
#include "KRShapeEditViewController.h"

#include "KRAdjustSlider.h"
#include "KRCollectionViewItemSet.h"
#include "KRColorPaletteButton.h"
#include "KRInspectorControls.h"
#include "KRInspectorOperations.h"
#include "KRLocalization.h"
#include "KRNumberStepper.h"
#include "KRShapeObject.h"
#include "KRStandardEditView.h"
#include "KRUndoRedoData.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {
// The outline kinds after "none", with their images.
// The outline choices after "none", each shown by its image.
struct LineChoice
{
    // Stored as item data in the pop-up, since these items carry an image and no text to tell them
    // apart.
    KRShapeLineType type;
    const char* image;
};
const LineChoice lineChoices[] = {{KRShapeLineType::single, "icon_shape_singleline"},
                                  {KRShapeLineType::squareDots, "icon_shape_rectdotline"},
                                  {KRShapeLineType::roundDots, "icon_shape_rounddotline"}};
const QSize lineTypeIconSize(72, 12);
// The width stepper's range and step, in points.
constexpr double minimumLineWidth = 0.5;
constexpr double maximumLineWidth = 30;
// From 0.5 to 30 in steps of 0.5 the stepper has 60 widths. Zero is not among them: a shape
// without an outline is expressed by the line type "none".
constexpr double lineWidthIncrement = 0.5;
constexpr int groupMargin = 6;

// Puts a title and a control side by side. The control is reparented to the new row, which then
// owns it, so the caller may create it without a parent.
QWidget* row(QWidget* parent, const QString& titleKey, QWidget* control)
{
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(KRLocalizedString(titleKey), line));
    control->setParent(line);
    layout->addWidget(control, 1);
    return line;
}

void selectItemWithData(QComboBox* popup, quint64 value)
{
    // The items hold their kinds as quint64, so the value is searched as the same type. A kind
    // without an item gives -1 and leaves the choice as it was.
    const int index = popup->findData(value);
    if (index >= 0)
        popup->setCurrentIndex(index);
}
}  // namespace

KRShapeEditViewController::KRShapeEditViewController(QWidget* parent)
    : KRObjectEditViewBaseController(parent)
{
}

KRShapeEditViewController::~KRShapeEditViewController() = default;

void KRShapeEditViewController::loadView()
{
    const KRObjectList selection = KRInspectorOperations::shared().selectedObjects();
    // The class is checked first because static_pointer_cast does no check of its own. With an
    // empty selection or another class, a fresh shape stands in, so mShape is not null after this.
    if (!selection.isEmpty() && selection.first()->objectClass() == KRObjectClass::Shape)
        mShape = std::static_pointer_cast<KRShapeObject>(selection.first());
    else
        mShape = std::make_shared<KRShapeObject>();
    mIsUpdating = false;
    // The order matters: initControls() fills the pop-ups that updateControls() then searches.
    // initControls() also appends its items, so running it twice would list them twice.
    buildControls();
    initControls();
    updateControls();
}

// Both tabs are offered for any shape, and the result does not depend on mShape. didChangeTab()
// reads the numbers in objectInfo back.
QList<std::shared_ptr<KRBaseCollectionViewItemSet>> KRShapeEditViewController::categoryList() const
{
    auto standard = std::make_shared<KRBaseCollectionViewItemSet>();
    standard->title = KRLocalizedString(QStringLiteral("standard_edit"));
    standard->objectInfo = standardEditTab;
    auto format = std::make_shared<KRBaseCollectionViewItemSet>();
    format->title = KRLocalizedString(QStringLiteral("edit_shape_format"));
    format->objectInfo = shapeFormatTab;
    return {standard, format};
}

void KRShapeEditViewController::didChangeTab(const std::shared_ptr<KRBaseCollectionViewItemSet>& tab)
{
    // No tab gives 0, which matches neither panel, so the visible one stays.
    const int selected = tab ? tab->objectInfo.toInt() : 0;
    if (selected != standardEditTab && selected != shapeFormatTab)
        return;
    mStandardEditView->setVisible(selected == standardEditTab);
    mShapeEditView->setVisible(selected == shapeFormatTab);
}

// Refills from the shape chosen in loadView(), without looking at the selection again.
void KRShapeEditViewController::updateViewStatus()
{
    updateControls();
}

// ------------------------------------------------------------------------------------ Building

void KRShapeEditViewController::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mStandardEditView = new KRStandardEditView(this);
    layout->addWidget(mStandardEditView);

    mShapeEditView = new QWidget(this);
    auto* format = new QVBoxLayout(mShapeEditView);
    format->setContentsMargins(groupMargin, groupMargin, groupMargin, groupMargin);
    // Created without a parent because row() gives it one.
    mLineTypePopup = new QComboBox;
    mLineTypePopup->setIconSize(lineTypeIconSize);
    format->addWidget(row(mShapeEditView, QStringLiteral("shape_outline"), mLineTypePopup));

    // Width and colour of the outline share this group so that updateViewConfiguration() can fold
    // both at once when there is no outline.
    mLinePropertyView = new QWidget(mShapeEditView);
    auto* lineProperty = new QHBoxLayout(mLinePropertyView);
    lineProperty->setContentsMargins(0, 0, 0, 0);
    mLineWidthStepper = new KRNumberStepper(mLinePropertyView);
    mLineWidthStepper->setMin(minimumLineWidth);
    mLineWidthStepper->setMax(maximumLineWidth);
    mLineWidthStepper->setIncrement(lineWidthIncrement);
    mLineWidthStepper->setDefaultValue(minimumLineWidth);
    mLineWidthStepper->setAllowDecimal(true);
    mLineWidthStepper->setUnsainedOnly(true);
    mLineWidthStepper->setInputDigits(4);
    mLineWidthStepper->awakeFromNib();
    mLineColorButton = new KRColorPaletteButton(mLinePropertyView);
    mLineColorButton->setFixedSize(36, 22);
    lineProperty->addWidget(new QLabel(KRLocalizedString(QStringLiteral("shape_line_width")), mLinePropertyView));
    lineProperty->addWidget(mLineWidthStepper, 1);
    lineProperty->addWidget(mLineColorButton);
    format->addWidget(mLinePropertyView);

    mFillView = new QWidget(mShapeEditView);
    auto* fill = new QVBoxLayout(mFillView);
    fill->setContentsMargins(0, 0, 0, 0);
    auto* fillRow = new QHBoxLayout;
    mFillTypePopup = new QComboBox(mFillView);
    mFillColorButton = new KRColorPaletteButton(mFillView);
    mFillColorButton->setFixedSize(36, 22);
    fillRow->addWidget(new QLabel(KRLocalizedString(QStringLiteral("shape_fill")), mFillView));
    fillRow->addWidget(mFillTypePopup, 1);
    fillRow->addWidget(mFillColorButton);
    fill->addLayout(fillRow);
    mTransparencySlider = new KRAdjustSlider(mFillView);
    mTransparencySlider->setTitleLocalizable(QStringLiteral("shape_transparency"));
    mTransparencySlider->setMin(0);
    mTransparencySlider->setMax(100);
    mTransparencySlider->setIncrement(1);
    mTransparencySlider->awakeFromNib();
    fill->addWidget(mTransparencySlider);
    format->addWidget(mFillView);
    format->addStretch(1);
    layout->addWidget(mShapeEditView);
    // The standard panel shows first; didChangeTab() brings this one up.
    mShapeEditView->hide();

    // activated is emitted for the user's choices, not for addItem() or setCurrentIndex(), so
    // filling the pop-ups does not edit the shape.
    connect(mLineTypePopup, &QComboBox::activated, this, &KRShapeEditViewController::lineTypeDidChange);
    connect(mFillTypePopup, &QComboBox::activated, this, &KRShapeEditViewController::fillTypeDidChange);
    connect(mLineColorButton, &KRColorPaletteButton::colorDidChange, this, &KRShapeEditViewController::lineColorDidChange);
    connect(mFillColorButton, &KRColorPaletteButton::colorDidChange, this, &KRShapeEditViewController::fillColorDidChange);
    connect(mLineWidthStepper, &KRNumberStepper::didStartChange, this, &KRShapeEditViewController::stepperDidStartChange);
    connect(mLineWidthStepper, &KRNumberStepper::changeValue, this, &KRShapeEditViewController::stepperChangeValue);
    connect(mLineWidthStepper, &KRNumberStepper::changeEnd, this, &KRShapeEditViewController::stepperChangeEnd);
    connect(mTransparencySlider, &KRAdjustSlider::didStartChange, this, &KRShapeEditViewController::sliderDidStartChange);
    connect(mTransparencySlider, &KRAdjustSlider::changeValue, this, &KRShapeEditViewController::sliderChangeValue);
    connect(mTransparencySlider, &KRAdjustSlider::changeEnd, this, &KRShapeEditViewController::sliderChangeEnd);
}

void KRShapeEditViewController::initControls()
{
    // A line encloses no area, so its whole fill group is hidden, whatever its fill type says.
    mFillView->setVisible(mShape->type() != KRShapeType::line);
    mLineTypePopup->addItem(KRLocalizedString(QStringLiteral("none")), quint64(KRShapeLineType::none));
    for (const LineChoice& choice : lineChoices) {
        const QString image = QString::fromLatin1(choice.image);
        // The text is left empty and the image is the label; the kind in the item data is what
        // lineTypeDidChange() reads.
        mLineTypePopup->addItem(KRSvgIcon(image, QString(), lineTypeIconSize), QString(), quint64(choice.type));
    }
    mFillTypePopup->addItem(KRLocalizedString(QStringLiteral("none")), quint64(KRShapeFillType::none));
    mFillTypePopup->addItem(KRLocalizedString(QStringLiteral("use")), quint64(KRShapeFillType::color));
}

// ------------------------------------------------------------------------------------ Filling

void KRShapeEditViewController::updateControls()
{
    // The old value is put back at the end instead of plain false, so a call made while the flag
    // is already set does not clear it too early.
    const bool wasUpdating = std::exchange(mIsUpdating, true);
    const KRShapeObject& shape = *mShape;
    selectItemWithData(mLineTypePopup, quint64(shape.lineType()));
    mLineWidthStepper->setValue(shape.lineWidth());
    mLineColorButton->setSelectedColor(shape.lineColor().toQColor());
    mFillColorButton->setSelectedColor(shape.fillColor().toQColor());
    mTransparencySlider->setValue(double(shape.fillTransparency()));
    selectItemWithData(mFillTypePopup, quint64(shape.fillType()));
    // Comes after the values are set but reads the shape, not the widgets, to decide what is
    // shown.
    updateViewConfiguration();
    mIsUpdating = wasUpdating;
}

// Outline and fill are judged apart. With line type "none" the width and outline colour fold to
// height 0; with fill type "none" the fill colour button and the transparency slider go, while the
// fill pop-up stays so that a fill can be chosen again.
void KRShapeEditViewController::updateViewConfiguration()
{
    const bool outlined = mShape->lineType() != KRShapeLineType::none;
    const bool filled = mShape->fillType() != KRShapeFillType::none;
    KRSetGroupHeight(mLinePropertyView, outlined ? linePropertyViewHeight : 0);
    mFillColorButton->setVisible(filled);
    KRSetGroupHeight(mTransparencySlider, filled ? transparencySliderHeight : 0);
}

// ------------------------------------------------------------------------------------ Changes

void KRShapeEditViewController::objectDidEdit()
{
    // The shape's view is updated before the inspector is told. The layout follows last, since a
    // new line or fill type may fold or open a group.
    mShape->updateView();
    KRInspectorOperations::shared().selectObjectDidChangeProperty();
    updateViewConfiguration();
}

void KRShapeEditViewController::recordShapeEditing(const std::function<void()>& change)
{
    // Leaves before an undo record is begun when the signal came from updateControls(), which sets
    // both colour buttons.
    if (mIsUpdating)
        return;
    // The change and its follow-up run inside the record, so callers just pass the one setter they
    // need. The lambda holds change by reference and must run before this method returns.
    recordEditing(KRUndoRecordType::shapeProperty, [this, &change] {
        change();
        objectDidEdit();
        return true;
    });
}

void KRShapeEditViewController::lineTypeDidChange(int index)
{
    // An index without an item gives an invalid value; returning here avoids an undo record for no
    // change.
    const QVariant lineType = mLineTypePopup->itemData(index);
    if (!lineType.isValid())
        return;
    recordShapeEditing([this, &lineType] { mShape->setLineType(KRShapeLineType(lineType.toLongLong())); });
}

void KRShapeEditViewController::fillTypeDidChange(int index)
{
    const QVariant fillType = mFillTypePopup->itemData(index);
    if (!fillType.isValid())
        return;
    recordShapeEditing([this, &fillType] { mShape->setFillType(KRShapeFillType(fillType.toLongLong())); });
}

void KRShapeEditViewController::lineColorDidChange()
{
    // The signal's slot takes no colour, so it is read from the button when the edit runs and
    // converted to the model's type.
    recordShapeEditing([this] { mShape->setLineColor(KRModelColor(mLineColorButton->selectedColor())); });
}

void KRShapeEditViewController::fillColorDidChange()
{
    recordShapeEditing([this] { mShape->setFillColor(KRModelColor(mFillColorButton->selectedColor())); });
}

// ------------------------------------------------------------------------------------ Continuous changes

void KRShapeEditViewController::stepperDidStartChange()
{
    // Begins the edit that later changes join until stepperChangeEnd(); start() and change() must
    // name the same record type.
    mContinuousEdit.start(KRUndoRecordType::shapeProperty);
}

void KRShapeEditViewController::stepperChangeValue(double value)
{
    if (mIsUpdating)
        return;
    mContinuousEdit.change(KRUndoRecordType::shapeProperty, [this, value] {
        // Kept so that the width can be taken back. If a shape of width 5 is set to 20 and no
        // longer fits its parent, both the stepper and the shape return to 5.
        const double oldWidth = mShape->lineWidth();
        mShape->setLineWidth(value);
        // The frame is updated for the new width before inParent() is asked, and once more below
        // when the old width returns.
        mShape->updateViewFrame();
        if (!mShape->inParent()) {
            // Out of its area: the old width comes back, in the stepper too.
            {
                const bool wasUpdating = std::exchange(mIsUpdating, true);
                // The flag is set around this call so that a changeValue signal from it ends at
                // the top of this method instead of starting another change within this one.
                mLineWidthStepper->setValue(oldWidth);
                mIsUpdating = wasUpdating;
            }
            mShape->setLineWidth(oldWidth);
            mShape->updateViewFrame();
        }
        objectDidEdit();
        return true;
    });
}

void KRShapeEditViewController::stepperChangeEnd()
{
    // Passes on whether anything changed since the press, whereas the slider below passes true on
    // release.
    mContinuousEdit.end(mContinuousEdit.changedSincePress());
}

void KRShapeEditViewController::sliderDidStartChange()
{
    mContinuousEdit.start(KRUndoRecordType::shapeProperty);
}

void KRShapeEditViewController::sliderChangeValue(double value)
{
    if (mIsUpdating)
        return;
    mContinuousEdit.change(KRUndoRecordType::shapeProperty, [this, value] {
        // Drops the fraction, so 49.9 is stored as 49. The slider's own limits keep the value
        // between 0 and 100.
        mShape->setFillTransparency(qint64(std::trunc(value)));
        // Runs for each reported value, so the shape on the page follows the drag instead of
        // waiting for the release.
        objectDidEdit();
        return true;
    });
}

void KRShapeEditViewController::sliderChangeEnd()
{
    mContinuousEdit.end(true);
}
