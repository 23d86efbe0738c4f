/*
 * Gathers the text attributes that an address box, among others, refers to through a shared
 * pointer. Colours and font name are optional, and the shadow record may be null, so users have to
 * check them before use. The setters only store their argument and do not adjust related fields.
 */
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
    // Yields a font with a shadow record of its own. Use it before changing a font that several
    // holders share.
    std::shared_ptr<KRTemplateFontInfo> clone() const;

    const std::optional<QString>& fontName() const { return mFontName; }
    void setFontName(const std::optional<QString>& fontName) { mFontName = fontName; }
    // Points.
    qint64 size() const { return mSize; }
    void setSize(qint64 size) { mSize = size; }
    // The smallest size fitted address text may shrink to.
    qint64 minsize() const { return mMinsize; }
    // Not compared with size() here or in setSize, so either value can be set first.
    void setMinsize(qint64 minsize) { mMinsize = minsize; }
    // Empty means that no colour was given, which differs from a colour that is black or
    // transparent.
    const std::optional<KRColor>& color() const { return mColor; }
    void setColor(const std::optional<KRColor>& color) { mColor = color; }
    bool bold() const { return mBold; }
    void setBold(bool bold) { mBold = bold; }
    bool italic() const { return mItalic; }
    void setItalic(bool italic) { mItalic = italic; }
    bool underline() const { return mUnderline; }
    void setUnderline(bool underline) { mUnderline = underline; }
    bool outline() const { return mOutline; }
    // Leaves the outline colour as it is; set both when switching on an outline that has no colour
    // yet.
    void setOutline(bool outline) { mOutline = outline; }
    const std::optional<KRColor>& outlineColor() const { return mOutlineColor; }
    void setOutlineColor(const std::optional<KRColor>& outlineColor) { mOutlineColor = outlineColor; }
    bool shadow() const { return mShadow; }
    void setShadow(bool shadow) { mShadow = shadow; }
    // Can be null even while shadow() is true, since flag and record are set independently.
    const std::shared_ptr<KRTemplateShadowInfo>& shadowInfo() const { return mShadowInfo; }
    // Keeps the caller's record without copying it, so later changes to that record show in this
    // font.
    void setShadowInfo(const std::shared_ptr<KRTemplateShadowInfo>& shadowInfo) { mShadowInfo = shadowInfo; }
    qint64 characterSpacing() const { return mCharacterSpacing; }
    void setCharacterSpacing(qint64 characterSpacing) { mCharacterSpacing = characterSpacing; }
    qint64 lineSpacing() const { return mLineSpacing; }
    void setLineSpacing(qint64 lineSpacing) { mLineSpacing = lineSpacing; }

private:
    std::optional<QString> mFontName;
    // Zero until parsed or set, so a newly constructed font has no usable size yet.
    qint64 mSize = 0;
    qint64 mMinsize = 0;
    std::optional<KRColor> mColor;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    bool mOutline = false;
    std::optional<KRColor> mOutlineColor;
    bool mShadow = false;
    std::shared_ptr<KRTemplateShadowInfo> mShadowInfo;
    // Both spacings are signed, so negative values can be stored and are not clamped here.
    qint64 mCharacterSpacing = 0;
    qint64 mLineSpacing = 0;
};
