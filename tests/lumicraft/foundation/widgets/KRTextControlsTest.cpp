/*
 * Checks the small input widgets one by one: a text field with its filters and length limit, the
 * font size and font family popups, an overlay that blocks input, and a colour button with its
 * panel. The tests build a widget directly, feed it typed keys, pasted text, clicks or painted
 * images, and read back its state. The font list and the colour panel are shared objects, so what
 * a test sets there outlasts the widget that used it, and the font popup test replaces the list
 * before relying on it.
 */
#include "ControlTestEvents.h"
#include "KRAlertController.h"
#include "KRColorPaletteButton.h"
#include "KRDisableView.h"
#include "KRFontData.h"
#include "KRFontPopupButton.h"
#include "KRStringUtils.h"
#include "KRTextField.h"

#include <QColorDialog>
#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(TextField, OnlyNumbersRefusesAPasteWholeAndKeepsTheCaret)
{
    KRTextField field;
    field.setOnlyNumbers(true);
    typeText(field, QStringLiteral("12"));
    // The paste is refused as a whole because of the letter. Taking just its digits would give
    // "1212".
    field.insert(QStringLiteral("12a"));
    EXPECT_EQ(field.text(), QStringLiteral("12"));
    EXPECT_EQ(field.cursorPosition(), 2);
    // Full-width digits count as numbers too.
    field.insert(QStringLiteral("３４"));
    EXPECT_EQ(field.text(), QStringLiteral("12３４"));
    field.setCursorPosition(1);
    // Typed characters are judged one at a time, unlike a paste: with the caret after the 1, the x
    // is dropped and the 5 goes in, which turns "12３４" into "152３４" and moves the caret to 2.
    typeText(field, QStringLiteral("x5"));
    EXPECT_EQ(field.text(), QStringLiteral("152３４"));
    EXPECT_EQ(field.cursorPosition(), 2);
}

TEST(TextField, OnlyHalfWidthDropsWhatIsNotAscii)
{
    KRTextField field;
    field.setOnlyHalfWidth(true);
    typeText(field, QStringLiteral("a"));
    typeText(field, QStringLiteral("é"));
    EXPECT_EQ(field.text(), QStringLiteral("a"));
    // This filter removes single characters from a paste instead of refusing it: the full-width
    // letter goes, and "bd" lands behind the "a".
    field.insert(QStringLiteral("bＣd"));
    EXPECT_EQ(field.text(), QStringLiteral("abd"));
    EXPECT_EQ(field.cursorPosition(), 3);
}

TEST(TextField, InputLimitCutsThePasteAndAlertsOnce)
{
    KRTextField field;
    field.setInputLimit(5);
    int changes = 0;
    // Five changes are expected: four typed letters and one for the shortened paste.
    QObject::connect(&field, &KRTextField::textDidChange, [&changes] { ++changes; });
    typeText(field, QStringLiteral("abcd"));
    EXPECT_FALSE(KRAlertController::isAlertSyncShowing());
    // Four of five places are taken, so the paste keeps its first letter, the rest is cut and the
    // alert comes up.
    field.insert(QStringLiteral("xyz"));
    EXPECT_EQ(field.text(), QStringLiteral("abcdx"));
    EXPECT_EQ(field.cursorPosition(), 5);
    EXPECT_TRUE(KRAlertController::isAlertSyncShowing());
    EXPECT_EQ(changes, 5);
}

struct SizeCase
{
    double size;
    int expected;  // -1: nothing selected; 0: the selection stays
};

// Has no members of its own; it carries the parameter into the test below.
class FontSizeSelection : public testing::TestWithParam<SizeCase>
{
};

TEST_P(FontSizeSelection, SelectsTheNearestListedSize)
{
    const SizeCase& c = GetParam();
    KRFontSizePopupButton popup;
    ASSERT_EQ(popup.count(), 30);
    // The popup starts on 24, a size that no case expects as its result, so a selection that was
    // left alone can be told from a new one.
    popup.setCurrentIndex(popup.findData(24));
    popup.selectWithFontSize(c.size);
    if (c.expected == -1) {
        EXPECT_EQ(popup.currentIndex(), -1);
    } else if (c.expected == 0) {
        EXPECT_EQ(popup.currentData().toInt(), 24);
    } else {
        EXPECT_EQ(popup.currentData().toInt(), c.expected);
    }
}

// A tie goes to the larger size: 13 lies between 12 and 14 and gives 14, and 132 lies halfway
// between 72 and 192 and gives 192. 12.4 gives 12 but 12.5 gives 14, as it does when the size is
// rounded to 13 first. 200 and -3 leave the selection alone, while 0 and 1 clear it.
INSTANTIATE_TEST_SUITE_P(Cases, FontSizeSelection,
                         testing::Values(SizeCase{13, 14}, SizeCase{12.4, 12}, SizeCase{12.5, 14}, SizeCase{60, 72},
                                         SizeCase{100, 72}, SizeCase{132, 192}, SizeCase{200, 0}, SizeCase{2, 3},
                                         SizeCase{0, -1}, SizeCase{1, -1}, SizeCase{-3, 0}, SizeCase{192, 192}));

