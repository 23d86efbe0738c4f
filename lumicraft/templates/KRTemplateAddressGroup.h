/*
 * Holds the position, the size and the text boxes that make up an address block's text part. Boxes
 * are shared pointers handed in and out without copying, so a change made through a getter shows
 * in the group itself. KRTemplateAddress relies on this when it marks the name box after parsing.
 */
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
    // Gives the new group its own boxes, unlike a plain copy of the object, which would share
    // them.
    std::shared_ptr<KRTemplateAddressGroup> clone() const;

    QPointF relativeCoordinates() const { return mRelativeCoordinates; }
    void setRelativeCoordinates(const QPointF& coordinates) { mRelativeCoordinates = coordinates; }
    QSizeF size() const { return mSize; }
    void setSize(const QSizeF& size) { mSize = size; }
    // The two address lines, stored under the keys "address1" and "address2".
    const Item& adress1() const { return mAdress1; }
    // Shares the given box with the caller; passing null removes the line, and its key is then not
    // written.
    void setAdress1(const Item& item) { mAdress1 = item; }
    const Item& adress2() const { return mAdress2; }
    void setAdress2(const Item& item) { mAdress2 = item; }
    const Item& company() const { return mCompany; }
    void setCompany(const Item& item) { mCompany = item; }
    const Item& department() const { return mDepartment; }
    void setDepartment(const Item& item) { mDepartment = item; }
    const Item& title() const { return mTitle; }
    void setTitle(const Item& item) { mTitle = item; }
    const Item& nameSet() const { return mNameSet; }
    void setNameSet(const Item& item) { mNameSet = item; }
    const Item& nameSetCompany() const { return mNameSetCompany; }
    void setNameSetCompany(const Item& item) { mNameSetCompany = item; }
    const Item& phone() const { return mPhone; }
    void setPhone(const Item& item) { mPhone = item; }
    const Item& email() const { return mEmail; }
    void setEmail(const Item& item) { mEmail = item; }

private:
    // Measured from the enclosing block, whereas KRTemplateAddress keeps absolute coordinates for
    // the block itself.
    QPointF mRelativeCoordinates;
    QSizeF mSize{0, 0};
    // Any of the boxes may be null, as all are in a new group, so test one before using it.
    Item mAdress1;
    Item mAdress2;
    Item mCompany;
    Item mDepartment;
    Item mTitle;
    Item mNameSet;
    Item mNameSetCompany;
    Item mPhone;
    Item mEmail;
};
