/*
 * Maps five permission flags to and from JSON, one key per flag. Each flag stands alone: none is
 * derived from another when reading or writing.
 */
#include "KRTemplateEditabilityByFunction.h"

#include "KRJsonCoercion.h"

// Overwrites all five flags, so permissions set by code before parsing do not survive it.
void KRTemplateEditabilityByFunction::parseInfoDictionary(const QJsonObject& dictionary)
{
    mAdditionalPhoto = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("additionalPhoto")));
    mCliparts = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("cliparts")));
    mMessages = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("messages")));
    mShapes = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("shapes")));
    mBackground = KRJsonCoercion::boolValue(dictionary.value(QStringLiteral("background")));
}

QJsonObject KRTemplateEditabilityByFunction::dictionaryRepresentation() const
{
    // Flags that are false are written too, so the record states each permission outright.
    return {{QStringLiteral("additionalPhoto"), mAdditionalPhoto},
            {QStringLiteral("cliparts"), mCliparts},
            {QStringLiteral("messages"), mMessages},
            {QStringLiteral("shapes"), mShapes},
            {QStringLiteral("background"), mBackground}};
}

std::shared_ptr<KRTemplateEditabilityByFunction> KRTemplateEditabilityByFunction::clone() const
{
    // The class adds nothing but booleans, so a plain copy is already independent.
    return std::make_shared<KRTemplateEditabilityByFunction>(*this);
}
