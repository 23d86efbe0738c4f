#pragma once

#include <QColor>

// The colours of the tool's window, shared by its views and buttons.
namespace KRToolColors {

// The bar's buttons: enabled, and the selected view's button.
inline QColor barButton() { return QColor(254, 254, 254); }
inline QColor selectedBarButton() { return QColor(228, 228, 228); }
// The messages of the drop and clip views, and the clip buttons' face.
inline QColor message() { return QColor(96, 129, 194); }
inline QColor clipButton() { return QColor(96, 129, 194); }
inline QColor clipButtonUnderMouse() { return QColor(116, 149, 214); }

}  // namespace KRToolColors
