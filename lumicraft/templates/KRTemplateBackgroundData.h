#pragma once

#include "KRBaseContentsInfo.h"
#include "KRTemplateBackgroundPattern.h"

#include <QString>

#include <memory>
#include <optional>

// The background of a layout: an image of the template drawn over the frames, and a pattern.
class KRTemplateBackgroundData : public KRBaseContentsInfo
{
public:
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateBackgroundData> clone() const;

    // Takes over the other background's pattern (an absent one as an empty pattern); the background
    // image stays. A background without a pattern of its own takes nothing.
    void updateBackgroundData(const KRTemplateBackgroundData& other);
    // True when the layout shows no background at all.
    bool isEmpty() const;

    const std::optional<QString>& backgroundImage() const { return mBackgroundImage; }
    void setBackgroundImage(const std::optional<QString>& backgroundImage) { mBackgroundImage = backgroundImage; }
    const std::shared_ptr<KRTemplateBackgroundPattern>& backgroundPattern() const { return mBackgroundPattern; }
    void setBackgroundPattern(const std::shared_ptr<KRTemplateBackgroundPattern>& pattern) { mBackgroundPattern = pattern; }

private:
    std::optional<QString> mBackgroundImage;
    std::shared_ptr<KRTemplateBackgroundPattern> mBackgroundPattern;
};
