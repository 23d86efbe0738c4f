#pragma once

#include "KRTemplateArchInfo.h"
#include "KRTemplateFontInfo.h"
#include "KRTemplateObjectBase.h"

#include <QString>

#include <memory>
#include <optional>

// A text placed on a layout: its content, box, direction, alignment and optional arc.
class KRTemplateMessage : public KRTemplateObjectBase
{
public:
    // The type is not read: a message read from a file is always a text frame (1).
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateMessage> clone() const;

    // Scales the box with the printable area (when scaling) and keeps each side between 42.5 and
    // the new printable side.
    void updateSizeWithPaperSize(const QSizeF& paperSize, const QSizeF& previousSize, bool isScaling) override;

    const std::optional<QString>& content() const { return m_content; }
    void setContent(const std::optional<QString>& content) { m_content = content; }
    // 0 word art, 1 text frame.
    qint64 type() const { return m_type; }
    void setType(qint64 type) { m_type = type; }
    QSizeF size() const { return m_size; }
    void setSize(const QSizeF& size) { m_size = size; }
    const std::shared_ptr<KRTemplateFontInfo>& fontInfo() const { return m_fontInfo; }
    void setFontInfo(const std::shared_ptr<KRTemplateFontInfo>& fontInfo) { m_fontInfo = fontInfo; }
    const std::shared_ptr<KRTemplateArchInfo>& arcInfo() const { return m_arcInfo; }
    void setArcInfo(const std::shared_ptr<KRTemplateArchInfo>& arcInfo) { m_arcInfo = arcInfo; }
    // 0 horizontal, 1 vertical.
    qint64 layout() const { return m_layout; }
    void setLayout(qint64 layout) { m_layout = layout; }
    qint64 horizontalAlignment() const { return m_horizontalAlignment; }
    void setHorizontalAlignment(qint64 alignment) { m_horizontalAlignment = alignment; }
    qint64 verticalAlignment() const { return m_verticalAlignment; }
    void setVerticalAlignment(qint64 alignment) { m_verticalAlignment = alignment; }
    qint64 zIndex() const { return m_zIndex; }
    void setZIndex(qint64 zIndex) { m_zIndex = zIndex; }
    qint64 workSpaceNumber() const { return m_workSpaceNumber; }
    void setWorkSpaceNumber(qint64 workSpaceNumber) { m_workSpaceNumber = workSpaceNumber; }
    // The address text box the message fills on an address side; never written to the file.
    const std::optional<QString>& addressIdentifier() const { return m_addressIdentifier; }
    void setAddressIdentifier(const std::optional<QString>& identifier) { m_addressIdentifier = identifier; }

private:
    std::optional<QString> m_content;
    qint64 m_type = 0;
    QSizeF m_size{0, 0};
    std::shared_ptr<KRTemplateFontInfo> m_fontInfo;
    std::shared_ptr<KRTemplateArchInfo> m_arcInfo;
    qint64 m_layout = 0;
    qint64 m_horizontalAlignment = 0;
    qint64 m_verticalAlignment = 0;
    qint64 m_zIndex = 0;
    qint64 m_workSpaceNumber = 0;
    std::optional<QString> m_addressIdentifier;
};
