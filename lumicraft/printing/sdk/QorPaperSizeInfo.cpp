/*
 * Fills one paper-geometry record along one of two paths, chosen by the constructor. The native
 * path copies the SDK's rectangles across, while the driverless path derives margins and image
 * area from the printing information or from a property list compiled into the program. Lookups in
 * that list go through shared helpers that turn a missing table, paper or number into zero instead
 * of an error. Landscape margins are first worked out for the upright sheet and then turned in one
 * place.
 */
#include "sdk/QorPaperSizeInfo.h"

#include <WNPropertyListSerialization.h>

#include <QFile>

namespace {

const QString kTablePath = QStringLiteral(":/printing/PaperSizeInfo.plist");

// The entry of a paper in one of the table's dictionaries.
QVariantMap paperEntry(const QString& tableKey, int64_t paperID)
{
    // A missing level yields an invalid variant, whose map is empty, so an unknown paper ends as
    // an empty entry and its numbers read as 0.
    return QorPaperSizeInfo::paperSizeInfo().value(tableKey).toMap().value(QString::number(paperID)).toMap();
}

// The table holds its numbers as 32-bit floats.
double floatNumber(const QVariantMap& entry, const QString& key)
{
    // Narrowing to float and widening again is deliberate: 0.1 comes back as about 0.100000001,
    // while whole numbers up to 16,777,216 stay exact.
    return static_cast<float>(entry.value(key).toDouble());
}

}  // namespace

QorPaperSizeInfo::QorPaperSizeInfo(const PAPER_SIZE_INF& paperSizeInfo, const QOR_PRINTINGINF& printingInfo)
{
    setProperty(paperSizeInfo, printingInfo);
}

QorPaperSizeInfo::QorPaperSizeInfo(const PAPER_SIZE_INF&, const QOR_PRINTINGINF& printingInfo, int64_t paperID, bool isNoMargin)
{
    setAirPrintProperty(printingInfo, paperID, isNoMargin);
}

void QorPaperSizeInfo::setProperty(const PAPER_SIZE_INF& paperSizeInfo, const QOR_PRINTINGINF& printingInfo)
{
    mTrimMode = paperSizeInfo.trimMode;
    mResolution = {paperSizeInfo.resolution[0], paperSizeInfo.resolution[1]};
    mPageMarginRect = rectWithPMRect(paperSizeInfo.pageMargin);
    mApplicationPaperRect = rectWithPMRect(paperSizeInfo.applicationPaper);
    mApplicationPageRect = rectWithPMRect(paperSizeInfo.applicationPage);
    mDrawImagePaperRect = rectWithPMRect(paperSizeInfo.drawImagePaper);
    mExpandImagePaperRect = rectWithPMRect(paperSizeInfo.expandImagePaper);
    mPrinterPaperRect = rectWithPMRect(paperSizeInfo.printerPaper);
    mPrinterPageRect = rectWithPMRect(paperSizeInfo.printerPage);
    // The SDK writes the disc centre's x at offset 888 and its y at 880.
    mXyCenterForCDR = {static_cast<double>(printingInfo.discCenterY), static_cast<double>(printingInfo.discCenterX)};
}

void QorPaperSizeInfo::setAirPrintProperty(const QOR_PRINTINGINF& printingInfo, int64_t paperID, bool isNoMargin)
{
    if (isNoMargin) {
        // The margins must be set before the next line, which grows the paper by them. They are
        // already turned for the page's orientation, as are the paper's width and height.
        mPageMarginRect = pageMarginRectWithPaperID(paperID, printingInfo.orientation);
        mDrawImagePaperRect = drawImagePaperRect(printingInfo, mPageMarginRect);
    } else {
        mPageMarginRect = pageMarginRectWithPrintingInfo(printingInfo);
        mDrawImagePaperRect = {};
    }
    mTrimMode = printingInfo.trimMode;
    mResolution
        = {static_cast<double>(printingInfo.resolutionHorizontal), static_cast<double>(printingInfo.resolutionVertical)};
    // The height goes first in these calls; swapped arguments would compile and silently exchange
    // the sides.
    mApplicationPaperRect = rectWithNSSize(printingInfo.paperHeight, printingInfo.paperWidth);
    mApplicationPageRect = rectWithNSSize(printingInfo.printableHeight, printingInfo.printableWidth);
    mExpandImagePaperRect = {};
    mPrinterPaperRect = rectWithNSSize(printingInfo.printerPaperHeight, printingInfo.printerPaperWidth);
    mPrinterPageRect = {};
    mXyCenterForCDR = centerOffsetForCDRWithPaperID(paperID);
}

