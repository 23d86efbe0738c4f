/*
 * Drives button and label widgets with synthetic enter, leave, press and release events and checks
 * the background, text colour or click count that results. Events go straight to the widget
 * through QApplication::sendEvent, so no event loop has to run and the widgets need not be shown
 * by the tests. A test usually sets the colours, calls awakeFromNib and then walks one widget
 * through its states, so an expectation depends on the hover, selection and enabled state left by
 * the lines before it. The last test looks up inner widgets by object name and type.
 */
#include "ControlTestEvents.h"
#include "KRDisableView.h"
#include "KREditMenuButton.h"
#include "KRLabel.h"
#include "KRMinimumLineSpaceLabel.h"
#include "KRMultiLineTextButton.h"
#include "KRSquareButton.h"
#include "KRToolBarButton.h"

#include <QEnterEvent>
#include <QFrame>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The position is a dummy, the same point for the local, window and global coordinates. A leave
// event carries no position, so a plain QEvent is enough there.
void hover(QWidget& widget, bool inside)
{
    if (inside) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(&widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&widget, &leave);
    }
}

void mouse(QWidget& widget, QEvent::Type type)
{
    // The button argument names the button that changed, the buttons argument those still down
    // afterwards: left on a press, none on a release.
    QMouseEvent event(type, QPointF(1, 1), widget.mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

TEST(EditMenuButton, BackgroundPrecedence)
{
    KREditMenuButton button;
    button.setProperty("highlightColor", QColor(Qt::red));
    button.setProperty("mouseEnderColor", QColor(Qt::green));
    button.setProperty("selectedColor", QColor(Qt::blue));
    button.resize(60, 60);
    button.awakeFromNib();
    int clicks = 0;
    QObject::connect(&button, &KREditMenuButton::didClick, [&clicks] { ++clicks; });

    EXPECT_EQ(button.currentBackground(), QColor(Qt::transparent));
    // From here each state outranks the one before: selected gives blue, hover covers it with
    // green, a press covers both with red. The release falls back to green, not blue, because no
    // leave event has been sent yet.
    button.setSelected(true);
    EXPECT_EQ(button.currentBackground(), QColor(Qt::blue));
    hover(button, true);
    EXPECT_EQ(button.currentBackground(), QColor(Qt::green));
    mouse(button, QEvent::MouseButtonPress);
    EXPECT_EQ(button.currentBackground(), QColor(Qt::red));
    mouse(button, QEvent::MouseButtonRelease);
    EXPECT_EQ(button.currentBackground(), QColor(Qt::green));
    EXPECT_EQ(clicks, 1);
    // Disabling outranks everything: the button is still selected and hovered, yet turns
    // transparent. isHidden is asked rather than isVisible, which would be false anyway while the
    // button itself is not shown.
    button.setEnabled(false);
    EXPECT_EQ(button.currentBackground(), QColor(Qt::transparent));
    EXPECT_FALSE(button.disableView()->isHidden());
    // The leave arrives while the button is disabled and still counts, so enabling it again shows
    // the selection's blue and not the hover's green.
    hover(button, false);
    button.setEnabled(true);
    EXPECT_EQ(button.currentBackground(), QColor(Qt::blue));
}

TEST(MultiLineTextButton, DisabledSendsNoClickAndDoesNotHover)
{
    KRMultiLineTextButton button;
    button.setProperty("highlightColor", QColor(Qt::yellow));
    button.awakeFromNib();
    int clicks = 0;
    QObject::connect(&button, &KRMultiLineTextButton::didClick, [&clicks] { ++clicks; });
    // In this class highlightColor is the hover colour, while KREditMenuButton uses it for the
    // press.
    hover(button, true);
    EXPECT_EQ(button.currentBackground(), QColor(Qt::yellow));
    // A release alone counts as a click; no press comes before it.
    mouse(button, QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, 1);
    button.setEnabled(false);
    EXPECT_EQ(button.currentBackground(), QColor(Qt::transparent));
    mouse(button, QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, 1);
}

TEST(SquareButton, TextColourFollowsTheStateAndHoverNeedsEnabled)
{
    KRSquareButton button;
    button.setTextColor(Qt::white);
    button.setAlternateTextColor(Qt::black);
    button.changeBackgroundColor(Qt::gray);
    button.setHighlightColor(Qt::cyan);
    button.awakeFromNib();
    // State true takes textColor and false takes alternateTextColor, both through the palette's
    // ButtonText role.
    button.setState(true);
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(Qt::white));
    button.setState(false);
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(Qt::black));

    hover(button, true);
    EXPECT_EQ(button.currentBackground(), QColor(Qt::cyan));
    hover(button, false);
    // The order matters: the button is disabled before the pointer enters, so the highlight must
    // not replace the gray.
    button.setEnabled(false);
    hover(button, true);
    EXPECT_EQ(button.currentBackground(), QColor(Qt::gray));
}

