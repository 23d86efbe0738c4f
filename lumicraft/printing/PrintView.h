#pragma once

#include "sdk/QorEdgeRect.h"

#include <QRectF>
#include <QSizeF>

struct QorPageFormat;
class QorPaperSizeInfo;

// Where a view print (the test print) puts the view on paper: the print view's frame on the page
// and, inside it, the frame the view is fitted into, both in points (72 per inch), worked out from
// the selected printer's paper geometry.
//
// With margins the print view covers the geometry's page rectangle; borderless it covers the whole
// paper and the view is scaled and centred on it (it may overhang the paper, which cuts it).
class PrintView
{
public:
    // geometry: the selected printer's paper geometry, null when it has none (every frame is then
    // empty); isMarginExists: printing with margins; isAirPrint: a driverless printer;
    // viewSize: the frame size of the view to print, in the geometry's dots.
    PrintView(const QorPaperSizeInfo* geometry, bool isMarginExists, bool isAirPrint, const QSizeF& viewSize);

    // ---- Properties
    // The print view's frame in points. With margins: origin (left, top) of the page rectangle and
    // size (right, bottom), the edges themselves; borderless: origin (0, 0), the paper's size.
    QRectF frame() const { return mFrame; }
    // The frame the view is fitted into (scaled proportionally and centred), inside the print
    // view, in points.
    QRectF imageFrame() const { return mImageFrame; }

    // The paper of a page format in points, following its orientation; empty for null.
    static QSizeF paperSize(const QorPageFormat* pageFormat);

    // ---- Geometry rules
    // value × to ÷ from; 0 when from is 0.
    static double convertValueToTargetResolution(double value, unsigned from, unsigned to);
    // Each of the four edges × to ÷ from; the zero rectangle for null or when from is 0.
    static QorEdgeRect convertRectToTargetResolution(const QorEdgeRect* rect, unsigned from, unsigned to);
    // The factor that scales an image of imageSize for a borderless page of pageSize, both in
    // points: the governing side and the printer kind decide it (see the .cpp), and it is worked
    // out once more on the side the scaled image overhangs. 0 when either size is empty.
    static double borderlessScale(const QSizeF& pageSize, const QSizeF& imageSize, bool isAirPrint);

private:
    QRectF mFrame;
    QRectF mImageFrame;
};
