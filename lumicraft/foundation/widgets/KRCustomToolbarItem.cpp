/*
 * Hosts a control above a title label and plays the mouse presses of a hosted button itself.
 * awakeFromNib() must run after the control and the keys are set, as it puts the parts together. A
 * press marks the button and may start a chain of single-shot timers; the release stops the chain
 * and fires the action through buttonAction(), which the repeats use as well.
 */
#include "KRCustomToolbarItem.h"

#include "KRLocalization.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The pressed look of a toolbar button. Not QAbstractButton::setDown, which would start the
// button's own repeat timer.
constexpr char kSelectedProperty[] = "isSelected";

}  // namespace

KRCustomToolbarItem::KRCustomToolbarItem(QWidget* parent)
    : QWidget(parent)
    , mView(new QWidget)
    , mViewBack(new QWidget(mView))
    , mLabelTitle(new QLabel(mView))
{
    auto* backLayout = new QVBoxLayout(mViewBack);
    backLayout->setContentsMargins(0, 0, 0, 0);
    mLabelTitle->setAlignment(Qt::AlignCenter);
    mLabelTitle->setFixedHeight(kTitleHeight);
    auto* viewLayout = new QVBoxLayout(mView);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    viewLayout->setSpacing(0);
    viewLayout->addWidget(mViewBack, 1);
    viewLayout->addWidget(mLabelTitle);
}

void KRCustomToolbarItem::awakeFromNib()
{
    // The constructor leaves mView without a parent, so this holds on the first call only and a
    // repeated call adds no second layout.
    if (!mView->parentWidget()) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(mView);
    }
    if (mCusomView) {
        mViewBack->layout()->addWidget(mCusomView);
        // Presses on a hosted button reach the item, which runs the press and the repeats.
        if (qobject_cast<QAbstractButton*>(mCusomView))
            mCusomView->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setTitle(mLocalizable.isEmpty() ? QString() : KRLocalizedString(mLocalizable));
    mIsShowTitle = true;
    if (!mToolTipLocalizable.isEmpty())
        setToolTip(KRLocalizedString(mToolTipLocalizable));
}

void KRCustomToolbarItem::setTitle(const QString& title)
{
    mTitle = title;
    mLabelTitle->setText(title);
}

void KRCustomToolbarItem::setIsShowTitle(bool show)
{
    if (show == mIsShowTitle)
        return;
    mIsShowTitle = show;
    // The label shrinks to height 0 and stays in the layout, which gives the background view the
    // freed space.
    mLabelTitle->setFixedHeight(show ? kTitleHeight : 0);
    if (mView->layout())
        mView->layout()->invalidate();
    updateGeometry();
}

QAbstractButton* KRCustomToolbarItem::enabledHostedButton() const
{
    auto* button = qobject_cast<QAbstractButton*>(mCusomView.data());
    return button && button->isEnabled() ? button : nullptr;
}

void KRCustomToolbarItem::buttonAction(QAbstractButton* button)
{
    if (!button || !button->isEnabled())
        return;
    if (button->isCheckable())
        button->setChecked(!button->isChecked());
    // The signal is sent directly, without pressed or released, and carries the state after the
    // toggle.
    emit button->clicked(button->isChecked());
}

void KRCustomToolbarItem::scheduleRepeat(QAbstractButton* button, int delay)
{
    const quint64 press = mPressNumber;
    QPointer<QAbstractButton> target(button);
    QTimer::singleShot(delay, this, [this, press, target] {
        // Suppose press 1 ends at 150 ms and press 2 starts at 180 ms. The first timer fires at
        // 200 ms with the mouse down, but its number 1 no longer matches 2, so it stops. The
        // guarded target covers a button deleted meanwhile.
        if (!mIsMouseDown || press != mPressNumber || !target)
            return;
        buttonAction(target);
        scheduleRepeat(target, kRepeatInterval);
    });
}

void KRCustomToolbarItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    mIsMouseDown = true;
    // QWidget passes double clicks to this handler too, so each press in fast clicking gets its
    // own number.
    ++mPressNumber;
    if (QAbstractButton* button = enabledHostedButton()) {
        button->setProperty(kSelectedProperty, true);
        // autoRepeat serves only as a flag here; the delays are the item's own. Holding for 300 ms
        // fires at 200 and 280 ms, and once more on release.
        if (button->autoRepeat())
            scheduleRepeat(button, kFirstRepeatDelay);
    }
}

void KRCustomToolbarItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    mIsMouseDown = false;
    if (QAbstractButton* button = enabledHostedButton()) {
        buttonAction(button);
        button->setProperty(kSelectedProperty, false);
    }
}
