#pragma once

#include "KRAddressObjectBase.h"
#include "KRFontDataInfo.h"
#include "KRTextAttributes.h"

#include <QString>

#include <memory>

class KRTemplateAddressItemObject;
class KRTextLayout;
class KRVerticalTextView;

// One address-book field drawn into its template box, horizontally or as one vertical column,
// with a font size in print units fitted to the box (or given), rounded down to whole points.
// The text is converted once (full width, kanji numerals, vertical dashes and brackets). The
// laid-out text, and the column view of vertical text, are rebuilt when the text, the font or the
// frame change, never while painting.
//
//     auto item = KRAddressItemView::initWithObjectInfo(box, record.address1(), fontInfo);
//     block->addSubview(item);            // at print units, scale 1.0
class KRAddressItemView : public KRAddressObjectBase
{
public:
    KRAddressItemView();
    ~KRAddressItemView() override;

    // The fitted view: printing frame = the box's (relativeCoordinates, size); the font size is the
    // largest in steps of one print unit from the box's standard size down to its minimum at which
    // the text fits. None without a box.
    static std::shared_ptr<KRAddressItemView> initWithObjectInfo(const std::shared_ptr<KRTemplateAddressItemObject>& info,
                                                                 const QString& data, const KRFontDataInfo& fontInfo);
    // The view at a given frame (print units) and print font size; the box's angle still applies.
    // None without a box.
    static std::shared_ptr<KRAddressItemView> initWithPrintingFrame(const QRectF& frame, double printingFontSize,
                                                                    const std::shared_ptr<KRTemplateAddressItemObject>& info,
                                                                    const QString& data, const KRFontDataInfo& fontInfo);
    using KRAddressObjectBase::initWithPrintingFrame;

    // How far a box turned by angle degrees moves right so that it stays over its place: angle × h /
    // 90 up to 90 degrees (negative angles too), (angle − 90) × w / 90 above 90 up to 180, else 0.
    static double angleShift(double angle, const QSizeF& size);
    // frame with its origin moved by angleShift(), and back again.
    static QRectF turnedFrame(const QRectF& frame, double angle);
    static QRectF unturnedFrame(const QRectF& frame, double angle);

    // ---------------------------------------------------------------- Properties
    const std::shared_ptr<KRTemplateAddressItemObject>& objectInfo() const { return mObjectInfo; }
    // The converted text.
    const QString& data() const { return mData; }
    // Print units (points × 5).
    double printFontSize() const { return mPrintFontSize; }
    void setPrintFontSize(double size) { mPrintFontSize = size; }
    const KRFontDataInfo& fontInfo() const { return mFontInfo; }
    void setFontInfo(const KRFontDataInfo& fontInfo) { mFontInfo = fontInfo; }
    const KRTextAttributes& attributes() const { return mAttributes; }
    // The printing frame at construction: the reference size of resizeWithFontSize().
    QRectF basePrintFrame() const { return mBasePrintFrame; }
    // Whole points: floor(printFontSize / 5) in single precision.
    double pointFontSize() const;
    double itemFontSize() const { return pointFontSize(); }
    bool isVertical() const;

    // ---------------------------------------------------------------- Operations
    // Takes points as the new size, rounds it to whole points and sizes the box to the text: a
    // vertical box takes the text's width and at least its base height, a horizontal one the text's
    // height and at least its base width. The origin stays; the frame is the printing frame.
    void resizeWithFontSize(double points);
    // Stores the font and colour and rebuilds the text.
    void updateWithFontInfo(const KRFontDataInfo& fontInfo);
    // A copy at this view's frame, font size, box and text (nothing is fitted again).
    std::shared_ptr<KREditView> printingView() override;

protected:
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;

private:
    // Stores the box, converts and stores the text, stores the font and applies the box's angle.
    void initPropertyWithObjectInfo(const std::shared_ptr<KRTemplateAddressItemObject>& info, const QString& data,
                                    const KRFontDataInfo& fontInfo);
    // Rounds the font size down to whole points and rebuilds the attributes and the drawn text.
    void initTextAttributes();
    void setAngle();
    // The horizontal layout, or the column view of vertical text.
    void rebuildTextView();
    double originXWithAddtionalViewWidth(double width) const;
    double originYWithAddtionalViewHeight(double height) const;

    std::shared_ptr<KRTemplateAddressItemObject> mObjectInfo;
    QString mData;
    double mPrintFontSize = 0.0;
    KRFontDataInfo mFontInfo;
    KRTextAttributes mAttributes;
    QRectF mBasePrintFrame;
    std::unique_ptr<KRTextLayout> mLayout;  // horizontal text only
};
