/*
 * Checks the shape inspector and the shape picker: which controls a kind of shape gets, how
 * choices reach the shape, and how many undo records they leave. The fixture builds a shape with a
 * fixed frame and opens the inspector on its format tab. Tests then work popups, number fields and
 * sliders and compare the shape, the controls and the undo history. One test installs a disc of
 * limited width to have an edit refused, and the picker is tested on its own with a callback that
 * collects its answers.
 */
#include "KRShapeEditViewController.h"

#include "KRAdjustSlider.h"
#include "KRColorPaletteButton.h"
#include "KRNumberField.h"
#include "KRNumberStepper.h"
#include "KRObjectServicesStandIn.h"
#include "KRSelectShapeViewController.h"
#include "KRShapeObject.h"
#include "KRStandardEditView.h"
#include "ObjectInspectorTestSupport.h"

#include <QComboBox>
#include <QToolButton>

namespace {

// A disc that holds frames up to a width.
class NarrowDisc : public KRObjectServicesStandIn
{
public:
    bool rectInDisc(const QRectF& rect, double) override { return rect.width() <= maxWidth; }
    // At 0 every frame with a width is turned down, so a test must set the limit before it edits.
    // Only the width counts; position, height and the second argument are ignored.
    double maxWidth = 0;
};

class KRShapeEditViewControllerTest : public ObjectInspectorTest
{
protected:
    KRShapeEditViewController* openShape(const std::shared_ptr<KRShapeObject>& shape)
    {
        auto* inspector = open<KRShapeEditViewController>(KRInspectorType::shapeEdit, {shape});
        // Callers that want another tab select it themselves after this returns.
        selectTab(KRShapeEditViewController::shapeFormatTab);
        return inspector;
    }
    static std::shared_ptr<KRShapeObject> shape(KRShapeType type)
    {
        auto made = KRShapeObject::initWithPrintingFrame(QRectF(100, 100, 400, 300), type, 0.5);
        made->updateViewFrame();
        return made;
    }
};

}  // namespace

TEST_F(KRShapeEditViewControllerTest, aLineHasNoFillAndNoHeight)
{
    // With detail editing allowed, the line itself is what disables the height. The heart opened
    // below under the same setting has it enabled.
    operations->editDetail = true;
    KRShapeEditViewController* inspector = openShape(shape(KRShapeType::line));
    ASSERT_NE(inspector, nullptr);
    EXPECT_EQ(tabTitles(), (QStringList{"1", "5"}));
    EXPECT_FALSE(inspector->fillView()->isVisibleTo(inspector));
    selectTab(KRShapeEditViewController::standardEditTab);
    EXPECT_FALSE(inspector->standardEditView()->heightNumber()->isEnabled());

    inspector = openShape(shape(KRShapeType::heart));
    EXPECT_TRUE(inspector->fillView()->isVisibleTo(inspector));
    EXPECT_TRUE(inspector->standardEditView()->heightNumber()->isEnabled());
}

