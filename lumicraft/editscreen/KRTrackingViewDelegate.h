#pragma once

#include <QtGlobal>

struct ViewEvent;

// Told of every mouse event a tracking view receives, after the view's own handling.
class KRTrackingViewDelegate
{
public:
    // Event types: 0 down, 1 up, 2 moved, 3 entered, 4 exited, 5 dragged.
    enum EventType : quint64 {
        eventTypeMouseDown = 0,
        eventTypeMouseUp = 1,
        eventTypeMouseMoved = 2,
        eventTypeMouseEntered = 3,
        eventTypeMouseExited = 4,
        eventTypeMouseDragged = 5,
    };

    virtual ~KRTrackingViewDelegate() = default;
    virtual void trackingViewReceivedEvent(const ViewEvent& event, quint64 type) = 0;
};
