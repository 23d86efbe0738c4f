#pragma once

#include "sdk/PaperSizeInf.h"
#include "sdk/QorEdgeRect.h"

#include <QVariantMap>

#include <cstdint>

// The paper geometry of the selected printer and paper: paper, printable area, margins, the area
// an image covers for borderless printing, trim mode, resolution and the centre of a printable
// disc. Rectangles are edges (left, top, right, bottom) in dots at resolution().
//
// Native printers give everything through the SDK's paper-size information; driverless printers
// give only the printing information, so their borderless margins and disc centre come from the
// application's table PaperSizeInfo.plist (keys are SDK paper IDs as decimal text).
//
// The margin rectangle holds where the edges of the printable area (with margins) or of the image
// area (borderless) lie from the same edges of the paper, positive rightward and downward, for the
// page as it is laid out: margins of 3, 11, 8 and 5 dots on the left, top, right and bottom give
// {3, 11, -8, -5}; an image area 36 dots past every edge gives {-36, -36, 36, 36}. A landscape page lies on the
// upright sheet turned a quarter turn clockwise, so its left margin is the sheet's top one and its
// top margin the sheet's right one.
class QorPaperSizeInfo
{
public:
    QorPaperSizeInfo() = default;
    // Native geometry.
    QorPaperSizeInfo(const PAPER_SIZE_INF& paperSizeInfo, const QOR_PRINTINGINF& printingInfo);
    // Driverless geometry; the paper-size information is not read.
    QorPaperSizeInfo(const PAPER_SIZE_INF& paperSizeInfo, const QOR_PRINTINGINF& printingInfo, int64_t paperID,
                     bool isNoMargin);

    int64_t trimMode() const { return mTrimMode; }
    QorSize resolution() const { return mResolution; }
    QorSize xyCenterForCDR() const { return mXyCenterForCDR; }
    QorEdgeRect pageMarginRect() const { return mPageMarginRect; }
    QorEdgeRect applicationPaperRect() const { return mApplicationPaperRect; }
    QorEdgeRect applicationPageRect() const { return mApplicationPageRect; }
    QorEdgeRect drawImagePaperRect() const { return mDrawImagePaperRect; }
    QorEdgeRect expandImagePaperRect() const { return mExpandImagePaperRect; }
    QorEdgeRect printerPaperRect() const { return mPrinterPaperRect; }
    QorEdgeRect printerPageRect() const { return mPrinterPageRect; }

    // The borderless margins of a paper from the table; portrait edges for orientation 1, turned
    // for landscape otherwise. Zero when the paper is not in the table.
    static QorEdgeRect pageMarginRectWithPaperID(int64_t paperID, int64_t orientation);
    // The margins of each side of the page with margins. The printing information gives the paper
    // and the printable area as the page is oriented, but the left and top margins of the upright
    // sheet; its right and bottom margins are what the printable area leaves of the sheet.
    static QorEdgeRect pageMarginRectWithPrintingInfo(const QOR_PRINTINGINF& printingInfo);
    // The margin rectangle of the upright sheet as a landscape page on it sees it:
    // {top, -right, bottom, -left}.
    static QorEdgeRect turnedForLandscape(const QorEdgeRect& upright);
    // The area an image must cover for borderless printing: the paper grown by the margins.
    static QorEdgeRect drawImagePaperRect(const QOR_PRINTINGINF& printingInfo, const QorEdgeRect& marginRect);
    // The disc centre of a paper from the table; zero when the paper is not in the table.
    static QorSize centerOffsetForCDRWithPaperID(int64_t paperID);
    // The table, read afresh on every call; empty when it cannot be read.
    static QVariantMap paperSizeInfo();
    static QorEdgeRect rectWithPMRect(const QOR_RECT& rect);
    // {0, 0, width, height} from a height and a width.
    static QorEdgeRect rectWithNSSize(int64_t height, int64_t width);

private:
    void setProperty(const PAPER_SIZE_INF& paperSizeInfo, const QOR_PRINTINGINF& printingInfo);
    void setAirPrintProperty(const QOR_PRINTINGINF& printingInfo, int64_t paperID, bool isNoMargin);

    int64_t mTrimMode = 0;
    QorSize mResolution;
    QorSize mXyCenterForCDR;
    QorEdgeRect mPageMarginRect;
    QorEdgeRect mApplicationPaperRect;
    QorEdgeRect mApplicationPageRect;
    QorEdgeRect mDrawImagePaperRect;
    QorEdgeRect mExpandImagePaperRect;
    QorEdgeRect mPrinterPaperRect;
    QorEdgeRect mPrinterPageRect;
};
