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

    QPointF relativeCoordinates() const { return m_relativeCoordinates; }
    void setRelativeCoordinates(const QPointF& coordinates) { m_relativeCoordinates = coordinates; }
    QSizeF size() const { return m_size; }
    void setSize(const QSizeF& size) { m_size = size; }
    const std::optional<KRRecordList<KRTemplateAddressItemObject>>& postcodes() const { return m_postcodes; }
    void setPostcodes(const std::optional<KRRecordList<KRTemplateAddressItemObject>>& postcodes) { m_postcodes = postcodes; }

private:
    QPointF m_relativeCoordinates;
    QSizeF m_size{0, 0};
    std::optional<KRRecordList<KRTemplateAddressItemObject>> m_postcodes;
};
