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

    double diameter() const { return m_diameter; }
    void setDiameter(double diameter) { m_diameter = diameter; }
    double height() const { return m_height; }
    void setHeight(double height) { m_height = height; }
    double startAngle() const { return m_startAngle; }
    void setStartAngle(double startAngle) { m_startAngle = startAngle; }
    double endAngle() const { return m_endAngle; }
    void setEndAngle(double endAngle) { m_endAngle = endAngle; }
    bool invert() const { return m_invert; }
    void setInvert(bool invert) { m_invert = invert; }

private:
    double m_diameter = 0;
    double m_height = 0;
    double m_startAngle = 0;
    double m_endAngle = 0;
    bool m_invert = false;
};
