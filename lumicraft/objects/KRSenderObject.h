#pragma once

#include "KRFontDataInfo.h"
#include "KRObject.h"
#include "KRSenderDataInfo.h"
#include "KRTemplateFunction.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>

class KRFlipView;
class KRImageView;
class KRPostcodeView;
class KRSenderAdjustItem;
class KRTemplateAddressGroup;
class KRTemplateSender;

// The sender block of a design: the sender's postcode boxes and one box per field, drawn at the
// template's size in print units and shown as one snapshot scaled into the block's frame. The
// boxes come from the arrangement the user saved for this kind of design, else from the template.
// The block scales as a whole (0.5 to 2 times the template size, aspect kept); on a postcard's
// address side it is fixed (canOperation NO). Without sender data, or with the sender hidden, it
// shows a placeholder and prints nothing; otherwise its print view draws the print-unit views
// themselves, scaled into the printing frame.
class KRSenderObject : public KRObject
{
public:
    KRSenderObject();
    ~KRSenderObject() override;

    // The block of a template sender area at scale; function is the design's template function
    // (a postcard's address side keeps its own arrangement). None without a sender area.
    static std::shared_ptr<KRSenderObject> initWithSender(const std::shared_ptr<KRTemplateSender>& sender,
                                                          const KRSenderDataInfo& data, const KRFontDataInfo& fontData,
                                                          const QString& templateID, KRTemplateFunction function, double scale);

    KRObjectClass objectClass() const override { return KRObjectClass::Sender; }

    // ---------------------------------------------------------------- Properties
    const std::shared_ptr<KRTemplateSender>& sender() const { return mSender; }
    const KRSenderDataInfo& data() const { return mData; }
    const KRFontDataInfo& fontInfo() const { return mFontInfo; }
    const QString& templateID() const { return mTemplateID; }
    KRTemplateFunction function() const { return mFunction; }
    bool canOperation() const { return mCanOperation; }
    void setCanOperation(bool canOperation) { mCanOperation = canOperation; }
    const std::shared_ptr<KRPostcodeView>& postcodeView() const { return mPostcodeView; }
    void setPostcodeView(const std::shared_ptr<KRPostcodeView>& view) { mPostcodeView = view; }
    const std::shared_ptr<KRImageView>& imageView() const { return mImageView; }
    void setImageView(const std::shared_ptr<KRImageView>& view) { mImageView = view; }
    // Whether the block shows and prints the sender: data not empty and shown.
    bool showsSender() const;

    // ---------------------------------------------------------------- Rendering
    // Stores the records and shows the snapshot, or the placeholder.
    void updateWithData(const KRSenderDataInfo& data, const KRFontDataInfo& fontData);
    // The boxes of the saved arrangement when it gives any, else the default boxes.
    QList<std::shared_ptr<KRSenderAdjustItem>> senderAdjustItems() const;
    // One box per saved entry holding "Content", "FontSize" and "ObjectInfo" with finite numbers.
    QList<std::shared_ptr<KRSenderAdjustItem>> senderAdjustItemListWithSaveData(const QJsonObject& saveData) const;
    // The boxes of the non-empty fields in the template boxes, then the name cells.
    QList<std::shared_ptr<KRSenderAdjustItem>> defaultSenderAdjustItems() const;
    // The text of the postcode boxes: with 9 boxes "〒" and the postcode's digits with "-" after the
    // third when more follow (nothing for no digits); with any other number, the postcode as stored.
    QString postcodeString() const;
    std::shared_ptr<KRImageView> createSenderImageViewWithFrame(const QRectF& rect);
    std::shared_ptr<KRImageView> createNoSenderImageViewWithFrame(const QRectF& rect) const;
    // The postcode digits alone at the postcode view's printing frame; none before a rendering.
    std::shared_ptr<KRImageView> postcodeImageView() const;
    // A copy of the template address group with the empty optional fields folded away.
    std::shared_ptr<KRTemplateAddressGroup> adjustedAddressGroup() const;

    // ---------------------------------------------------------------- Saving
    QPointF saveCenter() const override;
    // Printing width over template width.
    double scaleWithDefaultSize() const;
    // The template sender with the current centre, scale, stacking index and work space.
    std::shared_ptr<KRTemplateSender> templateSender() const;

    // ---------------------------------------------------------------- Size and capabilities
    double resizeScaleMax() const override { return 2.0; }
    double resizeScaleMin() const override { return 0.5; }
    QSizeF maxPrintSize() const override;
    QSizeF minPrintSize() const override;
    QSizeF maxSize() const override { return maxPrintSize() * previewScale(); }
    QSizeF minSize() const override { return minPrintSize() * previewScale(); }
    bool canMultiSelect() const override { return mCanOperation; }
    bool supportScaling() const override { return mCanOperation; }
    bool canMove() const override { return mCanOperation; }
    bool canAlignment() const override { return canMove(); }
    bool canCopy() const override { return false; }
    bool canErase() const override { return false; }
    bool canRotate() const override { return false; }
    bool isAspectLock() const override { return true; }
    bool canExpand() const override;
    bool canShrink() const override;

    // ---------------------------------------------------------------- Geometry and copies
    // Scales the frame about its centre by scale, held within the size limits.
    void resizeWithScale(double scale) override;
    void viewDidUpdate() override;
    // An empty block on the printing frame at scale 1.0, holding the sender drawn in vector form
    // when shown.
    std::shared_ptr<KREditView> printingView() override;
    // The same at the thumbnail scale.
    std::shared_ptr<KREditView> thumbnailView() override;
    // A new block from copies of the records at this block's printing frame and canOperation.
    std::shared_ptr<KREditView> clone() override;

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRSenderObject>(); }

private:
    // The template-size container of the postcode view and the boxes, print copies when printing.
    std::shared_ptr<KRFlipView> senderContainer(bool forPrinting);
    // A copy of the block's frame at scale drawing the sender in vector form, when shown.
    std::shared_ptr<KREditView> outputView(double scale);

    std::shared_ptr<KRTemplateSender> mSender;
    KRSenderDataInfo mData;
    KRFontDataInfo mFontInfo;
    QString mTemplateID;
    KRTemplateFunction mFunction = KRTemplateFunction::layout;
    bool mCanOperation = false;
    std::shared_ptr<KRPostcodeView> mPostcodeView;
    std::shared_ptr<KRImageView> mImageView;
};
