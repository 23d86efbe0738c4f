#pragma once

#include "KRBaseContentsInfo.h"

#include <memory>

// The arc along which a text is bent. The model measures the start angle 90 degrees and the end
// angle 270 degrees away from the file's values.
class KRTemplateArchInfo : public KRBaseContentsInfo
{
public:
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateArchInfo> clone() const;

    double diameter() const { return mDiameter; }
    void setDiameter(double diameter) { mDiameter = diameter; }
    double height() const { return mHeight; }
    void setHeight(double height) { mHeight = height; }
    double startAngle() const { return mStartAngle; }
    void setStartAngle(double startAngle) { mStartAngle = startAngle; }
    double endAngle() const { return mEndAngle; }
    void setEndAngle(double endAngle) { mEndAngle = endAngle; }
    bool invert() const { return mInvert; }
    void setInvert(bool invert) { mInvert = invert; }

private:
    double mDiameter = 0;
    double mHeight = 0;
    double mStartAngle = 0;
    double mEndAngle = 0;
    bool mInvert = false;
};
