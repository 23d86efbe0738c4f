#pragma once

#include "KRBaseContentsInfo.h"
#include "KRColor.h"
#include "KRTemplateShadowInfo.h"

#include <QString>

#include <memory>
#include <optional>

// The appearance of a text: font, size, colour, styles, outline and shadow.
class KRTemplateFontInfo : public KRBaseContentsInfo
{
public:
    void parseInfoDictionary(const QJsonObject& dictionary) override;
    // A missing colour is written as [0, 0, 0, 0].
    QJsonObject dictionaryRepresentation() const override;
    std::shared_ptr<KRTemplateFontInfo> clone() const;

    const std::optional<QString>& fontName() const { return m_fontName; }
    void setFontName(const std::optional<QString>& fontName) { m_fontName = fontName; }
    // Points.
    qint64 size() const { return m_size; }
    void setSize(qint64 size) { m_size = size; }
    // The smallest size fitted address text may shrink to.
    qint64 minsize() const { return m_minsize; }
    void setMinsize(qint64 minsize) { m_minsize = minsize; }
    const std::optional<KRColor>& color() const { return m_color; }
    void setColor(const std::optional<KRColor>& color) { m_color = color; }
    bool bold() const { return m_bold; }
    void setBold(bool bold) { m_bold = bold; }
    bool italic() const { return m_italic; }
    void setItalic(bool italic) { m_italic = italic; }
    bool underline() const { return m_underline; }
    void setUnderline(bool underline) { m_underline = underline; }
    bool outline() const { return m_outline; }
    void setOutline(bool outline) { m_outline = outline; }
    const std::optional<KRColor>& outlineColor() const { return m_outlineColor; }
    void setOutlineColor(const std::optional<KRColor>& outlineColor) { m_outlineColor = outlineColor; }
    bool shadow() const { return m_shadow; }
    void setShadow(bool shadow) { m_shadow = shadow; }
    const std::shared_ptr<KRTemplateShadowInfo>& shadowInfo() const { return m_shadowInfo; }
    void setShadowInfo(const std::shared_ptr<KRTemplateShadowInfo>& shadowInfo) { m_shadowInfo = shadowInfo; }
    qint64 characterSpacing() const { return m_characterSpacing; }
    void setCharacterSpacing(qint64 characterSpacing) { m_characterSpacing = characterSpacing; }
    qint64 lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(qint64 lineSpacing) { m_lineSpacing = lineSpacing; }

private:
    std::optional<QString> m_fontName;
    qint64 m_size = 0;
    qint64 m_minsize = 0;
    std::optional<KRColor> m_color;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_outline = false;
    std::optional<KRColor> m_outlineColor;
    bool m_shadow = false;
    std::shared_ptr<KRTemplateShadowInfo> m_shadowInfo;
    qint64 m_characterSpacing = 0;
    qint64 m_lineSpacing = 0;
};
