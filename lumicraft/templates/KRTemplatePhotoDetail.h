#pragma once

#include "KRBaseContentsInfo.h"
#include "KRTemplateFontInfo.h"
#include "KRTemplatePhotoDetailInfo.h"

#include <QPointF>
#include <QSizeF>

#include <memory>

// A caption box that prints a framed photo's date or file name.
class KRTemplatePhotoDetail : public KRBaseContentsInfo
{
public:
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplatePhotoDetail> clone() const;

    QPointF topleft() const { return m_topleft; }
    void setTopleft(const QPointF& topleft) { m_topleft = topleft; }
    QSizeF size() const { return m_size; }
    void setSize(const QSizeF& size) { m_size = size; }
    double angle() const { return m_angle; }
    void setAngle(double angle) { m_angle = angle; }
    const std::shared_ptr<KRTemplateFontInfo>& fontInfo() const { return m_fontInfo; }
    void setFontInfo(const std::shared_ptr<KRTemplateFontInfo>& fontInfo) { m_fontInfo = fontInfo; }
    const std::shared_ptr<KRTemplatePhotoDetailInfo>& details() const { return m_details; }
    void setDetails(const std::shared_ptr<KRTemplatePhotoDetailInfo>& details) { m_details = details; }
    qint64 frameIndex() const { return m_frameIndex; }
    void setFrameIndex(qint64 frameIndex) { m_frameIndex = frameIndex; }

private:
    QPointF m_topleft;
    QSizeF m_size{0, 0};
    double m_angle = 0;
    std::shared_ptr<KRTemplateFontInfo> m_fontInfo;
    std::shared_ptr<KRTemplatePhotoDetailInfo> m_details;
    qint64 m_frameIndex = 0;
};
