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

    const std::shared_ptr<KRTemplateEditabilityByFunction>& editabilityByFunction() const { return m_editabilityByFunction; }
    void setEditabilityByFunction(const std::shared_ptr<KRTemplateEditabilityByFunction>& editability)
    {
        m_editabilityByFunction = editability;
    }
    bool canSave() const { return m_canSave; }
    void setCanSave(bool canSave) { m_canSave = canSave; }
    bool editable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }

private:
    std::shared_ptr<KRTemplateEditabilityByFunction> m_editabilityByFunction;
    bool m_canSave = false;
    bool m_editable = false;
};
