#pragma once

#include "KRAddressDataInfo.h"
#include "KRObject.h"
#include "KRTextDirection.h"

#include <QJsonObject>
#include <QList>

#include <memory>
#include <optional>

class KRAddressTextObject;
class KRImageView;
class KRPostcodeView;
class KRTemplateAddress;

// The recipient block of a postcard's address side. With a record it covers the postcode area of
// the template's address area and shows the record's postcode in its boxes; the other lines and the
// names are separate address texts (addressTextsWithLayout) that the page places beside it. Without
// a record it covers the whole area with a placeholder inviting the user to pick an address, which
// is never printed. It cannot be moved, turned, copied, erased or multi-selected.
//
// The screen shows one snapshot of the postcode view drawn at print units; the print view draws
// the postcode view's print copy itself.
class KRAddressObject : public KRObject
{
public:
    KRAddressObject() = default;

    // The block of a template address area showing record (none: the placeholder) at scale.
    static std::shared_ptr<KRAddressObject> initWithAddress(const std::shared_ptr<KRTemplateAddress>& address,
                                                            const std::optional<KRAddressDataInfo>& data, double scale);

    KRObjectClass objectClass() const override { return KRObjectClass::Address; }

    // ---------------------------------------------------------------- Properties
    const std::shared_ptr<KRTemplateAddress>& address() const { return mAddress; }
    const std::optional<KRAddressDataInfo>& data() const { return mData; }
    const std::shared_ptr<KRPostcodeView>& postcodeView() const { return mPostcodeView; }
    void setPostcodeView(const std::shared_ptr<KRPostcodeView>& view) { mPostcodeView = view; }
    const std::shared_ptr<KRImageView>& imageView() const { return mImageView; }
    void setImageView(const std::shared_ptr<KRImageView>& view) { mImageView = view; }

    // ---------------------------------------------------------------- Operations
    // Shows another record (none: the placeholder over the whole area).
    void updateWithData(const std::optional<KRAddressDataInfo>& data);
    // The record's texts for a direction: from its saved adjustments when they give any text, else
    // the template defaults.
    QList<std::shared_ptr<KRAddressTextObject>> addressTextsWithLayout(KRTextDirection layout) const;
    // One text per saved entry holding "jsonData", in key order; texts the user did not restyle
    // take the current address font and colour.
    QList<std::shared_ptr<KRAddressTextObject>> addressTextsWithSaveData(const QJsonObject& saveData) const;
    // The texts of the record's non-empty fields in the template boxes, then the name cells
    // (rect enlarged by 1.1, size in whole points); empty without area or record.
    QList<std::shared_ptr<KRAddressTextObject>> addressTextsWithDefault() const;
    void addAddressItemView();
    void addNoAddressItemView();
    // A block on the printing frame at scale 1.0 holding the postcode view's print copy; empty
    // without a record.
    std::shared_ptr<KREditView> printingView() override;
    // The same at the thumbnail scale, the postcode drawn scaled into it.
    std::shared_ptr<KREditView> thumbnailView() override;
    void viewDidUpdate() override;

    bool canMultiSelect() const override { return false; }
    bool canCopy() const override { return false; }
    bool canErase() const override { return false; }
    bool canRotate() const override { return false; }
    bool canMove() const override { return false; }

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRAddressObject>(); }

private:
    // A copy of the block's frame at scale drawing the postcode digits, for print or thumbnail.
    std::shared_ptr<KREditView> outputView(double scale);

    std::shared_ptr<KRTemplateAddress> mAddress;
    std::optional<KRAddressDataInfo> mData;
    std::shared_ptr<KRPostcodeView> mPostcodeView;
    std::shared_ptr<KRImageView> mImageView;
};
