#pragma once

#include "KRTemplateAddressGroup.h"
#include "KRTemplateObjectBase.h"
#include "KRTemplatePostcodeGroup.h"

#include <memory>

// The sender block of a postcard's address side, placed by its centre.
class KRTemplateSender : public KRTemplateObjectBase
{
public:
    // The name block read from a file is marked as a sender's (type 1).
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateSender> clone() const;

    // The direction of the first address line; 0 without one.
    qint64 textLayout() const;
    // 1 when the postcode boxes run vertically (the group is narrower than tall), else 0.
    qint64 postCodeLayout() const;

    QSizeF size() const { return m_size; }
    void setSize(const QSizeF& size) { m_size = size; }
    const std::shared_ptr<KRTemplatePostcodeGroup>& postcodeGroup() const { return m_postcodeGroup; }
    void setPostcodeGroup(const std::shared_ptr<KRTemplatePostcodeGroup>& group) { m_postcodeGroup = group; }
    const std::shared_ptr<KRTemplateAddressGroup>& addressGroup() const { return m_addressGroup; }
    void setAddressGroup(const std::shared_ptr<KRTemplateAddressGroup>& group) { m_addressGroup = group; }
    bool show() const { return m_show; }
    void setShow(bool show) { m_show = show; }
    qint64 zIndex() const { return m_zIndex; }
    void setZIndex(qint64 zIndex) { m_zIndex = zIndex; }
    qint64 workSpaceNumber() const { return m_workSpaceNumber; }
    void setWorkSpaceNumber(qint64 workSpaceNumber) { m_workSpaceNumber = workSpaceNumber; }

private:
    QSizeF m_size{0, 0};
    std::shared_ptr<KRTemplatePostcodeGroup> m_postcodeGroup;
    std::shared_ptr<KRTemplateAddressGroup> m_addressGroup;
    bool m_show = false;
    qint64 m_zIndex = 0;
    qint64 m_workSpaceNumber = 0;
};
