/*
 * Converts the group of address boxes to and from JSON and copies it. Each box sits under its own
 * key, and the reading, writing and cloning code each name the full set of boxes, so a new box has
 * to be added in all three places.
 */
#include "KRTemplateAddressGroup.h"

#include "KRRecordLists.h"
#include "KRTemplateUtility.h"

void KRTemplateAddressGroup::parseInfoDictionary(const QJsonObject& dictionary)
{
    mRelativeCoordinates = KRTemplateUtility::convertPointWithArray(dictionary.value(QStringLiteral("relativeCoordinates")));
    mSize = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    // Looks one key up and builds its box. When that gives none, the member becomes null,
    // replacing any box held before.
    auto item = [&](const char* key) {
        return initWithDictionary<KRTemplateAddressItemObject>(dictionary.value(QLatin1String(key)));
    };
    mAdress1 = item("address1");
    mAdress2 = item("address2");
    mCompany = item("company");
    mDepartment = item("department");
    mTitle = item("title");
    mNameSet = item("nameSet");
    mNameSetCompany = item("nameSetCompany");
    mPhone = item("phone");
    mEmail = item("email");
}

QJsonObject KRTemplateAddressGroup::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("relativeCoordinates"), KRTemplateUtility::convertArrayWithPoint(mRelativeCoordinates));
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(mSize));
    // The key is spelled with two d's although the member has one; it must match the key read in
    // parseInfoDictionary, or saved lines would not load again.
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("address1"), mAdress1);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("address2"), mAdress2);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("company"), mCompany);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("department"), mDepartment);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("title"), mTitle);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("nameSet"), mNameSet);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("nameSetCompany"), mNameSetCompany);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("phone"), mPhone);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("email"), mEmail);
    return dictionary;
}

std::shared_ptr<KRTemplateAddressGroup> KRTemplateAddressGroup::clone() const
{
    auto copy = std::make_shared<KRTemplateAddressGroup>(*this);
    // The copy constructor has only shared the boxes, so the loop goes through pointers to the
    // copy's own members and swaps each for a clone. A box missing from this list would stay
    // shared between both groups; null boxes remain null.
    for (Item* item : {&copy->mAdress1, &copy->mAdress2, &copy->mCompany, &copy->mDepartment, &copy->mTitle, &copy->mNameSet,
                       &copy->mNameSetCompany, &copy->mPhone, &copy->mEmail})
        *item = KRRecordLists::clone(*item);
    return copy;
}
