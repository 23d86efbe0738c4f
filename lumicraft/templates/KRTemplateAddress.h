#pragma once

#include "KRBaseContentsInfo.h"
#include "KRTemplateAddressGroup.h"
#include "KRTemplatePostcodeGroup.h"
#include "KRTextDirection.h"

#include <QPointF>
#include <QSizeF>

#include <memory>

// The addressee block of a postcard's address side, placed by its top-left corner on the page.
class KRTemplateAddress : public KRBaseContentsInfo
{
public:
    // The name block read from a file is marked as an addressee's.
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateAddress> clone() const;

    // The direction of the first address line; horizontal without one.
    KRTextDirection textLayout() const;

    QPointF absoluteCoordinates() const { return mAbsoluteCoordinates; }
    void setAbsoluteCoordinates(const QPointF& coordinates) { mAbsoluteCoordinates = coordinates; }
    QSizeF size() const { return mSize; }
    void setSize(const QSizeF& size) { mSize = size; }
    const std::shared_ptr<KRTemplatePostcodeGroup>& postcodeGroup() const { return mPostcodeGroup; }
    void setPostcodeGroup(const std::shared_ptr<KRTemplatePostcodeGroup>& group) { mPostcodeGroup = group; }
    const std::shared_ptr<KRTemplateAddressGroup>& addressGroup() const { return mAddressGroup; }
    void setAddressGroup(const std::shared_ptr<KRTemplateAddressGroup>& group) { mAddressGroup = group; }
    qint64 zIndex() const { return mZIndex; }
    void setZIndex(qint64 zIndex) { mZIndex = zIndex; }
    qint64 workSpaceNumber() const { return mWorkSpaceNumber; }
    void setWorkSpaceNumber(qint64 workSpaceNumber) { mWorkSpaceNumber = workSpaceNumber; }

private:
    QPointF mAbsoluteCoordinates;
    QSizeF mSize{0, 0};
    std::shared_ptr<KRTemplatePostcodeGroup> mPostcodeGroup;
    std::shared_ptr<KRTemplateAddressGroup> mAddressGroup;
    qint64 mZIndex = 0;
    qint64 mWorkSpaceNumber = 0;
};
