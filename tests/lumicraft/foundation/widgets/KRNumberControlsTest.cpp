/*
 * Drives the number field, steppers, sliders and button through their own methods and signals, and
 * checks the values, texts and reports that come out. The table tests pass each row through a
 * fresh control, covering text clean-up, rounding and the reading of entries. The other tests run
 * a sequence on one control, so a later check can depend on the state left by earlier lines. Tests
 * that call awakeFromNib() set the range and step first, and signal recorders are attached after
 * that setup so they see only what the checked steps cause.
 */
#include "KRAdjustSlider.h"
#include "KRAngleStepper.h"
#include "KRButton.h"
#include "KRMillimeterSlider.h"
#include "KRNumberField.h"
#include "KRNumberStepper.h"
#include "KRScaleSlider.h"
#include "KRSlider.h"

#include "ControlTestEvents.h"

#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct FilterCase
{
    const char* typed;
    bool isUnsigned;
    // Works without isUnsigned: the "-1.5" row sets only this flag, yet loses both the sign and
    // the point and gives "15".
    bool isUInteger;
    const char* expected;
};

class NumberFieldFilter : public testing::TestWithParam<FilterCase>
{
};

// Both modes are set before the text, so the text is cleaned under them. The cleaned result must
// be what the field shows as well as what inputString() returns.
TEST_P(NumberFieldFilter, CleansTheTypedText)
{
    const FilterCase& c = GetParam();
    KRNumberField field;
    field.setIsUnsignedMode(c.isUnsigned);
    field.setIsUIntgerMode(c.isUInteger);
    field.setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(field.inputString(), QString::fromUtf8(c.expected));
    EXPECT_EQ(field.text(), QString::fromUtf8(c.expected));
}

// The first point stays and later ones go, so "1.2.3" gives "1.23". A minus counts only at the
// front, so "1-2" gives "12". Full-width digits and the full-width point become half-width in a
// longer number, but a lone full-width zero is expected back unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, NumberFieldFilter,
                         testing::Values(FilterCase{"1.2.3", false, false, "1.23"}, FilterCase{"-12", false, false, "-12"},
                                         FilterCase{"-12", true, false, "12"}, FilterCase{"1-2", false, false, "12"},
                                         FilterCase{"12a", false, false, "12"}, FilterCase{"-1.5", false, true, "15"},
                                         FilterCase{"０", false, false, "０"}, FilterCase{"１２．５", false, false, "12.5"}));

TEST(NumberField, FullWidthTypingIsReportedAtOnceWithTheCaretKept)
{
    KRNumberField field;
    const auto reports = recordReports(field);
    typeText(field, QStringLiteral("１２．５"));
    EXPECT_EQ(field.text(), QStringLiteral("12.5"));
    // Replacing the text must not move the caret: four characters were typed and "12.5" has four,
    // so it belongs at the end.
    EXPECT_EQ(field.cursorPosition(), 4);
    ASSERT_FALSE(reports->empty());
    EXPECT_EQ(reports->back().first, QStringLiteral("12.5"));
    EXPECT_TRUE(reports->back().second);
}

// The counterpart of the full-width case: text that needs no conversion raises no report while it
// is typed, and Return then raises exactly one.
TEST(NumberField, HalfWidthTypingIsSilentUntilReturn)
{
    KRNumberField field;
    const auto reports = recordReports(field);
    typeText(field, QStringLiteral("12.5"));
    EXPECT_EQ(field.text(), QStringLiteral("12.5"));
    EXPECT_TRUE(reports->empty());
    pressKey(field, Qt::Key_Return);
    ASSERT_EQ(reports->size(), 1);
    EXPECT_EQ(reports->back().first, QStringLiteral("12.5"));
    EXPECT_TRUE(reports->back().second);
}

