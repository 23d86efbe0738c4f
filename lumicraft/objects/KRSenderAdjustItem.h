#pragma once

#include "KREditView.h"
#include "KRFontDataInfo.h"

#include <QJsonObject>
#include <QString>

#include <memory>

class KRAddressItemView;
class KRImageView;
class KRSenderAdjustItemDelegate;
class KRTemplateAddressItemObject;

// One field of the sender block as a box of its own: the field's text drawn by an address item
// view (never shown itself) and shown as its snapshot, turned by the box's angle. The sender block
// places these boxes; the sender-layout editor moves and resizes them and saves their arrangement
// (adjustData). Its frame is in print units at a preview scale, starting at 1.0.
//
// In the editor a press asks the delegate; when it answers yes, the drags that follow move the box
// by the mouse's movement and the release ends the drag. Every move keeps the box's turned centre
// inside its superview's bounds.
class KRSenderAdjustItem : public KREditView
{
public:
    KRSenderAdjustItem();
    ~KRSenderAdjustItem() override;

    // A box of the default arrangement: the text is fitted to the template box. None without a box.
    static std::shared_ptr<KRSenderAdjustItem> initWithObjectInfo(const std::shared_ptr<KRTemplateAddressItemObject>& info,
                                                                  const QRectF& printingFrame, const QString& data,
                                                                  const KRFontDataInfo& fontInfo, const QString& identifier);
    // A box of a saved arrangement: the text at the given print font size and frame. None without a box.
    static std::shared_ptr<KRSenderAdjustItem> initWithObjectInfo(const std::shared_ptr<KRTemplateAddressItemObject>& info,
                                                                  const QRectF& printingFrame, double printingFontSize,
                                                                  const QString& data, const KRFontDataInfo& fontInfo,
                                                                  const QString& identifier);

    // ---------------------------------------------------------------- Properties
    // Points.
    double fontSize() const { return mFontSize; }
    const QString& senderIdentifier() const { return mSenderIdentifier; }
    const std::shared_ptr<KRTemplateAddressItemObject>& info() const { return mInfo; }
    const QString& data() const { return mData; }
    const KRFontDataInfo& fontInfo() const { return mFontInfo; }
    const std::shared_ptr<KRAddressItemView>& itemView() const { return mItemView; }
    const std::shared_ptr<KRImageView>& imageView() const { return mImageView; }
    // The editor, not owned; none by default.
    KRSenderAdjustItemDelegate* delegate() const { return mDelegate; }
    void setDelegate(KRSenderAdjustItemDelegate* delegate) { mDelegate = delegate; }
    // Drawn with a selection frame.
    bool isSelected() const { return mIsSelected; }
    void setIsSelected(bool selected);
    // Between a press the delegate let drag and its release.
    bool isDragging() const { return mIsDragging; }

    // ---------------------------------------------------------------- Operations
    // Sets the size in points and resizes the box to the text about its turned centre.
    void updateWithFontSize(double points);
    // Re-fonts and recolours the text; position and size stay.
    void updateWithFontInfo(const KRFontDataInfo& fontInfo);
    // The printing frame with the angle's shift taken back: the frame the box was given.
    QRectF saveAdjustFrame() const;
    // "Content", "FontSize" (points) and "ObjectInfo" (the box at saveAdjustFrame()).
    QJsonObject adjustData() const;
    // The text view's print copy at this box's printing frame, for vector printing.
    std::shared_ptr<KRAddressItemView> printingItemView() const;
    void viewDidUpdate() override;
    // Moves the frame origin to point; when that puts the turned centre outside the superview's
    // bounds, the point is shifted so that the centre lies on the nearest edge.
    void moveWithPoint(const QPointF& point) override;

    // ---------------------------------------------------------------- Mouse
    void mouseDown(const ViewEvent& event) override;
    void mouseDragged(const ViewEvent& event) override;
    void mouseUp(const ViewEvent& event) override;

protected:
    // The snapshot's background; a selected box then strokes its bounds.
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;

private:
    void setUp(const std::shared_ptr<KRTemplateAddressItemObject>& info, const QRectF& printingFrame, const QString& data,
               const KRFontDataInfo& fontInfo, const QString& identifier);
    void setAngle();
    void updateImageViewWithAddressItem();

    double mFontSize = 0.0;
    QString mSenderIdentifier;
    std::shared_ptr<KRTemplateAddressItemObject> mInfo;
    QString mData;
    KRFontDataInfo mFontInfo;
    std::shared_ptr<KRAddressItemView> mItemView;
    std::shared_ptr<KRImageView> mImageView;
    KRSenderAdjustItemDelegate* mDelegate = nullptr;
    bool mIsSelected = false;
    bool mIsDragging = false;
    QPointF mDragStartOrigin;  // frame origin at the press
    QPointF mDragStartMouse;   // window location of the press
};
