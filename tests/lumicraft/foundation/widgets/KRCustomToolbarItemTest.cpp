/*
 * Checks a toolbar item that hosts another control and passes its own mouse presses on to a hosted
 * button. HeldButton sets up such an item, restarts a clock at every press and notes the time of
 * each click, while waitUntil lets real time pass with the event loop running. Times are therefore
 * compared with bounds rather than exact values. The last two tests need no clock: they cover the
 * button action called directly and the layout and title of an item.
 */
#include "KRCustomToolbarItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// An item hosting a continuous button, with the times (ms after the press) of each action.
struct HeldButton
{
    KRCustomToolbarItem item;
    QPushButton* button = new QPushButton;
    QElapsedTimer clock;
    std::vector<qint64> fired;

    explicit HeldButton(bool continuous = true)
    {
        // Auto-repeat is the setting that makes a button continuous for the item.
        button->setAutoRepeat(continuous);
        // The control is handed over before awakeFromNib, which places it inside the item.
        item.setCusomView(button);
        item.awakeFromNib();
        item.resize(60, 60);
        // The lambda keeps this pointer, so a HeldButton must stay where it was built and not be
        // copied or moved.
        QObject::connect(button, &QAbstractButton::clicked, [this] { fired.push_back(clock.elapsed()); });
    }
    // The event goes to the item and not to the button, so a click recorded in fired has come
    // through the item.
    void mouse(QEvent::Type type)
    {
        const QPointF at(10, 10);
        QMouseEvent event(type, at, item.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&item, &event);
    }
    void press()
    {
        // The clock starts before the event is sent, so a measured time is never shorter than the
        // real delay.
        clock.start();
        mouse(QEvent::MouseButtonPress);
    }
    void release() { mouse(QEvent::MouseButtonRelease); }
    // The limit counts from the last press, not from this call. Events are processed so that
    // timers can fire, and the short sleep keeps the loop from spinning.
    void waitUntil(qint64 ms)
    {
        while (clock.elapsed() < ms) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
    }
};

}  // namespace

TEST(KRCustomToolbarItem, shortClickFiresOnceOnRelease)
{
    HeldButton held;
    held.press();
    EXPECT_TRUE(held.button->property("isSelected").toBool());
    held.waitUntil(100);
    held.release();
    // The release at 100 comes before the first repeat is due at 200. Waiting on until 400 shows
    // that no late repeat adds a second click.
    held.waitUntil(400);
    EXPECT_EQ(held.fired.size(), 1u);
    EXPECT_FALSE(held.button->property("isSelected").toBool());
}

TEST(KRCustomToolbarItem, heldContinuousButtonRepeatsAfterTwoTenthsThenEveryEightyMilliseconds)
{
    HeldButton held;
    held.press();
    held.waitUntil(500);
    held.release();
    held.waitUntil(700);
    // 200, 280, 360, 440 and the release at 500; a busy machine may lose the last repeat.
    ASSERT_GE(held.fired.size(), 4u) << "fired at " << ::testing::PrintToString(held.fired);
    ASSERT_LE(held.fired.size(), 5u) << "fired at " << ::testing::PrintToString(held.fired);
    EXPECT_GE(held.fired[0], 200);
    // The first repeat is due at 200; the upper bound allows 60 ms of delay on a slow machine.
    EXPECT_LT(held.fired[0], 260);
    EXPECT_GE(held.fired[1] - held.fired[0], 80);
    EXPECT_GE(held.fired.back(), 500);  // the release
}

TEST(KRCustomToolbarItem, repeatsOfAnEarlierPressDoNotRunIntoTheNextOne)
{
    HeldButton held;
    held.press();
    held.waitUntil(100);
    held.release();
    held.waitUntil(150);
    // Drops the click of the first release, so that anything found later belongs to the second
    // press.
    held.fired.clear();
    held.press();  // the clock starts again; the first press's check would come at 50
    // The second press's own first repeat is due at 200, so until 180 only a leftover of the first
    // press, due at 50 on this clock, could fire.
    held.waitUntil(180);
    EXPECT_TRUE(held.fired.empty());
    held.release();
}

TEST(KRCustomToolbarItem, disabledOrPlainButtonsDoNotRepeatAndDisabledOnesNeitherLookPressedNorFire)
{
    HeldButton plain(false);
    plain.press();
    // Well past the 200 ms at which a continuous button would repeat, so the single click is the
    // one from the release.
    plain.waitUntil(350);
    plain.release();
    EXPECT_EQ(plain.fired.size(), 1u);

    HeldButton disabled;
    disabled.item.setEnabled(false);  // reaches the hosted button
    EXPECT_FALSE(disabled.button->isEnabled());
    // The item is enabled again and just the button disabled, so the item receives the press and
    // has to check the button itself.
    disabled.item.setEnabled(true);
    disabled.button->setEnabled(false);
    disabled.press();
    EXPECT_FALSE(disabled.button->property("isSelected").toBool());
    disabled.waitUntil(300);
    disabled.release();
    EXPECT_TRUE(disabled.fired.empty());
}

TEST(KRCustomToolbarItem, actionTogglesACheckableButton)
{
    QPushButton button;
    button.setCheckable(true);
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    // Called without any item: the action alone flips the checked state and emits clicked.
    KRCustomToolbarItem::buttonAction(&button);
    EXPECT_TRUE(button.isChecked());
    KRCustomToolbarItem::buttonAction(&button);
    EXPECT_FALSE(button.isChecked());
    EXPECT_EQ(clicks, 2);
}

TEST(KRCustomToolbarItem, awakeFromNibHostsTheControlAndShowsTheLocalisedTitle)
{
    KRCustomToolbarItem item;
    auto* slider = new QSlider;
    item.setCusomView(slider);
    // A key without a translation is shown as it is, which gives the test a known title.
    item.setLocalizable("no_such_title_key");
    item.awakeFromNib();
    EXPECT_EQ(slider->parentWidget(), item.viewBack());
    EXPECT_FALSE(slider->testAttribute(Qt::WA_TransparentForMouseEvents));  // sliders take drags
    EXPECT_EQ(item.view()->parentWidget(), &item);
    EXPECT_EQ(item.labelTitle()->text(), "no_such_title_key");
    EXPECT_TRUE(item.isShowTitle());

    item.setIsShowTitle(false);
    // The title is hidden by limiting its height to 0, and showing it again restores kTitleHeight.
    EXPECT_EQ(item.labelTitle()->maximumHeight(), 0);
    item.setIsShowTitle(true);
    EXPECT_EQ(item.labelTitle()->maximumHeight(), KRCustomToolbarItem::kTitleHeight);

    KRCustomToolbarItem untitled;
    untitled.awakeFromNib();
    EXPECT_EQ(untitled.title(), "");
}
