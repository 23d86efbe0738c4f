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

    qint64 blur() const { return mBlur; }
    void setBlur(qint64 blur) { mBlur = blur; }
    qint64 offset() const { return mOffset; }
    void setOffset(qint64 offset) { mOffset = offset; }
    double angle() const { return mAngle; }
    void setAngle(double angle) { mAngle = angle; }
    const std::optional<KRColor>& color() const { return mColor; }
    void setColor(const std::optional<KRColor>& color) { mColor = color; }

private:
    qint64 mBlur = 0;
    qint64 mOffset = 0;
    double mAngle = 0;
    std::optional<KRColor> mColor;
};
