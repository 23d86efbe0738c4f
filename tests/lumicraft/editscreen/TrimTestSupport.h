#pragma once

// Mouse work on the trimming sheet's crop frame, as the preview hands it over.

#include "KRTrimArea.h"
#include "ViewEvent.h"

#include <optional>

// A left-button event at a window location; drags carry their movement since the previous event.
inline ViewEvent trimMouseEvent(ViewEvent::Type type, const QPointF& location, const QPointF& delta = QPointF())
{
    ViewEvent event;
    event.type = type;
    event.locationInWindow = location;
    event.delta = delta;
    event.button = Qt::LeftButton;
    return event;
}

// Presses the knob (none: the frame's middle) of area.
inline void pressTrimArea(KRTrimArea& area, std::optional<KRTrimKnob> knob)
{
    const QPointF point = knob ? area.knobRectAtPosition(*knob).center() : area.bounds().center();
    area.mouseDown(trimMouseEvent(ViewEvent::Type::MouseDown, area.convertPointToView(point, nullptr)));
}

// Presses the knob (none: the frame's middle), drags to the window location (a knob) or by the
// movement (a move), and releases.
inline void dragTrimArea(KRTrimArea& area, std::optional<KRTrimKnob> knob, const QPointF& to, const QPointF& delta = QPointF())
{
    pressTrimArea(area, knob);
    area.mouseDragged(trimMouseEvent(ViewEvent::Type::MouseDragged, to, delta));
    area.mouseUp(trimMouseEvent(ViewEvent::Type::MouseUp, to));
}
