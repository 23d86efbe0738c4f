#pragma once

#include "KRBaseContentsInfo.h"

#include <memory>

// The border settings of a layout's photo frames; the frame geometry adds a white border for type 0.
class KRTemplateVergeData : public KRBaseContentsInfo
{
public:
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateVergeData> clone() const;

    // 0 "WB" (white border), 1 "BL", 2 "FB".
    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }
    bool isEquablePhotoSize() const { return m_isEquablePhotoSize; }
    void setIsEquablePhotoSize(bool isEquablePhotoSize) { m_isEquablePhotoSize = isEquablePhotoSize; }
    qint64 defaultWidth() const { return m_defaultWidth; }
    void setDefaultWidth(qint64 defaultWidth) { m_defaultWidth = defaultWidth; }
    qint64 maxWidth() const { return m_maxWidth; }
    void setMaxWidth(qint64 maxWidth) { m_maxWidth = maxWidth; }
    qint64 width() const { return m_width; }
    void setWidth(qint64 width) { m_width = width; }
    double rate() const { return m_rate; }
    void setRate(double rate) { m_rate = rate; }

private:
    qint64 m_type = 0;
    bool m_isEquablePhotoSize = false;
    qint64 m_defaultWidth = 0;
    qint64 m_maxWidth = 0;
    qint64 m_width = 0;
    double m_rate = 0;
};