QorEdgeRect QorPaperSizeInfo::pageMarginRectWithPaperID(int64_t paperID, int64_t orientation)
{
    const QVariantMap entry = paperEntry(QStringLiteral("PageMarginRect"), paperID);
    const double left = floatNumber(entry, QStringLiteral("left"));
    const double top = floatNumber(entry, QStringLiteral("top"));
    const double right = floatNumber(entry, QStringLiteral("right"));
    const double bottom = floatNumber(entry, QStringLiteral("bottom"));
    const QorEdgeRect upright{left, top, right, bottom};
    // Every orientation value other than 1 counts as landscape.
    return orientation == 1 ? upright : turnedForLandscape(upright);
}

QorEdgeRect QorPaperSizeInfo::pageMarginRectWithPrintingInfo(const QOR_PRINTINGINF& printingInfo)
{
    const bool portrait = printingInfo.orientation == 1;
    // For landscape the page's width is the sheet's height, so the sides are swapped back to match
    // the upright left and top margins.
    const double sheetWidth = double(portrait ? printingInfo.paperWidth : printingInfo.paperHeight);
    const double sheetHeight = double(portrait ? printingInfo.paperHeight : printingInfo.paperWidth);
    const double printableWidth = double(portrait ? printingInfo.printableWidth : printingInfo.printableHeight);
    const double printableHeight = double(portrait ? printingInfo.printableHeight : printingInfo.printableWidth);
    const double left = printingInfo.leftMargin;
    const double top = printingInfo.topMargin;
    // A 100 by 200 sheet with an 89 by 184 printable area, left 3 and top 11 gives {3, 11, -8,
    // -5}; as landscape this becomes {11, 8, -5, -3}.
    const QorEdgeRect upright{left, top, -(sheetWidth - printableWidth - left), -(sheetHeight - printableHeight - top)};
    return portrait ? upright : turnedForLandscape(upright);
}

QorEdgeRect QorPaperSizeInfo::turnedForLandscape(const QorEdgeRect& upright)
{
    // Signs flip where a horizontal offset becomes a vertical one. Apply this once only: a second
    // call turns the page further and does not restore the upright margins.
    return {upright.top, -upright.right, upright.bottom, -upright.left};
}

QorEdgeRect QorPaperSizeInfo::drawImagePaperRect(const QOR_PRINTINGINF& printingInfo, const QorEdgeRect& marginRect)
{
    // Margins {-36, -36, 36, 36} on a 1000 by 1500 paper give {-36, -36, 1036, 1536}.
    return {marginRect.left, marginRect.top, printingInfo.paperWidth + marginRect.right,
            printingInfo.paperHeight + marginRect.bottom};
}

QorSize QorPaperSizeInfo::centerOffsetForCDRWithPaperID(int64_t paperID)
{
    const QVariantMap entry = paperEntry(QStringLiteral("xyCenterForCDR"), paperID);
    return {floatNumber(entry, QStringLiteral("width")), floatNumber(entry, QStringLiteral("height"))};
}

QVariantMap QorPaperSizeInfo::paperSizeInfo()
{
    // A compiled-in resource: read once.
    static const QVariantMap table = [] {
        // The result is kept for the life of the process, including the empty map left by a failed
        // open, so there is no second attempt.
        QFile file(kTablePath);
        return file.open(QIODevice::ReadOnly) ? WNPropertyListSerialization::propertyListWithData(file.readAll()).toMap()
                                              : QVariantMap();
    }();
    return table;
}

QorEdgeRect QorPaperSizeInfo::rectWithPMRect(const QOR_RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

QorEdgeRect QorPaperSizeInfo::rectWithNSSize(int64_t height, int64_t width)
{
    return {0, 0, static_cast<double>(width), static_cast<double>(height)};
}
