#pragma once

#include "KRFlipView.h"

class KRTrackingViewDelegate;

// A view that hands every mouse event it receives, after its own handling (which passes the event
// on to its superview), to an event delegate: presses, releases, moves, drags, and the pointer
// entering and leaving its bounds. Main thread only.
class KRTrackingView : public KRFlipView
{
public:
    KRTrackingView() = default;
    explicit KRTrackingView(const QRectF& frame)
        : KRFlipView(frame)
    {
    }

    // Not owned.
    KRTrackingViewDelegate* eventDelegate() const { return mEventDelegate; }
    void setEventDelegate(KRTrackingViewDelegate* delegate) { mEventDelegate = delegate; }

    void mouseDown(const ViewEvent& event) override;
    void mouseUp(const ViewEvent& event) override;
    void mouseMoved(const ViewEvent& event) override;
    void mouseEntered(const ViewEvent& event) override;
    void mouseExited(const ViewEvent& event) override;
    void mouseDragged(const ViewEvent& event) override;

protected:
    // Tells the event delegate, when one is set.
    void sendEvent(const ViewEvent& event, quint64 type);

private:
    KRTrackingViewDelegate* mEventDelegate = nullptr;
};
