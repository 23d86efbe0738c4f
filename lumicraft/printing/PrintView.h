#pragma once

#include "sdk/QorEdgeRect.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>

struct QorPageFormat;
class QorPaperSizeInfo;

// What a view print puts on paper: the print view's frame on the page and, inside it, the frame of
// the snapshot of the view to print, both in points (72 per inch), worked out from the selected
// printer's paper geometry; and the one-page PDF with the snapshot drawn there.
//
// With margins the print view covers the geometry's page rectangle; borderless it covers the whole
// paper and the snapshot is scaled and centred on it (it may overhang the paper, which cuts it).
class PrintView
{
public:
    // geometry: the selected printer's paper geometry, null when it has none (every frame is then
    // empty); isMarginExists: printing with margins; isAirPrint: a driverless printer;
    // viewSize: the frame size of the view to print, in the geometry's dots; snapshot: its image.
    PrintView(const QorPaperSizeInfo* geometry, bool isMarginExists, bool isAirPrint, const QSizeF& viewSize,
              const QImage& snapshot);

    // ---- Properties
    // The print view's frame in points. With margins: origin (left, top) of the page rectangle and
    // size (right, bottom), the edges themselves; borderless: origin (0, 0), the paper's size.
    QRectF frame() const { return mFrame; }
    // The snapshot's frame inside the print view, in points.
    QRectF imageFrame() const { return mImageFrame; }
    QImage snapshot() const { return mSnapshot; }

    // ---- Drawing
    // A one-page PDF at 360 dpi on paperSize (points): the print view placed at its frame, the
    // snapshot scaled proportionally to fit the image frame and centred there, nothing drawn outside
    // the print view. Empty bytes when paperSize is empty.
    QByteArray pdfData(const QSizeF& paperSize) const;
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
    QImage mSnapshot;
};
