#pragma once

#include "KRPrintPageSource.h"
#include "KRToolImageLayout.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>

class KRPrinterManager;

// The one page of a tool print: the selected paper with one image on it, laid out by
// KRToolImageLayout (filled by default, turned to the paper's orientation) in the image area: the
// whole paper when printing borderless, the paper's printable area when printing with margins, so
// that nothing is drawn where the printer cannot print. For the print run.
// The image may be a reduced decode of the file; imageSize is the file's own upright pixel size,
// which the layout uses. Made on the print worker; the print run asks for its view on the main
// thread.
class KRToolImagePrintView : public KRPrintPageSource
{
public:
    // orientation: the printer's orientation for the page.
    KRToolImagePrintView(KRPrinterManager& printers, const QImage& image, const QSizeF& imageSize, KROrientation orientation);

    KRToolImageLayout::Fitting fitting() const { return mFitting; }
    void setFitting(KRToolImageLayout::Fitting fitting) { mFitting = fitting; }
    bool isAutoRotation() const { return mIsAutoRotation; }
    void setIsAutoRotation(bool isAutoRotation) { mIsAutoRotation = isAutoRotation; }

    // The page rectangle of the selected printer's paper, in points: origin (0, 0), width
    // |left| + |right| and height |top| + |bottom| of its application paper rectangle; empty when
    // the printer has no paper geometry.
    static QRectF printFrame(const KRPrinterManager& printers);
    // Where the image is laid out on that page, in points: the page itself when the printer prints
    // borderless; with margins, its printable area (the size of the application page rectangle)
    // where the margins of each side of the sheet put it, turned with a landscape page; empty when
    // the page is.
    static QRectF imageArea(const KRPrinterManager& printers);

    int pageCount() const override { return 1; }
    // A sheet of the page rectangle in print units with the image view where the layout puts it in
    // the image area, clipped to that area; none when the page rectangle is empty.
    std::shared_ptr<ViewNode> printView(int index) override;
    KROrientation pageOrientation(int) override { return mOrientation; }

private:
    KRPrinterManager& mPrinters;
    QImage mImage;
    QSizeF mImageSize;
    KROrientation mOrientation;
    KRToolImageLayout::Fitting mFitting = KRToolImageLayout::Fitting::Fill;
    bool mIsAutoRotation = true;
};
