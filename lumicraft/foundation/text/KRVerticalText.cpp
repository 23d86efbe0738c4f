/*
 * Swaps characters for their vertical presentation forms and tells which characters stand upright
 * in a column, both by ICU's Unicode properties. The replacement looks each character up in a
 * table built once, on first use, and asks the font before it takes the form found there, so text
 * the font can't draw in vertical form passes through unchanged.
 */
#include "KRVerticalText.h"

#include <QHash>
#include <QRawFont>

#include <unicode/uchar.h>

namespace {

// Base character → its vertical presentation form, from the forms' own decompositions.
const QHash<char32_t, char32_t>& verticalForms()
{
    static const QHash<char32_t, char32_t> forms = [] {
        QHash<char32_t, char32_t> table;
        const auto collect = [&table](char32_t first, char32_t last) {
            for (char32_t form = first; form <= last; ++form) {
                if (u_getIntPropertyValue(UChar32(form), UCHAR_DECOMPOSITION_TYPE) != U_DT_VERTICAL)
                    continue;
                // NFKD gives the base as the key: U+FE11 decomposes to U+3001, so U+3001 maps to
                // U+FE11. U+FE19 decomposes to three full stops, which can't be one key, and is
                // left out.
                const QList<uint> base = QString::fromUcs4(&form, 1).normalized(QString::NormalizationForm_KD).toUcs4();
                // Of two forms with the same base the lower code point stays.
                if (base.size() == 1 && !table.contains(base.front()))
                    table.insert(base.front(), form);
            }
        };
        collect(0xFE10, 0xFE19);
        collect(0xFE30, 0xFE4F);
        return table;
    }();
    return forms;
}

bool isTransformed(char32_t codePoint)
{
    const int orientation = u_getIntPropertyValue(UChar32(codePoint), UCHAR_VERTICAL_ORIENTATION);
    return orientation == U_VO_TRANSFORMED_UPRIGHT || orientation == U_VO_TRANSFORMED_ROTATED;
}

}  // namespace

QString KRVerticalText::withPresentationForms(const QString& text, const QFont& font)
{
    const QRawFont rawFont = QRawFont::fromFont(font);
    QString result;
    result.reserve(text.size());
    for (const char32_t codePoint : text.toUcs4()) {
        const char32_t form = isTransformed(codePoint) ? verticalForms().value(codePoint, 0) : 0;
        // A form of 0 means none was found; the code point then stays.
        const char32_t chosen = form != 0 && rawFont.supportsCharacter(uint(form)) ? form : codePoint;
        result.append(QString::fromUcs4(&chosen, 1));
    }
    return result;
}

bool KRVerticalText::isUpright(char32_t codePoint)
{
    const int orientation = u_getIntPropertyValue(UChar32(codePoint), UCHAR_VERTICAL_ORIENTATION);
    return orientation == U_VO_UPRIGHT || orientation == U_VO_TRANSFORMED_UPRIGHT;
}
