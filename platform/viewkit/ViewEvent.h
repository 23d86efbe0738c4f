#pragma once

#include <QPointF>
#include <QString>

// One mouse, wheel or key event as the host widget hands it to the tree.
// Locations are in window coordinates: the coordinates the root node's frame is given in
// (the host widget's own), with y growing downward. A formula written for an upward y axis
// uses windowHeight - y.
struct ViewEvent
{
    enum class Type { MouseDown, MouseDragged, MouseUp, MouseMoved, MouseEntered, MouseExited, ScrollWheel, KeyDown, KeyUp };

    Type type = Type::MouseDown;
    QPointF locationInWindow;               // window coordinates, y downward
    QPointF delta;                          // drags: movement since the previous event, y downward
    QPointF scrollingDelta;                 // wheel: pixels, positive = content moves right/down
    double windowHeight = 0.0;              // height of the host, for upward-y formulas
    Qt::MouseButton button = Qt::NoButton;  // the button that changed (down, up)
    Qt::MouseButtons buttons = Qt::NoButton;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    int clickCount = 0;      // 1 single press, 2 double press
    int key = 0;             // Qt::Key of a key event
    QString characters;      // text typed by a key event
    bool isARepeat = false;  // key held down and repeating
};
