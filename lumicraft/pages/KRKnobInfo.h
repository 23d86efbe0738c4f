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

// One knob of arch text: 0 the middle knob, 1 an end knob, with its outline for hit tests.
struct KRArchKnobInfo
{
    quint64 knob = 0;
    QPainterPath path;
};
