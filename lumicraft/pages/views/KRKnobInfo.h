#pragma once

#include <QPainterPath>
#include <QRectF>

// One drawn knob of a knob area: which knob (position) and where (the area's own coordinates).
// Positions: 0 bottom left, 1 bottom right, 2 top left, 3 top right, 4 a line's start, 5 its end.
struct KRKnobInfo
{
    quint64 position = 0;
    QRectF rect;
};

// The knobs of arch text: the middle one moves the arch's radius, the two end ones its angles.
enum class KRArchKnob : quint64 {
    middle = 0,
    end = 1,
};

// One knob of arch text, with its outline for hit tests.
struct KRArchKnobInfo
{
    KRArchKnob knob = KRArchKnob::middle;
    QPainterPath path;
};
