#pragma once

#include "KRTemplateObjectBase.h"

#include <QString>

#include <memory>
#include <optional>

// A stamp or pen drawing placed on a layout.
class KRTemplateClipArt : public KRTemplateObjectBase
{
public:
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateClipArt> clone() const;

    // 0 stamp, 1 pen.
    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }
    const std::optional<QString>& clipartName() const { return m_clipartName; }
    void setClipartName(const std::optional<QString>& clipartName) { m_clipartName = clipartName; }
    QSizeF size() const { return m_size; }
    void setSize(const QSizeF& size) { m_size = size; }
    double maxScale() const { return m_maxScale; }
    void setMaxScale(double maxScale) { m_maxScale = maxScale; }
    qint64 zIndex() const { return m_zIndex; }
    void setZIndex(qint64 zIndex) { m_zIndex = zIndex; }
    qint64 workSpaceNumber() const { return m_workSpaceNumber; }
    void setWorkSpaceNumber(qint64 workSpaceNumber) { m_workSpaceNumber = workSpaceNumber; }
    // Full path of the image file, set by whoever places the clip art; never written to the file.
    const std::optional<QString>& filePath() const { return m_filePath; }
    void setFilePath(const std::optional<QString>& filePath) { m_filePath = filePath; }

private:
    qint64 m_type = 0;
    std::optional<QString> m_clipartName;
    QSizeF m_size{0, 0};
    double m_maxScale = 0;
    qint64 m_zIndex = 0;
    qint64 m_workSpaceNumber = 0;
    std::optional<QString> m_filePath;
};
