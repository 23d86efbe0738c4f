/*
 * Restores a font choice from a stored row and packs its colour back into one ARGB number. The
 * numeric code takes precedence over the colour name when reading.
 */
#include "KRFontDataInfo.h"

#include "KRColorPalette.h"
#include "KRCustom.h"
#include "KRStringUtils.h"

namespace {

uint32_t component255(double component)
{
    // Truncates: 0.5 gives 127, not 128. The mask keeps a component from spilling into its
    // neighbour's byte.
    return uint32_t(component * 255.0) & 0xFFu;
}

}  // namespace

KRFontDataInfo::KRFontDataInfo()
    : mFontName(KRStringUtils::defaultFontFamilyName())
    , mColor(KRCustom::A1())
{
}

KRFontDataInfo KRFontDataInfo::initWithAddressData(const QString& fontDataId, const KRStoreRow& row)
{
    KRFontDataInfo info;
    info.mFontDataId = fontDataId;
    info.mFontName = KRStoreColumns::text(row, QStringLiteral("fontName"));
    // Codes may have been stored signed; only the low 32 bits count.
    const uint32_t code = uint32_t(row.value(QStringLiteral("colorCode")).toLongLong() & 0xFFFFFFFFLL);
    // 0 stands for no code; opaque black is 0xFF000000 and so still counts as one.
    info.mColor = code != 0 ? KRCustom::colorWithARGB(code)
                            : KRColorPalette::colorWithName(KRStoreColumns::text(row, QStringLiteral("color")));
    return info;
}

uint32_t KRFontDataInfo::fontColorCode() const
{
    return component255(mColor.alpha) << 24 | component255(mColor.red) << 16 | component255(mColor.green) << 8
        | component255(mColor.blue);
}
