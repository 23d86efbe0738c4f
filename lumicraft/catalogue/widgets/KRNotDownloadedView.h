#pragma once

#include <QRectF>

class QPainter;

// The badge over a design whose file is not on disk: a grey veil and the download icon in the
// top-left corner, a fifth of the shorter side.
class KRNotDownloadedView
{
public:
    static void drawRect(QPainter& painter, const QRectF& bounds);
};
