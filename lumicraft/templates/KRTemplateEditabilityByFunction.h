/*
 * Carries five independent permissions as plain flags. It only records them: the setters of other
 * elements do not consult it, so code that offers an editing function has to ask here first.
 */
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

    bool additionalPhoto() const { return mAdditionalPhoto; }
    // The argument is true to permit the function and false to bar it.
    void setAdditionalPhoto(bool allowed) { mAdditionalPhoto = allowed; }
    bool cliparts() const { return mCliparts; }
    void setCliparts(bool allowed) { mCliparts = allowed; }
    bool messages() const { return mMessages; }
    void setMessages(bool allowed) { mMessages = allowed; }
    bool shapes() const { return mShapes; }
    void setShapes(bool allowed) { mShapes = allowed; }
    bool background() const { return mBackground; }
    void setBackground(bool allowed) { mBackground = allowed; }

private:
    // All five start as false, so an object that was neither parsed nor changed permits nothing.
    bool mAdditionalPhoto = false;
    bool mCliparts = false;
    bool mMessages = false;
    bool mShapes = false;
    bool mBackground = false;
};