TEST_F(KRShapeEditViewControllerTest, outlineAndFillChoicesShowTheirControls)
{
    const auto square = shape(KRShapeType::square);
    KRShapeEditViewController* inspector = openShape(square);
    EXPECT_EQ(inspector->linePropertyView()->height(), KRShapeEditViewController::linePropertyViewHeight);
    // The popup must offer exactly four line types; the steps below use entries 0 and 2.
    EXPECT_EQ(inspector->lineTypePopup()->count(), 4);

    struct Step
    {
        QComboBox* popup;
        int index;
        quint64 lineType, fillType;
        int lineHeight;
        bool fillColor;
        int transparencyHeight;
    };
    // The steps build on each other, since all of them change the same square. Line type 0 folds
    // the line properties to height 0 and type 2 unfolds them. Fill type 0 then hides the colour
    // button and folds the transparency slider while the line type stays 2, and fill type 1 brings
    // both back.
    const QList<Step> steps = {
        {inspector->lineTypePopup(), 0, 0, 1, 0, true, KRShapeEditViewController::transparencySliderHeight},
        {inspector->lineTypePopup(), 2, 2, 1, KRShapeEditViewController::linePropertyViewHeight, true,
         KRShapeEditViewController::transparencySliderHeight},
        {inspector->fillTypePopup(), 0, 2, 0, KRShapeEditViewController::linePropertyViewHeight, false, 0},
        {inspector->fillTypePopup(), 1, 2, 1, KRShapeEditViewController::linePropertyViewHeight, true,
         KRShapeEditViewController::transparencySliderHeight},
    };
    for (const Step& step : steps) {
        // QComboBox emits activated only for a choice made by the user, so setting the index alone
        // would not tell the inspector. The signal is sent by hand after the index is in place.
        step.popup->setCurrentIndex(step.index);
        emit step.popup->activated(step.index);
        const std::string name = std::to_string(step.index);
        EXPECT_EQ(quint64(square->lineType()), step.lineType) << name;
        EXPECT_EQ(quint64(square->fillType()), step.fillType) << name;
        EXPECT_EQ(inspector->linePropertyView()->height(), step.lineHeight) << name;
        EXPECT_EQ(inspector->linePropertyView()->isVisibleTo(inspector), step.lineHeight > 0) << name;
        EXPECT_EQ(inspector->fillColorButton()->isVisibleTo(inspector), step.fillColor) << name;
        EXPECT_EQ(inspector->transparencySlider()->height(), step.transparencyHeight) << name;
    }
    // One record for each of the four steps, whether it changed the outline or the fill.
    EXPECT_EQ(undoTypes(),
              (QList<KRUndoRecordType>{KRUndoRecordType::shapeProperty, KRUndoRecordType::shapeProperty,
                                       KRUndoRecordType::shapeProperty, KRUndoRecordType::shapeProperty}));

    // Opened again, the inspector reads the choices back.
    inspector = openShape(square);
    EXPECT_EQ(inspector->lineTypePopup()->currentData().toULongLong(), 2u);
    EXPECT_EQ(inspector->linePropertyView()->height(), KRShapeEditViewController::linePropertyViewHeight);
}

TEST_F(KRShapeEditViewControllerTest, aWidthThatLeavesTheAreaSnapsBackAndStillMakesOneRecord)
{
    auto disc = std::make_shared<NarrowDisc>();
    KRObjectServices::install(disc);
    auto context = std::make_shared<KRObjectContextStandIn>();
    context->mode = KREditMode::discLabel;
    KRObjectContext::install(context);
    // The square needs a parent view for inParent to have something to judge, and the page is
    // large enough to hold it easily.
    auto page = std::make_shared<ViewNode>();
    page->setFrame(QRectF(0, 0, 2000, 2000));
    const auto square = shape(KRShapeType::square);
    page->addSubview(square);
    // The disc leaves 5 units beyond the present width of the frame. A line width of 1 fits into
    // that and one of 20 does not.
    disc->maxWidth = square->frame().width() + 5;
    KRShapeEditViewController* inspector = openShape(square);
    ASSERT_TRUE(square->inParent());

    KRNumberField* field = inspector->lineWidthStepper()->valueText();
    field->setText(QStringLiteral("1"));
    // The typed text takes effect with the Return key.
    keyClick(field, Qt::Key_Return);
    EXPECT_EQ(square->lineWidth(), 1.0);

    field->setText(QStringLiteral("20"));
    keyClick(field, Qt::Key_Return);
    // The refused width must be undone in the shape and in the stepper alike, or the inspector
    // would show a number the shape does not have. The attempt still counts as an edit, hence two
    // records.
    EXPECT_EQ(square->lineWidth(), 1.0);
    EXPECT_EQ(inspector->lineWidthStepper()->value(), 1.0);
    EXPECT_TRUE(square->inParent());
    EXPECT_EQ(undoTypes(), (QList<KRUndoRecordType>{KRUndoRecordType::shapeProperty, KRUndoRecordType::shapeProperty}));
    // The disc is taken out again so that its limit does not reach later tests.
    KRObjectServices::install(nullptr);
}

