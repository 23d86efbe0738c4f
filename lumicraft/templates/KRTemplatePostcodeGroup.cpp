/*
 * Converts a group of postcode boxes to and from JSON and copies it, with the boxes as a nested
 * list of records. Reading and writing share the same keys.
 */
#include "KRTemplatePostcodeGroup.h"

#include "KRTemplateUtility.h"

void KRTemplatePostcodeGroup::parseInfoDictionary(const QJsonObject& dictionary)
{
    mRelativeCoordinates = KRTemplateUtility::convertPointWithArray(dictionary.value(QStringLiteral("relativeCoordinates")));
    mSize = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    mPostcodes = KRRecordLists::parse<KRTemplateAddressItemObject>(dictionary.value(QStringLiteral("postcodes")));
}

QJsonObject KRTemplatePostcodeGroup::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("relativeCoordinates"), KRTemplateUtility::convertArrayWithPoint(mRelativeCoordinates));
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(mSize));
    // An absent list writes no key, so it reads back as absent.
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("postcodes"), mPostcodes);
    return dictionary;
}

std::shared_ptr<KRTemplatePostcodeGroup> KRTemplatePostcodeGroup::clone() const
{
    auto copy = std::make_shared<KRTemplatePostcodeGroup>(*this);
    // The plain copy still points at the original's boxes, so the list is cloned to keep edits
    // apart.
    copy->mPostcodes = KRRecordLists::clone(mPostcodes);
    return copy;
}
