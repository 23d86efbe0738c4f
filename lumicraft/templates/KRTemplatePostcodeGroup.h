#pragma once

#include "KRBaseContentsInfo.h"
#include "KRRecordLists.h"
#include "KRTemplateAddressItemObject.h"

#include <QPointF>
#include <QSizeF>

#include <memory>
#include <optional>

// The postcode boxes of an address block, one box per digit in order.
class KRTemplatePostcodeGroup : public KRBaseContentsInfo
{
public:
    // A "postcodes" value that is not an array reads as no list.
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplatePostcodeGroup> clone() const;

    QPointF relativeCoordinates() const { return mRelativeCoordinates; }
    void setRelativeCoordinates(const QPointF& coordinates) { mRelativeCoordinates = coordinates; }
    QSizeF size() const { return mSize; }
    void setSize(const QSizeF& size) { mSize = size; }
    const std::optional<KRRecordList<KRTemplateAddressItemObject>>& postcodes() const { return mPostcodes; }
    void setPostcodes(const std::optional<KRRecordList<KRTemplateAddressItemObject>>& postcodes) { mPostcodes = postcodes; }

private:
    QPointF mRelativeCoordinates;
    QSizeF mSize{0, 0};
    std::optional<KRRecordList<KRTemplateAddressItemObject>> mPostcodes;
};
