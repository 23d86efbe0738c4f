#pragma once

#include "KRTemplateAddressGroup.h"
#include "KRTemplateObjectBase.h"
#include "KRTemplatePostcodeGroup.h"
#include "KRTextDirection.h"

#include <memory>

// The sender block of a postcard's address side, placed by its centre.
class KRTemplateSender : public KRTemplateObjectBase
{
public:
    // The name block read from a file is marked as a sender's.
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateSender> clone() const;

    // The direction of the first address line; horizontal without one.
    KRTextDirection textLayout() const;
    // Vertical when the postcode boxes run vertically (the group is narrower than tall).
    KRTextDirection postCodeLayout() const;

    QSizeF size() const { return mSize; }
    void setSize(const QSizeF& size) { mSize = size; }
    const std::shared_ptr<KRTemplatePostcodeGroup>& postcodeGroup() const { return mPostcodeGroup; }
    void setPostcodeGroup(const std::shared_ptr<KRTemplatePostcodeGroup>& group) { mPostcodeGroup = group; }
    const std::shared_ptr<KRTemplateAddressGroup>& addressGroup() const { return mAddressGroup; }
    void setAddressGroup(const std::shared_ptr<KRTemplateAddressGroup>& group) { mAddressGroup = group; }
    bool show() const { return mShow; }
    void setShow(bool show) { mShow = show; }
    qint64 zIndex() const { return mZIndex; }
    void setZIndex(qint64 zIndex) { mZIndex = zIndex; }
    qint64 workSpaceNumber() const { return mWorkSpaceNumber; }
    void setWorkSpaceNumber(qint64 workSpaceNumber) { mWorkSpaceNumber = workSpaceNumber; }

private:
    QSizeF mSize{0, 0};
    std::shared_ptr<KRTemplatePostcodeGroup> mPostcodeGroup;
    std::shared_ptr<KRTemplateAddressGroup> mAddressGroup;
    bool mShow = false;
    qint64 mZIndex = 0;
    qint64 mWorkSpaceNumber = 0;
};
