#pragma once

#include "KRBaseContentsInfo.h"
#include "KRTemplateAddressItemObject.h"

#include <QPointF>
#include <QSizeF>

#include <memory>

// The address text boxes of an address block, placed inside the block.
class KRTemplateAddressGroup : public KRBaseContentsInfo
{
public:
    using Item = std::shared_ptr<KRTemplateAddressItemObject>;

    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateAddressGroup> clone() const;

    QPointF relativeCoordinates() const { return m_relativeCoordinates; }
    void setRelativeCoordinates(const QPointF& coordinates) { m_relativeCoordinates = coordinates; }
    QSizeF size() const { return m_size; }
    void setSize(const QSizeF& size) { m_size = size; }
    // The two address lines, stored under the keys "address1" and "address2".
    const Item& adress1() const { return m_adress1; }
    void setAdress1(const Item& item) { m_adress1 = item; }
    const Item& adress2() const { return m_adress2; }
    void setAdress2(const Item& item) { m_adress2 = item; }
    const Item& company() const { return m_company; }
    void setCompany(const Item& item) { m_company = item; }
    const Item& department() const { return m_department; }
    void setDepartment(const Item& item) { m_department = item; }
    const Item& title() const { return m_title; }
    void setTitle(const Item& item) { m_title = item; }
    const Item& nameSet() const { return m_nameSet; }
    void setNameSet(const Item& item) { m_nameSet = item; }
    const Item& nameSetCompany() const { return m_nameSetCompany; }
    void setNameSetCompany(const Item& item) { m_nameSetCompany = item; }
    const Item& phone() const { return m_phone; }
    void setPhone(const Item& item) { m_phone = item; }
    const Item& email() const { return m_email; }
    void setEmail(const Item& item) { m_email = item; }

private:
    QPointF m_relativeCoordinates;
    QSizeF m_size{0, 0};
    Item m_adress1;
    Item m_adress2;
    Item m_company;
    Item m_department;
    Item m_title;
    Item m_nameSet;
    Item m_nameSetCompany;
    Item m_phone;
    Item m_email;
};
