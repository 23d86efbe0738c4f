#pragma once

#include "KRBaseContentsInfo.h"
#include "KRColor.h"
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
    void setFilePath(const std::optional<QString>& filePath) { m_filePath = filePath; }
    // The path of the large (0) or small (1) variant of the stored pattern file: the third character
    // of the file name becomes "L" or "S", then ".png" when that file exists, else ".jpg". A file
    // name shorter than three characters has no variants: the stored path is answered.
    std::optional<QString> filePathWithSize(qint64 size) const;
    const std::optional<QString>& storedFilePath() const { return m_filePath; }

    // 0 plain colour, 1 pattern file, 2 user image.
    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }
    // 0 large ("L"), 1 small ("S").
    qint64 size() const { return m_size; }
    void setSize(qint64 size) { m_size = size; }
    const std::optional<KRColor>& patternColor() const { return m_patternColor; }
    void setPatternColor(const std::optional<KRColor>& patternColor) { m_patternColor = patternColor; }
    const std::optional<QString>& patternName() const { return m_patternName; }
    void setPatternName(const std::optional<QString>& patternName) { m_patternName = patternName; }
    qint64 layout() const { return m_layout; }
    void setLayout(qint64 layout) { m_layout = layout; }
    double angle() const { return m_angle; }
    void setAngle(double angle) { m_angle = angle; }
    double scale() const { return m_scale; }
    void setScale(double scale) { m_scale = scale; }
    qint64 density() const { return m_density; }
    void setDensity(qint64 density) { m_density = density; }
    const std::shared_ptr<KRTemplatePhoto>& customImage() const { return m_customImage; }
    void setCustomImage(const std::shared_ptr<KRTemplatePhoto>& customImage) { m_customImage = customImage; }

private:
    qint64 m_type = 0;
    qint64 m_size = 0;
    std::optional<KRColor> m_patternColor;
    std::optional<QString> m_patternName;
    qint64 m_layout = 0;
    double m_angle = 0;
    double m_scale = 0;
    qint64 m_density = 0;
    std::shared_ptr<KRTemplatePhoto> m_customImage;
    std::optional<QString> m_filePath;
};