TEST_F(KRShapeEditViewControllerTest, eachTransparencyGestureIsOneRecord)
{
    const auto square = shape(KRShapeType::circle);
    KRShapeEditViewController* inspector = openShape(square);
    KRSlider* slider = inspector->transparencySlider()->slider();
    ASSERT_GT(slider->width(), 20);
    drag(slider, {0.2, 0.5, 0.7});
    EXPECT_GT(square->fillTransparency(), 0);
    // The wheel step and the arrow key are gestures of their own, so with the drag there are three
    // records.
    wheelStep(slider);
    arrowKey(slider);
    EXPECT_EQ(undoTypes(),
              (QList<KRUndoRecordType>{KRUndoRecordType::shapeProperty, KRUndoRecordType::shapeProperty,
                                       KRUndoRecordType::shapeProperty}));
    EXPECT_FALSE(undo->hasReservedRecord());

    // A stepper press at the limit reports no value and leaves no record.
    square->setLineWidth(30);
    inspector->updateViewStatus();
    clickUpArrow(inspector->lineWidthStepper()->stepper());
    EXPECT_EQ(undoTypes(),
              (QList<KRUndoRecordType>{KRUndoRecordType::shapeProperty, KRUndoRecordType::shapeProperty,
                                       KRUndoRecordType::shapeProperty}));
    EXPECT_FALSE(undo->hasReservedRecord());
}

TEST_F(KRShapeEditViewControllerTest, thePickerAnswersOnceWithTheKindChosen)
{
    // The picker opens next to a widget on screen, so a small one is shown for it.
    QWidget anchor;
    anchor.resize(40, 40);
    anchor.show();
    for (const KRShapeType kind : {KRShapeType::none, KRShapeType::square, KRShapeType::roundSquare, KRShapeType::circle,
                                   KRShapeType::line, KRShapeType::heart, KRShapeType::star}) {
        SCOPED_TRACE(qint64(kind));
        KRSelectShapeViewController picker;
        QList<KRShapeType> answers;
        picker.showSelectShapeToView(&anchor, [&answers](KRShapeType type) { answers << type; });
        ASSERT_TRUE(picker.isPopoverShown());
        // The kind none has no button. It is the answer for a picker closed without a choice, so
        // that round closes the popover in place of a click.
        if (kind != KRShapeType::none)
            picker.shapeButton(kind)->click();
        else
            picker.closePopover();
        EXPECT_FALSE(picker.isPopoverShown());
        // Shown and closed again, it does not answer twice.
        picker.showPopoverToView(&anchor);
        picker.closePopover();
        // Exactly one answer in the list proves both that the callback ran and that the second
        // showing did not run it again.
        EXPECT_EQ(answers, QList<KRShapeType>{kind});
    }
    EXPECT_EQ(KRSelectShapeViewController().shapeButton(KRShapeType::none), nullptr);
}

// Closing the inspector in the middle of a press must settle the reserved record: it is kept if
// the value moved and dropped if not.
TEST_F(KRShapeEditViewControllerTest, anInspectorClosedDuringAPressLeavesNoReservation)
{
    for (const bool moved : {false, true}) {
        const auto circle = shape(KRShapeType::circle);
        KRShapeEditViewController* inspector = openShape(circle);
        // Both rounds share one history, so growth is measured from here and not from zero.
        const qsizetype before = undo->undoHistory().size();
        inspector->sliderDidStartChange();
        if (moved)
            inspector->sliderChangeValue(40);
        host.setEditViewType(KRInspectorType::none);
        // The reservation is checked after the queued work of closing has run. From here on only
        // the undo history is read, not the closed inspector.
        runMainQueue();
        EXPECT_FALSE(undo->hasReservedRecord()) << moved;
        EXPECT_EQ(undo->undoHistory().size(), before + (moved ? 1 : 0)) << moved;
    }
}
