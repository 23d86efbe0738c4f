#pragma once

#include "KRBaseContentsInfo.h"
#include "KRTemplateFontInfo.h"

#include <QPointF>
#include <QSizeF>

#include <memory>

// One box of an address side: a postcode digit or an address text line, placed inside its group.
class KRTemplateAddressItemObject : public KRBaseContentsInfo
{
public:
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateAddressItemObject> clone() const;

    QPointF relativeCoordinates() const { return m_relativeCoordinates; }
    void setRelativeCoordinates(const QPointF& coordinates) { m_relativeCoordinates = coordinates; }
    QSizeF size() const { return m_size; }
    void setSize(const QSizeF& size) { m_size = size; }
    // 0 horizontal, 1 vertical.
    qint64 layout() const { return m_layout; }
    void setLayout(qint64 layout) { m_layout = layout; }
    const std::shared_ptr<KRTemplateFontInfo>& fontInfo() const { return m_fontInfo; }
    void setFontInfo(const std::shared_ptr<KRTemplateFontInfo>& fontInfo) { m_fontInfo = fontInfo; }
    qint64 horizontalAlignment() const { return m_horizontalAlignment; }
    void setHorizontalAlignment(qint64 alignment) { m_horizontalAlignment = alignment; }
    qint64 verticalAlignment() const { return m_verticalAlignment; }
    void setVerticalAlignment(qint64 alignment) { m_verticalAlignment = alignment; }
    double angle() const { return m_angle; }
    void setAngle(double angle) { m_angle = angle; }
    bool convertFullWidth() const { return m_convertFullWidth; }
    void setConvertFullWidth(bool convert) { m_convertFullWidth = convert; }
    bool convertChineseNumeral() const { return m_convertChineseNumeral; }
    void setConvertChineseNumeral(bool convert) { m_convertChineseNumeral = convert; }
    bool particularRotation() const { return m_particularRotation; }
    void setParticularRotation(bool particularRotation) { m_particularRotation = particularRotation; }
    qint64 index() const { return m_index; }
    void setIndex(qint64 index) { m_index = index; }
    // 0 the name block of an addressee, 1 that of a sender; never written to the file.
    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }

private:
    QPointF m_relativeCoordinates;
    QSizeF m_size{0, 0};
    qint64 m_layout = 0;
    std::shared_ptr<KRTemplateFontInfo> m_fontInfo;
    qint64 m_horizontalAlignment = 0;
    qint64 m_verticalAlignment = 0;
    double m_angle = 0;
    bool m_convertFullWidth = false;
    bool m_convertChineseNumeral = false;
    bool m_particularRotation = false;
    qint64 m_index = 0;
    qint64 m_type = 0;
};