TEST(FontPopup, FillsWhenTheListArrivesAndFallsBackToTheDefaultFamily)
{
    KRFontList::shared().setFonts({});  // no background load in a test
    // The popup is built while the list is empty and must fill itself when setFonts is called
    // later.
    KRFontPopupButton popup;
    EXPECT_EQ(popup.count(), 0);
    const QString defaultFamily = KRStringUtils::defaultFontFamilyName();
    KRFontList::shared().setFonts({KRFontData(QStringLiteral("Alpha")), KRFontData(defaultFamily),
                                   KRFontData(QStringLiteral("DejaVu Serif")), KRFontData(QStringLiteral("Noto Sans CJK JP"))});
    ASSERT_EQ(popup.count(), 4);

    // The family shown is the family drawn.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Serif")},
        {QStringLiteral("Hiragino Sans"), QStringLiteral("Noto Sans CJK JP")},
        {QStringLiteral("Missing"), QStringLiteral("Noto Sans CJK JP")},
    };
    for (const auto& [name, expected] : cases) {
        popup.selectWithFontName(name);
        EXPECT_EQ(popup.currentData().toString(), expected) << name.toStdString();
    }

    // Neither the family drawn nor the default family listed: the first family.
    KRFontList::shared().setFonts({KRFontData(QStringLiteral("Alpha")), KRFontData(QStringLiteral("Gamma"))});
    popup.selectWithFontName(QStringLiteral("Missing"));
    EXPECT_EQ(popup.currentData().toString(), QStringLiteral("Alpha"));
}

TEST(FontList, ListsEachFamilyOnceByTheNameItIsAskedForBy)
{
    // The part in brackets is cut off before duplicates are dropped, so "C059 [UKWN]" and "C059
    // [urw]" become one "C059". Upper or lower case and a space inside the brackets make no
    // difference.
    EXPECT_EQ(KRFontList::familyNames({QStringLiteral("C059 [UKWN]"), QStringLiteral("DejaVu Sans"),
                                       QStringLiteral("C059 [urw]"), QStringLiteral("Nimbus Sans [URW ]"),
                                       QStringLiteral("Nimbus Sans [urw]"), QStringLiteral("Noto Sans CJK JP")}),
              (QStringList{QStringLiteral("C059"), QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Sans"),
                           QStringLiteral("Noto Sans CJK JP")}));
}

TEST(DisableView, SwallowsInputAndPaintsAtItsAlpha)
{
    QWidget parent;
    parent.resize(40, 40);
    int parentPresses = 0;
    struct Counter : QObject
    {
        int* count;
        // Returning false lets the event go on, so the filter counts presses without changing how
        // the parent handles them.
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonPress)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &parentPresses;
    parent.installEventFilter(&counter);

    KRDisableView overlay(&parent);
    overlay.setGeometry(0, 0, 40, 40);
    overlay.setBackColor(Qt::black);
    overlay.setAlpha(50);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Qt passes a mouse press that a widget ignores on to its parent. A count of zero therefore
    // shows that the overlay accepted it.
    QApplication::sendEvent(&overlay, &press);
    EXPECT_EQ(parentPresses, 0);

    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // DrawChildren leaves out the window background, so the overlay's own painting is what changes
    // the white image. Black at 50 percent over white gives about 255 / 2, which is 128.
    overlay.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_NEAR(qGray(image.pixel(20, 20)), 128, 2);
    // An alpha of 0 does not make the overlay invisible: the back colour is painted at full
    // strength and the pixel turns black.
    overlay.setAlpha(0);
    image.fill(Qt::white);
    overlay.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qGray(image.pixel(20, 20)), 0);
}

TEST(ColorPaletteButton, OpensThePanelOnlyWhenItShouldAndFollowsPicks)
{
    KRColorPaletteButton button;
    button.resize(70, 70);
    int reports = 0;
    QObject::connect(&button, &KRColorPaletteButton::colorDidChange, [&reports] { ++reports; });

    button.setEnabled(false);
    // click() on a disabled button does nothing in Qt, so the panel must not take it as its
    // target.
    button.click();
    EXPECT_FALSE(button.isPanelTarget());

    button.setEnabled(true);
    button.setSelectedColor(Qt::red);
    button.click();
    ASSERT_TRUE(button.isPanelTarget());
    // The panel opens on the button's colour. Neither setting that colour nor opening the panel is
    // reported, so the pick of green below is the first report.
    EXPECT_EQ(KRColorPaletteButton::sharedColorPanel()->currentColor(), QColor(Qt::red));
    KRColorPaletteButton::sharedColorPanel()->setCurrentColor(Qt::green);
    EXPECT_EQ(button.selectedColor(), QColor(Qt::green));
    EXPECT_EQ(reports, 1);
    // The buttons share one panel, so it is hidden before the next button is tried.
    KRColorPaletteButton::sharedColorPanel()->hide();

    KRColorPaletteButton toggle;
    toggle.setToggleType(true);
    toggle.setChecked(true);
    toggle.click();  // ends off
    EXPECT_FALSE(toggle.isPanelTarget());
    // The toggle button has square corners, while the plain one is rounded by a tenth of its side:
    // 70 pixels give 7.
    EXPECT_EQ(toggle.layerRadius(), 0);
    EXPECT_DOUBLE_EQ(button.layerRadius(), 7);
}

}  // namespace