// A fourth digit is refused as a whole edit, leaving "123", rather than pushing out an older
// digit.
TEST(NumberField, LengthLimitUndoesTheEditAndEmptyingShowsZero)
{
    KRNumberField field;
    field.setMaxTextLength(3);
    field.setStringValue(QStringLiteral("123"));
    field.setCursorPosition(3);
    typeText(field, QStringLiteral("4"));
    EXPECT_EQ(field.text(), QStringLiteral("123"));

    // Recording starts only here, so the setup and the refused digit cannot add to the single
    // report expected below.
    const auto reports = recordReports(field);
    field.selectAll();
    pressKey(field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("0"));
    ASSERT_EQ(reports->size(), 1);
    // The field shows "0", but the report carries the empty string and false, so a receiver can
    // tell an emptied field from a typed zero.
    EXPECT_EQ(reports->back().first, QString());
    EXPECT_FALSE(reports->back().second);
}

struct RoundCase
{
    bool decimal;
    double increment;
    double input;
    double expected;
};

class NumberRounding : public testing::TestWithParam<RoundCase>
{
};

// The range of -1000 to 1000 is far wider than the inputs, so a wrong result comes from the
// rounding and not from clamping.
TEST_P(NumberRounding, CutsTowardZeroToTheIncrement)
{
    const RoundCase& c = GetParam();
    KRNumberStepper control;
    control.setAllowDecimal(c.decimal);
    control.setIncrement(c.increment);
    control.setMin(-1000);
    control.setMax(1000);
    control.setValue(c.input);
    EXPECT_DOUBLE_EQ(control.value(), c.expected);
}

// With decimals, the value is first rounded to one place and then cut toward zero to a multiple of
// the step: 1.75 becomes 1.8 and then 1.5, while 1.96 becomes 2.0 and stays. Without decimals the
// fraction is dropped, so 12.9 gives 12, and a step of 0.4 acts as zero. Expected values such as
// double(0.1f) are needed because the result has single precision, which differs from 0.1 by more
// than EXPECT_DOUBLE_EQ allows.
INSTANTIATE_TEST_SUITE_P(Cases, NumberRounding,
                         testing::Values(RoundCase{true, 0.5, 1.26, 1.0}, RoundCase{true, 0.5, 1.74, 1.5},
                                         RoundCase{true, 0.5, 1.75, 1.5}, RoundCase{true, 0.5, 1.96, 2.0},
                                         RoundCase{true, 0.5, -1.26, -1.0}, RoundCase{true, 0.1, 0.04, 0.0},
                                         RoundCase{true, 0.1, 0.05, double(0.1f)}, RoundCase{false, 5, 12.9, 10},
                                         RoundCase{false, 5, -12, -10},
                                         // A zero step rounds without snapping.
                                         RoundCase{true, 0.0, 1.26, double(1.3f)}, RoundCase{false, 0.4, 12.9, 12}));

struct EntryCase
{
    double min;
    double max;
    const char* entry;
    double expected;
};

class NumberEntry : public testing::TestWithParam<EntryCase>
{
};

TEST_P(NumberEntry, ReadsTheEntryWithDefaultAndRange)
{
    const EntryCase& c = GetParam();
    KRNumberStepper control;
    control.setMin(c.min);
    control.setMax(c.max);
    control.setDefaultValue(50);
    control.setStringValue(QString::fromUtf8(c.entry));
    EXPECT_DOUBLE_EQ(control.value(), c.expected);
}

// Empty or unreadable text gives the default 50 when the range starts at 1, but an empty entry
// gives 0 when the range includes 0. A typed "0" is a real number, so it is clamped to 1 instead
// of becoming the default.
INSTANTIATE_TEST_SUITE_P(Cases, NumberEntry,
                         testing::Values(EntryCase{1, 100, "", 50}, EntryCase{1, 100, "0", 1}, EntryCase{1, 100, "250", 100},
                                         EntryCase{1, 100, "abc", 50}, EntryCase{0, 100, "", 0},
                                         EntryCase{1, 100, "３０", 30}));

// Passing an end jumps to the opposite end and does not carry the excess: 190 gives -180, not
// -170. The end itself is still in range, so 180 stays.
TEST(AngleStepper, WrapsToTheOtherEnd)
{
    KRAngleStepper control;
    control.setMin(-180);
    control.setMax(180);
    const QList<std::pair<double, double>> cases = {{190, -180}, {-181, 180}, {180, 180}, {45, 45}};
    for (const auto& [input, expected] : cases) {
        control.setValue(input);
        EXPECT_DOUBLE_EQ(control.value(), expected) << input;
    }
}

