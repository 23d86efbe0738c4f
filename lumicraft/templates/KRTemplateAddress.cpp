/*
 * Reads, writes and copies the addressee block: its place and size, its stacking and work space
 * numbers, and two nested groups for the postcode and the address texts. The nested groups convert
 * themselves, and a null one leaves its key out of the written dictionary.
 */
#include "KRTemplateAddress.h"

#include "KRJsonCoercion.h"
#include "KRRecordLists.h"
#include "KRTemplateUtility.h"

void KRTemplateAddress::parseInfoDictionary(const QJsonObject& dictionary)
{
    mAbsoluteCoordinates = KRTemplateUtility::convertPointWithArray(dictionary.value(QStringLiteral("absoluteCoordinates")));
    mSize = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    mPostcodeGroup = initWithDictionary<KRTemplatePostcodeGroup>(dictionary.value(QStringLiteral("postcodeGroup")));
    mAddressGroup = initWithDictionary<KRTemplateAddressGroup>(dictionary.value(QStringLiteral("addressGroup")));
    mZIndex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("zindex")));
    mWorkSpaceNumber = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("workSpaceNumber")));
    // This has to follow the parsing of the address group, which creates the name box. Both the
    // group and its name box may be null, so each is tested first.
    if (mAddressGroup && mAddressGroup->nameSet())
        mAddressGroup->nameSet()->setType(KRTemplateAddressItemObject::NameType::addressee);
}

QJsonObject KRTemplateAddress::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("absoluteCoordinates"), KRTemplateUtility::convertArrayWithPoint(mAbsoluteCoordinates));
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(mSize));
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("postcodeGroup"), mPostcodeGroup);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("addressGroup"), mAddressGroup);
    dictionary.insert(QStringLiteral("zindex"), mZIndex);
    dictionary.insert(QStringLiteral("workSpaceNumber"), mWorkSpaceNumber);
    return dictionary;
}

std::shared_ptr<KRTemplateAddress> KRTemplateAddress::clone() const
{
    // The copy constructor copies the plain values but only shares the two groups. The next lines
    // replace them with clones, so that editing the copy leaves this block alone; a null group
    // stays null.
    auto copy = std::make_shared<KRTemplateAddress>(*this);
    copy->mPostcodeGroup = KRRecordLists::clone(mPostcodeGroup);
    copy->mAddressGroup = KRRecordLists::clone(mAddressGroup);
    return copy;
}

KRTextDirection KRTemplateAddress::textLayout() const
{
    return mAddressGroup && mAddressGroup->adress1() ? mAddressGroup->adress1()->layout() : KRTextDirection::horizontal;
}