TEST(SquareButton, TurnedOnShowsItsOwnBackgroundAndTitleColour)
{
    const QColor green(90, 150, 90);
    KRSquareButton button;
    button.setText(QStringLiteral("On"));
    button.setTextColor(Qt::white);
    button.changeBackgroundColor(green);
    button.awakeFromNib();
    button.setState(true);
    button.resize(90, 26);
    const QImage picture = button.grab().toImage();
    // The button is 90 by 26, so the samples lie 4 pixels from the left edge at half height and 4
    // pixels from the right and top edges, away from the middle.
    EXPECT_EQ(picture.pixelColor(4, 13), green);
    EXPECT_EQ(picture.pixelColor(85, 4), green);
}

TEST(ToolBarButton, PressShowsWhiteAndDisablingClearsIt)
{
    KRToolBarButton button;
    button.resize(30, 30);
    // QObject::property returns an invalid QVariant for an unknown name, so this proves that the
    // property exists under this spelling.
    EXPECT_TRUE(button.property("isSelected").isValid());
    mouse(button, QEvent::MouseButtonPress);
    EXPECT_TRUE(button.isSelected());
    EXPECT_EQ(button.currentBackground(), QColor(Qt::white));
    // No release was sent, so disabling has to end the press by itself; otherwise the button would
    // stay selected and white.
    button.setEnabled(false);
    EXPECT_FALSE(button.isSelected());
    EXPECT_EQ(button.currentBackground(), QColor(Qt::transparent));
}

TEST(Label, DisabledIsLightGreyAndReturnsToItsColour)
{
    KRLabel label;
    QPalette palette = label.palette();
    // The colour is set before the label is disabled, so that there is a colour of its own to come
    // back to.
    palette.setColor(QPalette::WindowText, Qt::darkBlue);
    label.setPalette(palette);
    label.setEnabled(false);
    EXPECT_EQ(label.textColor(), QColor(0xAA, 0xAA, 0xAA));
    label.setEnabled(true);
    EXPECT_EQ(label.textColor(), QColor(Qt::darkBlue));
}

TEST(MinimumLineSpaceLabel, EveryLineIsTheFontSizePlusOneHigh)
{
    KRMinimumLineSpaceLabel label;
    QFont font = label.font();
    font.setPixelSize(20);
    label.setFont(font);
    // One newline makes two lines of 20 + 1 pixels, 42 in all. The angle brackets show that the
    // text is escaped before it is kept as markup.
    label.setStringValue(QStringLiteral("Multi-line\ntext & <title>"));
    EXPECT_EQ(label.sizeHint().height(), 2 * 21);
    EXPECT_TRUE(label.text().contains(QStringLiteral("&lt;title&gt;")));

    // The string is not set again: the font change alone must bring the height down to 2 * (10 +
    // 1) = 22.
    font.setPixelSize(10);
    label.setFont(font);
    EXPECT_EQ(label.sizeHint().height(), 2 * 11);
}

TEST(CompositeButtons, InnerViewsComeFromTheirInterfaceFiles)
{
    KREditMenuButton menu;
    // Comparing the lookup with the accessor shows that both lead to the same child, not merely
    // that a child of that name exists.
    EXPECT_EQ(menu.findChild<KRLabel*>(QStringLiteral("titleLabel")), menu.titleLabel());
    EXPECT_EQ(menu.findChild<KRDisableView*>(QStringLiteral("disableView")), menu.disableView());
    EXPECT_NE(menu.findChild<QFrame*>(QStringLiteral("topLine")), nullptr);

    KREditMultiLineButton multiLine;
    EXPECT_EQ(multiLine.findChild<KRLabel*>(QStringLiteral("titleLabel")), multiLine.titleLabel());
    // This variant has a title label like the menu button but no top line, so the lookup must find
    // nothing.
    EXPECT_EQ(multiLine.findChild<QFrame*>(QStringLiteral("topLine")), nullptr);
    multiLine.setSelected(true);
    EXPECT_TRUE(multiLine.isSelected());

    KRMultiLineTextButton text;
    EXPECT_EQ(text.findChild<KRMinimumLineSpaceLabel*>(QStringLiteral("titleLabel")), text.titleLabel());
    EXPECT_EQ(text.findChild<KRDisableView*>(QStringLiteral("disableView"))->alpha(), 50);
}

}  // namespace
