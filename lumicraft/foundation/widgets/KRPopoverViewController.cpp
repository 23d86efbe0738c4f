/*
 * Shows the controller inside a separate top-level frame that it owns itself. The first show moves
 * the controller into the frame's layout, which makes the frame its parent; later shows reuse that
 * arrangement. Each way of closing ends in a Hide event on the frame, and the event filter turns
 * that into popoverViewDidClose().
 */
#include "KRPopoverViewController.h"

#include <QEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace {

Qt::WindowFlags popoverFlags(KRPopoverViewController::Behavior behavior)
{
    // Qt closes a Qt::Popup window by itself on a click outside it; a tool window stays until it
    // is hidden.
    if (behavior == KRPopoverViewController::BehaviorTransient)
        return Qt::Popup;
    return Qt::Tool | Qt::FramelessWindowHint;
}

}  // namespace

KRPopoverViewController::KRPopoverViewController(QWidget* parent)
    : KRBaseViewController(parent)
    , mPopover(std::make_unique<QFrame>(nullptr, popoverFlags(mBehavior)))
{
    mPopover->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(mPopover.get());
    layout->setContentsMargins(0, 0, 0, 0);
    mPopover->installEventFilter(this);
}

KRPopoverViewController::~KRPopoverViewController()
{
    // The popover holds this controller while it shows it: take it out before the popover goes.
    mPopover->removeEventFilter(this);
    // As a child of the frame, this controller would be deleted a second time when mPopover is
    // destroyed.
    if (parentWidget() == mPopover.get())
        setParent(nullptr);
}

void KRPopoverViewController::changeBehavior(Behavior behavior)
{
    mBehavior = behavior;
    // Read first, because setWindowFlags() hides a visible window.
    const bool shown = mPopover->isVisible();
    mPopover->setWindowFlags(popoverFlags(behavior));
    if (shown)
        mPopover->show();
}

void KRPopoverViewController::showPopoverToView(QWidget* view)
{
    if (!view)
        return;
    if (parentWidget() != mPopover.get())
        mPopover->layout()->addWidget(this);
    // A hidden child takes no room in a layout, so this has to precede adjustSize(), whose height
    // the centring below uses. A popover 200 high beside a view 40 high starts 80 above the view's
    // top.
    show();
    mPopover->adjustSize();
    const QPoint rightEdge = view->mapToGlobal(QPoint(view->width(), view->height() / 2));
    mPopover->move(rightEdge.x(), rightEdge.y() - mPopover->height() / 2);
    mPopover->show();
    setFocus(Qt::PopupFocusReason);
}

void KRPopoverViewController::closePopover()
{
    mPopover->hide();
}

bool KRPopoverViewController::isPopoverShown() const
{
    return mPopover->isVisible();
}

bool KRPopoverViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mPopover.get() && event->type() == QEvent::Hide)
        popoverDidClose();
    return KRBaseViewController::eventFilter(watched, event);
}

void KRPopoverViewController::popoverDidClose()
{
    popoverViewDidClose();
}
