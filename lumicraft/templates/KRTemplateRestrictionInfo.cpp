/*
 * Reads, writes and copies a template's permissions, and answers which kinds of addition they
 * allow. Each answer combines the overall editable flag with one flag of the per-function group,
 * so switching off editable refuses all five kinds at once.
 */
#include "KRTemplateRestrictionInfo.h"

#include "KRJsonCoercion.h"
#include "KRRecordLists.h"

void KRTemplateRestrictionInfo::parseInfoDictionary(const QJsonObject& dictionary)
{
    mEditabilityByFunction
        = initWithDictionary<KRTemplateEditabilityByFunction>(dictionary.value(QStringLiteral("editabilityByFunction")));
    mCanSave = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("canSave")));
    mEditable = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("editable")));
}

QJsonObject KRTemplateRestrictionInfo::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    KRRecordLists::insertIfPresent(dictionary, QStringLiteral("editabilityByFunction"), mEditabilityByFunction);
    dictionary.insert(QStringLiteral("canSave"), mCanSave);
    dictionary.insert(QStringLiteral("editable"), mEditable);
    return dictionary;
}

std::shared_ptr<KRTemplateRestrictionInfo> KRTemplateRestrictionInfo::clone() const
{
    auto copy = std::make_shared<KRTemplateRestrictionInfo>(*this);
    // The copy constructor copies only the shared pointer. Without this step the copy and the
    // original would hold the same group, and changing a flag in one would change the other.
    copy->mEditabilityByFunction = KRRecordLists::clone(mEditabilityByFunction);
    return copy;
}

bool KRTemplateRestrictionInfo::canAddtionalPhoto() const
{
    // The group is tested before it is used, so an editable template without a group allows no
    // additions.
    return mEditable && mEditabilityByFunction && mEditabilityByFunction->additionalPhoto();
}

bool KRTemplateRestrictionInfo::canCliparts() const
{
    return mEditable && mEditabilityByFunction && mEditabilityByFunction->cliparts();
}

bool KRTemplateRestrictionInfo::canMessages() const
{
    return mEditable && mEditabilityByFunction && mEditabilityByFunction->messages();
}

bool KRTemplateRestrictionInfo::canShapes() const
{
    return mEditable && mEditabilityByFunction && mEditabilityByFunction->shapes();
}

bool KRTemplateRestrictionInfo::canBackground() const
{
    // The canSave flag plays no part in these answers: with editable and background set but
    // canSave off, a background is still allowed.
    return mEditable && mEditabilityByFunction && mEditabilityByFunction->background();
}
