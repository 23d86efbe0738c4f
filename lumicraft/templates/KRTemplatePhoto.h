#pragma once

#include "KREffectInfo.h"
#include "KRTemplateObjectBase.h"
#include "KRVivoraInfo.h"

#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

// The trimming of a placed photo: its kind and the visible part in the units of the original size.
struct KRTemplatePhotoCrop
{
    qint64 type = 0;
    QRectF rect;

    friend bool operator==(const KRTemplatePhotoCrop& a, const KRTemplatePhotoCrop& b)
    {
        return a.type == b.type && a.rect == b.rect;
    }
};

// One placed photo of a layout; frame index -1 marks a freely placed photo.
class KRTemplatePhoto : public KRTemplateObjectBase
{
public:
    KRTemplatePhoto();

    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    // A copy with copies of its settings records and a fresh management identifier.
    std::shared_ptr<KRTemplatePhoto> clone() const;

    const std::optional<QString>& imageName() const { return m_imageName; }
    void setImageName(const std::optional<QString>& imageName) { m_imageName = imageName; }
    const std::optional<QString>& imagePath() const { return m_imagePath; }
    void setImagePath(const std::optional<QString>& imagePath) { m_imagePath = imagePath; }
    QSizeF originalSize() const { return m_originalSize; }
    void setOriginalSize(const QSizeF& originalSize) { m_originalSize = originalSize; }
    KRTemplatePhotoCrop crop() const { return m_crop; }
    void setCrop(const KRTemplatePhotoCrop& crop) { m_crop = crop; }
    const std::shared_ptr<KRVivoraInfo>& vivoraInfo() const { return m_vivoraInfo; }
    void setVivoraInfo(const std::shared_ptr<KRVivoraInfo>& vivoraInfo) { m_vivoraInfo = vivoraInfo; }
    const std::shared_ptr<KREffectInfo>& effectInfo() const { return m_effectInfo; }
    void setEffectInfo(const std::shared_ptr<KREffectInfo>& effectInfo) { m_effectInfo = effectInfo; }
    qint64 frameIndex() const { return m_frameIndex; }
    void setFrameIndex(qint64 frameIndex) { m_frameIndex = frameIndex; }
    qint64 zindex() const { return m_zindex; }
    void setZindex(qint64 zindex) { m_zindex = zindex; }
    qint64 workSpaceNumber() const { return m_workSpaceNumber; }
    void setWorkSpaceNumber(qint64 workSpaceNumber) { m_workSpaceNumber = workSpaceNumber; }
    // Keys the photo's cache of corrected images; never written to the file.
    const std::optional<QString>& manageID() const { return m_manageID; }
    void setManageID(const std::optional<QString>& manageID) { m_manageID = manageID; }

private:
    std::optional<QString> m_imageName;
    std::optional<QString> m_imagePath;
    QSizeF m_originalSize{0, 0};
    KRTemplatePhotoCrop m_crop;
    std::shared_ptr<KRVivoraInfo> m_vivoraInfo;
    std::shared_ptr<KREffectInfo> m_effectInfo;
    qint64 m_frameIndex = 0;
    qint64 m_zindex = 0;
    qint64 m_workSpaceNumber = 1;
    std::optional<QString> m_manageID;
};
