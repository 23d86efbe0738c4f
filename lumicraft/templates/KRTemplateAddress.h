#pragma once

#include "KRBaseContentsInfo.h"
#include "KRTemplateAddressGroup.h"
#include "KRTemplatePostcodeGroup.h"

#include <QPointF>
#include <QSizeF>

#include <memory>

// The addressee block of a postcard's address side, placed by its top-left corner on the page.
class KRTemplateAddress : public KRBaseContentsInfo
{
public:
    // The name block read from a file is marked as an addressee's (type 0).
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateAddress> clone() const;

    // The direction of the first address line (0 horizontal, 1 vertical); 0 without one.
    qint64 textLayout() const;

    QPointF absoluteCoordinates() const { return m_absoluteCoordinates; }
    void setAbsoluteCoordinates(const QPointF& coordinates) { m_absoluteCoordinates = coordinates; }
    QSizeF size() const { return m_size; }
    void setSize(const QSizeF& size) { m_size = size; }
    const std::shared_ptr<KRTemplatePostcodeGroup>& postcodeGroup() const { return m_postcodeGroup; }
    void setPostcodeGroup(const std::shared_ptr<KRTemplatePostcodeGroup>& group) { m_postcodeGroup = group; }
    const std::shared_ptr<KRTemplateAddressGroup>& addressGroup() const { return m_addressGroup; }
    void setAddressGroup(const std::shared_ptr<KRTemplateAddressGroup>& group) { m_addressGroup = group; }
    qint64 zIndex() const { return m_zIndex; }
    void setZIndex(qint64 zIndex) { m_zIndex = zIndex; }
    qint64 workSpaceNumber() const { return m_workSpaceNumber; }
    void setWorkSpaceNumber(qint64 workSpaceNumber) { m_workSpaceNumber = workSpaceNumber; }

private:
    QPointF m_absoluteCoordinates;
    QSizeF m_size{0, 0};
    std::shared_ptr<KRTemplatePostcodeGroup> m_postcodeGroup;
    std::shared_ptr<KRTemplateAddressGroup> m_addressGroup;
    qint64 m_zIndex = 0;
    qint64 m_workSpaceNumber = 0;
};
