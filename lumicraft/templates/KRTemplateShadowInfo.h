#pragma once

#include "KRBaseContentsInfo.h"
#include "KRColor.h"

#include <memory>
#include <optional>

// Shadow of a text: blur radius, distance, direction in degrees and colour.
class KRTemplateShadowInfo : public KRBaseContentsInfo
{
public:
    // A missing or short colour array reads as opaque black.
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateShadowInfo> clone() const;

    qint64 blur() const { return m_blur; }
    void setBlur(qint64 blur) { m_blur = blur; }
    qint64 offset() const { return m_offset; }
    void setOffset(qint64 offset) { m_offset = offset; }
    double angle() const { return m_angle; }
    void setAngle(double angle) { m_angle = angle; }
    const std::optional<KRColor>& color() const { return m_color; }
    void setColor(const std::optional<KRColor>& color) { m_color = color; }

private:
    qint64 m_blur = 0;
    qint64 m_offset = 0;
    double m_angle = 0;
    std::optional<KRColor> m_color;
};
