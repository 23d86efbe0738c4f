/*
 * Shows view controllers in the ways the widgets host them, in a popover window or inside a
 * KRBaseWidget, and checks parenting, geometry, painted pixels and close notices. Other tests
 * cover the class-derived nib name and the localised texts that awakeFromNib() applies.
 */
#include "KRBaseWidget.h"
#include "KRImagePopoverViewController.h"
#include "KRImageView.h"
#include "KRToolbarItem.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Q_OBJECT gives this class a Qt class name of its own, which the nibName() test expects. As the
// class is declared in a .cpp file, the moc output has to be included at the end.
class CountingPopover : public KRPopoverViewController
{
    Q_OBJECT

public:
    int closings = 0;

protected:
    void popoverViewDidClose() override { ++closings; }
};

}  // namespace

TEST(KRBaseViewController, nibNameIsTheMostDerivedClassName)
{
    CountingPopover popover;
    EXPECT_EQ(popover.nibName(), "CountingPopover");
    KRBaseViewController plain;
    EXPECT_EQ(plain.nibName(), "KRBaseViewController");
}

// One controller goes through two show and close rounds, so closings must reach 2, one for each
// close. The behaviour is changed between rounds, while the popover is closed, and the window type
// must follow it.
TEST(KRPopoverViewController, showsBesideTheViewAndReportsEachClose)
{
    QWidget anchor;
    anchor.setGeometry(100, 100, 40, 20);
    anchor.show();
    CountingPopover controller;
    controller.resize(30, 30);
    EXPECT_EQ(controller.behavior(), KRPopoverViewController::BehaviorTransient);
    EXPECT_EQ(controller.popover()->windowType(), Qt::Popup);

    controller.showPopoverToView(&anchor);
    ASSERT_TRUE(controller.isPopoverShown());
    EXPECT_EQ(controller.parentWidget(), controller.popover());
    // To the right of the view (the offscreen platform may add a small window frame).
    EXPECT_NEAR(controller.popover()->pos().x(), anchor.mapToGlobal(QPoint(anchor.width(), 0)).x(), 3);
    controller.closePopover();
    EXPECT_FALSE(controller.isPopoverShown());
    EXPECT_EQ(controller.closings, 1);

    controller.changeBehavior(KRPopoverViewController::BehaviorApplicationDefined);
    EXPECT_NE(controller.popover()->windowType(), Qt::Popup);
    controller.showPopoverToView(&anchor);  // the popover is kept for the next show
    EXPECT_TRUE(controller.isPopoverShown());
    controller.closePopover();
    EXPECT_EQ(controller.closings, 2);
}

TEST(KRImagePopoverViewController, showsItsImage)
{
    QImage image(8, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    KRImagePopoverViewController controller(image);
    EXPECT_EQ(controller.imageView()->image(), image);
    controller.resize(80, 40);
    controller.show();
    // Lets pending show and layout events run before the widget is grabbed.
    QApplication::processEvents();
    const QImage shot = controller.grab().toImage();
    // The 8 by 4 image and the 80 by 40 view have the same proportions, and the sampled point is
    // the centre.
    EXPECT_EQ(shot.pixelColor(40, 20), QColor(Qt::red));
}

TEST(KRBaseWidget, fittedControllerViewFillsTheWidgetAndFollowsItsSize)
{
    KRBaseWidget host;
    host.resize(200, 100);
    // Qt holds back resize events for hidden widgets, so the host must be visible for the later
    // resize to reach the controller at once.
    host.show();
    // Created with new because the host becomes its parent, and Qt deletes children with their
    // parent.
    auto* controller = new KRBaseViewController;
    host.addViewControllerView(controller, true);
    EXPECT_EQ(controller->parentWidget(), &host);
    EXPECT_EQ(controller->geometry(), QRect(0, 0, 200, 100));
    host.resize(300, 150);
    EXPECT_EQ(controller->geometry(), QRect(0, 0, 300, 150));

    auto* loose = new KRBaseViewController;
    loose->setGeometry(5, 5, 10, 10);
    // With false the view keeps the geometry it had.
    host.addViewControllerView(loose, false);
    EXPECT_EQ(loose->geometry(), QRect(5, 5, 10, 10));
}

TEST(KRBaseWidget, backgroundAndDeclaredPropertiesAsTheNodeBase)
{
    KRBaseWidget widget;
    widget.resize(10, 10);
    // The components run from 0 to 1 as red, green, blue and alpha, so this is opaque blue.
    widget.setBackColor(KRColor{0, 0, 1, 1});
    widget.setToolTipLocalizable("no_such_tip");
    widget.awakeFromNib();
    // A key with no translation comes back as the key itself, so the test needs no string table
    // entry.
    EXPECT_EQ(widget.toolTip(), "no_such_tip");
    EXPECT_EQ(widget.grab().toImage().pixelColor(5, 5), QColor(Qt::blue));
}

TEST(KRToolbarItem, awakeFromNibLocalisesLabelAndTooltip)
{
    KRToolbarItem item;
    item.setText("before");
    // Called once without keys and again with them, so text set in code must survive the first
    // call and be replaced by the second.
    item.awakeFromNib();
    EXPECT_EQ(item.text(), "before");  // no keys: nothing changes
    item.setLocalizable("no_such_label");
    item.setToolTipLocalizable("no_such_tooltip");
    item.awakeFromNib();
    EXPECT_EQ(item.text(), "no_such_label");
    EXPECT_EQ(item.toolTip(), "no_such_tooltip");
}

#include "KRPopoverViewControllerTest.moc"
