#pragma once

#include "KRBackgroundType.h"
#include "KRBaseContentsInfo.h"
#include "KRColor.h"
#include "KRPatternLayout.h"
#include "KRPatternSize.h"
#include "KRTemplatePhoto.h"

#include <QString>

#include <memory>
#include <optional>

// The background pattern of a layout: a plain colour, a pattern file (in a large and a small
// variant whose names differ in their third character) or a user image.
class KRTemplateBackgroundPattern : public KRBaseContentsInfo
{
public:
    // A missing colour reads as white.
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateBackgroundPattern> clone() const;

    // Takes over every field of the other pattern except the size variant, sharing its records.
    void updateBackgroundPattern(const KRTemplateBackgroundPattern& other);

    // For a pattern file, the path of the variant for the current size; otherwise the stored path.
    std::optional<QString> filePath() const;
    void setFilePath(const std::optional<QString>& filePath) { mFilePath = filePath; }
    // The path of the large or small variant of the stored pattern file: the third character of the
    // file name becomes "L" or "S", then ".png" when that file exists, else ".jpg". A file name
    // shorter than three characters has no variants: the stored path is answered.
    std::optional<QString> filePathWithSize(KRPatternSize size) const;
    const std::optional<QString>& storedFilePath() const { return mFilePath; }

    KRBackgroundType type() const { return mType; }
    void setType(KRBackgroundType type) { mType = type; }
    KRPatternSize size() const { return mSize; }
    void setSize(KRPatternSize size) { mSize = size; }
    const std::optional<KRColor>& patternColor() const { return mPatternColor; }
    void setPatternColor(const std::optional<KRColor>& patternColor) { mPatternColor = patternColor; }
    const std::optional<QString>& patternName() const { return mPatternName; }
    void setPatternName(const std::optional<QString>& patternName) { mPatternName = patternName; }
    KRPatternLayout layout() const { return mLayout; }
    void setLayout(KRPatternLayout layout) { mLayout = layout; }
    double angle() const { return mAngle; }
    void setAngle(double angle) { mAngle = angle; }
    double scale() const { return mScale; }
    void setScale(double scale) { mScale = scale; }
    qint64 density() const { return mDensity; }
    void setDensity(qint64 density) { mDensity = density; }
    const std::shared_ptr<KRTemplatePhoto>& customImage() const { return mCustomImage; }
    void setCustomImage(const std::shared_ptr<KRTemplatePhoto>& customImage) { mCustomImage = customImage; }

private:
    KRBackgroundType mType = KRBackgroundType::color;
    KRPatternSize mSize = KRPatternSize::large;
    std::optional<KRColor> mPatternColor;
    std::optional<QString> mPatternName;
    KRPatternLayout mLayout = KRPatternLayout::T;
    double mAngle = 0;
    double mScale = 0;
    qint64 mDensity = 0;
    std::shared_ptr<KRTemplatePhoto> mCustomImage;
    std::optional<QString> mFilePath;
};
