#pragma once

#include "KRBaseContentsInfo.h"

#include <memory>

// Which kinds of elements a restricted template lets the user add or change.
class KRTemplateEditabilityByFunction : public KRBaseContentsInfo
{
public:
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateEditabilityByFunction> clone() const;

    bool additionalPhoto() const { return m_additionalPhoto; }
    void setAdditionalPhoto(bool allowed) { m_additionalPhoto = allowed; }
    bool cliparts() const { return m_cliparts; }
    void setCliparts(bool allowed) { m_cliparts = allowed; }
    bool messages() const { return m_messages; }
    void setMessages(bool allowed) { m_messages = allowed; }
    bool shapes() const { return m_shapes; }
    void setShapes(bool allowed) { m_shapes = allowed; }
    bool background() const { return m_background; }
    void setBackground(bool allowed) { m_background = allowed; }

private:
    bool m_additionalPhoto = false;
    bool m_cliparts = false;
    bool m_messages = false;
    bool m_shapes = false;
    bool m_background = false;
};
