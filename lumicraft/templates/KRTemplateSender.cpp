/*
 * Reads, writes and copies the sender block, and derives its two text directions from the nested
 * groups instead of storing them. Position data is left to the base class, whose dictionary is the
 * starting point that this class adds its own keys to.
 */
#include "KRTemplateSender.h"

#include "KRJsonCoercion.h"
#include "KRRecordLists.h"
#include "KRTemplateUtility.h"

void KRTemplateSender::parseInfoDictionary(const QJsonObject& dictionary)
{
    KRTemplateObjectBase::parseInfoDictionary(dictionary);
    mSize = KRTemplateUtility::convertSizeWithArray(dictionary.value(QStringLiteral("size")));
    mPostcodeGroup = initWithDictionary<KRTemplatePostcodeGroup>(dictionary.value(QStringLiteral("postcodeGroup")));
    mAddressGroup = initWithDictionary<KRTemplateAddressGroup>(dictionary.value(QStringLiteral("addressGroup")));
    mShow = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("show")));
    mZIndex = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("zindex")));
    mWorkSpaceNumber = KRJsonCoercion::integerValue(dictionary.value(QStringLiteral("workSpaceNumber")));
    // The name block is marked here because the sender role comes from where the block sits. A
    // group passed to setAddressGroup is not marked by this class.
    if (mAddressGroup && mAddressGroup->nameSet())
        mAddressGroup->nameSet()->setType(KRTemplateAddressItemObject::NameType::sender);
}

QJsonObject KRTemplateSender::dictionaryRepresentation() const
{
    QJsonObject dictionary = KRTemplateObjectBase::dictionaryRepresentation();
    dictionary.insert(QStringLiteral("size"), KRTemplateUtility::convertArrayWithSize(mSize));
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("postcodeGroup"), mPostcodeGroup);
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("addressGroup"), mAddressGroup);
    dictionary.insert(QStringLiteral("show"), mShow);
    dictionary.insert(QStringLiteral("zindex"), mZIndex);
    dictionary.insert(QStringLiteral("workSpaceNumber"), mWorkSpaceNumber);
    return dictionary;
}

std::shared_ptr<KRTemplateSender> KRTemplateSender::clone() const
{
    auto copy = std::make_shared<KRTemplateSender>(*this);
    // Both groups are cloned, since the copied pointers would otherwise leave two senders editing
    // the same postcode and address.
    copy->mPostcodeGroup = KRRecordLists::clone(mPostcodeGroup);
    copy->mAddressGroup = KRRecordLists::clone(mAddressGroup);
    return copy;
}

KRTextDirection KRTemplateSender::textLayout() const
{
    return mAddressGroup && mAddressGroup->adress1() ? mAddressGroup->adress1()->layout() : KRTextDirection::horizontal;
}

KRTextDirection KRTemplateSender::postCodeLayout() const
{
    // The comparison is strict: a group 20 wide and 90 tall is vertical, while a square one, or no
    // group at all, is horizontal.
    const bool upright = mPostcodeGroup && mPostcodeGroup->size().width() < mPostcodeGroup->size().height();
    return upright ? KRTextDirection::vertical : KRTextDirection::horizontal;
}
