/*
 * Reports mouse events to a delegate: each override first runs the base class's handling and then
 * passes the event with its type number to sendEvent.
 */
#include "KRTrackingView.h"

#include "KRTrackingViewDelegate.h"

void KRTrackingView::mouseDown(const ViewEvent& event)
{
    KRFlipView::mouseDown(event);
    sendEvent(event, KRTrackingViewDelegate::eventTypeMouseDown);
}

void KRTrackingView::mouseUp(const ViewEvent& event)
{
    KRFlipView::mouseUp(event);
    sendEvent(event, KRTrackingViewDelegate::eventTypeMouseUp);
}

void KRTrackingView::mouseMoved(const ViewEvent& event)
{
    KRFlipView::mouseMoved(event);
    sendEvent(event, KRTrackingViewDelegate::eventTypeMouseMoved);
}

void KRTrackingView::mouseEntered(const ViewEvent& event)
{
    KRFlipView::mouseEntered(event);
    sendEvent(event, KRTrackingViewDelegate::eventTypeMouseEntered);
}

void KRTrackingView::mouseExited(const ViewEvent& event)
{
    KRFlipView::mouseExited(event);
    sendEvent(event, KRTrackingViewDelegate::eventTypeMouseExited);
}

void KRTrackingView::mouseDragged(const ViewEvent& event)
{
    KRFlipView::mouseDragged(event);
    sendEvent(event, KRTrackingViewDelegate::eventTypeMouseDragged);
}

void KRTrackingView::sendEvent(const ViewEvent& event, quint64 type)
{
    // The pointer is read after the base handling, so a delegate cleared during that handling is
    // no longer called. As it is not owned, it must be cleared before the delegate is destroyed.
    if (mEventDelegate)
        mEventDelegate->trackingViewReceivedEvent(event, type);
}
