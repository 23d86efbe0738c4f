#pragma once

#include "KRStoreRow.h"

#include "KRColor.h"

#include <QString>

#include <cstdint>

// The font family and colour chosen for address text or for sender text.
class KRFontDataInfo
{
public:
    // The default family of the string utilities in palette colour A1, opaque black.
    KRFontDataInfo();
    // From a stored font row ("fontName", "color", "colorCode") and its identity string: the colour
    // of the ARGB code when it is not 0, else the palette colour named in "color" ("G1" for an
    // absent or unknown name).
    static KRFontDataInfo initWithAddressData(const QString& fontDataId, const KRStoreRow& row);
    static KRFontDataInfo initWithSenderData(const QString& fontDataId, const KRStoreRow& row)
    {
        return initWithAddressData(fontDataId, row);
    }

    const QString& fontDataId() const { return mFontDataId; }
    void setFontDataId(const QString& fontDataId) { mFontDataId = fontDataId; }
    const QString& fontName() const { return mFontName; }
    void setFontName(const QString& fontName) { mFontName = fontName; }
    const KRColor& color() const { return mColor; }
    void setColor(const KRColor& color) { mColor = color; }

    // alpha << 24 | red << 16 | green << 8 | blue, each component times 255 truncated.
    uint32_t fontColorCode() const;

    friend bool operator==(const KRFontDataInfo&, const KRFontDataInfo&) = default;

private:
    QString mFontDataId;
    QString mFontName;
    KRColor mColor;
};