TEST(NumberStepper, ReportsChangesAndBracketsEntries)
{
    KRNumberStepper control;
    control.setMin(0);
    control.setMax(100);
    control.setAllowDecimal(true);
    control.setIncrement(0.5);
    control.awakeFromNib();
    control.setValue(12.5);
    const auto changes = countSignal(&control, &KRNumberStepper::changeValue);
    const auto starts = countSignal(&control, &KRNumberStepper::didStartChange);
    const auto ends = countSignal(&control, &KRNumberStepper::changeEnd);

    control.setValue(12.5);
    EXPECT_TRUE(*changes == 0);
    // Emitting the field's signal by hand stands for a finished entry. The entry equals the
    // current value, so it is bracketed by one start and one end but reports no change.
    emit control.valueText()->changedString(QStringLiteral("12.5"), true);
    EXPECT_EQ(*starts, 1);
    EXPECT_EQ(*ends, 1);
    EXPECT_TRUE(*changes == 0);
    EXPECT_EQ(control.valueText()->text(), QStringLiteral("12.5"));
}

// The range label follows the decimal setting: one decimal place for the first slider, none for
// the second.
TEST(MillimeterSlider, StepsToNeighbouringMultiplesAndShowsItsRange)
{
    KRMillimeterSlider decimal;
    decimal.setMin(-3);
    decimal.setMax(3);
    decimal.setIncrement(0.5);
    decimal.setAllowDecimal(true);
    decimal.awakeFromNib();
    EXPECT_EQ(decimal.labelRange()->text(), QStringLiteral("(-3.0 - 3.0)"));
    decimal.setValue(1.0);
    decimal.buttonActionUP();
    EXPECT_DOUBLE_EQ(decimal.value(), 1.5);
    // Back to 1.0 first, since the step up left 1.5 and a step down from there would give 1.0.
    decimal.setValue(1.0);
    decimal.buttonActionDown();
    EXPECT_DOUBLE_EQ(decimal.value(), 0.5);
    decimal.setValue(3.0);
    EXPECT_FALSE(decimal.upButton()->isEnabled());
    EXPECT_TRUE(decimal.downButton()->isEnabled());

    KRMillimeterSlider whole;
    whole.setMin(0);
    whole.setMax(10);
    whole.setIncrement(0);
    whole.awakeFromNib();
    EXPECT_EQ(whole.labelRange()->text(), QStringLiteral("(0 - 10)"));
    whole.setValue(4);
    whole.buttonActionUP();  // a zero step moves by one
    EXPECT_DOUBLE_EQ(whole.value(), 5);
    EXPECT_EQ(whole.fieldValue()->text(), QStringLiteral("5"));
}

// Unlike KRNumberStepper, this control reports a set even when the value stays the same.
TEST(AdjustSlider, ReportsEverySetAndDisablesEverything)
{
    KRAdjustSlider control;
    control.setMin(0);
    control.setMax(100);
    control.setIncrement(1);
    control.setStepButtonHidden(true);
    control.awakeFromNib();
    control.setValue(40);
    const auto changes = countSignal(&control, &KRAdjustSlider::changeValue);
    control.setValue(40);
    EXPECT_EQ(*changes, 1);
    // Hiding the step buttons squeezes them to zero width, and their enabled state is still
    // tracked and checked below.
    EXPECT_EQ(control.upButton()->maximumWidth(), 0);

    control.setControlsEnabled(false);
    EXPECT_FALSE(control.slider()->isEnabled());
    EXPECT_FALSE(control.upButton()->isEnabled());
    EXPECT_FALSE(control.downButton()->isEnabled());
    control.setControlsEnabled(true);
    EXPECT_TRUE(control.upButton()->isEnabled());
}

// No increment is set here, so the move from 50 to 51 also checks that the step is one by default.
TEST(AdjustSlider, APressIsBracketed)
{
    KRAdjustSlider control;
    control.setMin(0);
    control.setMax(100);
    control.awakeFromNib();
    control.setValue(50);
    control.resize(200, 40);
    const auto starts = countSignal(&control, &KRAdjustSlider::didStartChange);
    const auto ends = countSignal(&control, &KRAdjustSlider::changeEnd);
    const auto changes = countSignal(&control, &KRAdjustSlider::changeValue);
    clickButton(*control.upButton());
    EXPECT_EQ(*starts, 1);
    EXPECT_EQ(*ends, 1);
    EXPECT_DOUBLE_EQ(control.value(), 51);
    // Only a lower bound, so the press may report more than once between its start and end.
    EXPECT_GE(*changes, 1);
}

