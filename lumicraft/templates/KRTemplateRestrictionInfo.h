#pragma once

#include "KRBaseContentsInfo.h"
#include "KRTemplateEditabilityByFunction.h"

#include <memory>

// What a template lets the user do with it.
class KRTemplateRestrictionInfo : public KRBaseContentsInfo
{
public:
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateRestrictionInfo> clone() const;

    // Each YES only when the template is editable and its per-function flag allows the addition.
    bool canAddtionalPhoto() const;
    bool canCliparts() const;
    bool canMessages() const;
    bool canShapes() const;
    bool canBackground() const;

    const std::shared_ptr<KRTemplateEditabilityByFunction>& editabilityByFunction() const { return mEditabilityByFunction; }
    void setEditabilityByFunction(const std::shared_ptr<KRTemplateEditabilityByFunction>& editability)
    {
        mEditabilityByFunction = editability;
    }
    bool canSave() const { return mCanSave; }
    void setCanSave(bool canSave) { mCanSave = canSave; }
    bool editable() const { return mEditable; }
    void setEditable(bool editable) { mEditable = editable; }

private:
    std::shared_ptr<KRTemplateEditabilityByFunction> mEditabilityByFunction;
    bool mCanSave = false;
    bool mEditable = false;
};
