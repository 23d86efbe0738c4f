#pragma once

#include <QColor>

// The brand colour. Header-only, so Basekit itself needs no GUI library; users link Qt6::Gui.
namespace WNColorExtension {

inline QColor varnelColor()
{
    return QColor::fromRgbF(16.0f / 255.0f, 33.0f / 255.0f, 139.0f / 255.0f, 1.0f);
}

}  // namespace WNColorExtension