TEST(ScaleSlider, ZoomsByStepsAndReportsChangesOnly)
{
    KRScaleSlider zoom;
    zoom.setMin(25);
    zoom.setMax(400);
    zoom.setChangeValue(25);
    zoom.awakeFromNib();
    // The lambda holds its own shared pointer, so the vector outlives this local, which is
    // destroyed before zoom.
    auto scales = std::make_shared<std::vector<double>>();
    QObject::connect(&zoom, &KRScaleSlider::changeScale, [scales](double scale) { scales->push_back(scale); });

    // A step goes to the neighbouring multiple of 25 and does not add 25: from 73, up gives 75 and
    // down gives 50.
    zoom.setValue(73);
    zoom.buttonActionUP();
    EXPECT_EQ(zoom.currentValue(), 75);
    zoom.setValue(73);
    zoom.buttonActionDown();
    EXPECT_EQ(zoom.currentValue(), 50);
    // The percentage is cut, not rounded: 0.29 * 100 is slightly below 29 in double arithmetic, so
    // 28 is kept and 0.28 is reported.
    zoom.setScale(0.29);
    EXPECT_EQ(zoom.currentValue(), 28);
    EXPECT_DOUBLE_EQ(scales->back(), 0.28);

    const size_t reported = scales->size();
    zoom.setValue(28);
    EXPECT_EQ(scales->size(), reported);

    zoom.setValue(25);
    EXPECT_FALSE(zoom.itemDown()->isEnabled());
    // Calling the action directly bypasses the disabled button, so the lower limit must hold in
    // the action too.
    zoom.buttonActionDown();
    EXPECT_EQ(zoom.currentValue(), 25);

    KRScaleSlider zeroStep;
    zeroStep.setMin(25);
    zeroStep.setMax(400);
    zeroStep.setChangeValue(0);
    zeroStep.awakeFromNib();
    zeroStep.setValue(100);
    zeroStep.buttonActionUP();
    EXPECT_EQ(zeroStep.currentValue(), 101);
}

// Each property looks for an entry for the disabled state, then the selected one, then the normal
// one, so a missing entry falls through to the next.
TEST(Button, StateEntriesFollowDisabledThenSelectedThenNormal)
{
    KRButton button;
    button.setText(QStringLiteral("kept"));
    button.setTitleColor(Qt::red, KRButton::StateSelected);
    button.setIsSelected(true);
    EXPECT_EQ(button.text(), QStringLiteral("kept"));  // a colour without a title keeps the title

    button.setTitle(QStringLiteral("normal"), KRButton::StateNormal);
    button.setTitleColor(Qt::black, KRButton::StateNormal);
    button.setTitle(QStringLiteral("selected"), KRButton::StateSelected);
    EXPECT_EQ(button.text(), QStringLiteral("selected"));
    button.setBackgroundColor(Qt::white, KRButton::StateNormal);
    button.setBackgroundColor(Qt::blue, KRButton::StateSelected);
    EXPECT_EQ(button.currentBackground(), QColor(Qt::blue));

    button.setEnabled(false);  // no disabled entries: the selected ones stay
    EXPECT_EQ(button.text(), QStringLiteral("selected"));
    EXPECT_EQ(button.currentBackground(), QColor(Qt::blue));
    // The button is still both selected and disabled here, so grey replacing blue shows that the
    // disabled entry wins.
    button.setBackgroundColor(Qt::gray, KRButton::StateDisabled);
    EXPECT_EQ(button.currentBackground(), QColor(Qt::gray));
    button.setIsSelected(false);
    button.setEnabled(true);
    EXPECT_EQ(button.text(), QStringLiteral("normal"));
    EXPECT_EQ(button.currentBackground(), QColor(Qt::white));
}

}  // namespace
