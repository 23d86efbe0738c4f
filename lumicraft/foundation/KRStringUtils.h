#pragma once

#include "KRTextAttributes.h"
#include "KRTextDirection.h"

#include <QFont>
#include <QSizeF>
#include <QString>

#include <optional>

// The conversions an address item asks of its text.
struct KRAddressConversion
{
    bool convertFullWidth = false;
    bool convertChineseNumeral = false;
    KRTextDirection layout = KRTextDirection::horizontal;
};

// Fonts with their fallbacks, text attributes, measuring in print units (1/360 inch; a size in
// points times 5), font-size fitting and the rewriting of address texts.
class KRStringUtils
{
public:
    // ---- Fonts
    static QString defaultFontFamilyName();
    // The font of that name (or the installed family standing for it), else the mapped font of a
    // Windows name, else the default family, else the system font; sized in points.
    static QFont fontWithFontName(const QString& name, double size);
    // "ＭＳ 明朝" → Hiragino Mincho ProN, "Meiryo UI" → Hiragino Kaku Gothic Pro, through the installed
    // family table; none for other names or when the mapped family is not installed.
    static std::optional<QFont> macFontWithWindowsFontName(const QString& name, double size);
    // The family a template's font name stands for, as templates name families: the name itself
    // when it is installed or in the font table, else the family a Windows name maps to, else the
    // default family. Never an installed substitute's name, so saved designs keep their fonts.
    static QString templateFontFamilyName(const QString& name);
    static KRTextAttributes attributesWithFont(const std::optional<QFont>& font, Qt::Alignment alignment,
                                               const std::optional<KRColor>& color, bool isVertical);

    // ---- Measuring. Font sizes count as print units.
    static QSizeF needSizeWithString(const QString& text, const KRTextAttributes& attributes, KRTextDirection direction);
    static QSizeF verticalViewSizeWithString(const QString& text, const KRTextAttributes& attributes);
    static QSizeF horizontalViewSizeWithString(const QString& text, const KRTextAttributes& attributes);

    // ---- Fitting: the largest size in print units, from 5 × standard down in steps of 1, at which
    // the text fits the view; never below 5 × minimum; 0 for the empty text.
    static double fontSizeWithString(const QString& text, const QSizeF& viewSize, double standerdFontSize, double minFontSize,
                                     const QString& fontName, KRTextDirection direction);
    static double verticalFontSizeWithString(const QString& text, const QSizeF& viewSize, double standerdFontSize,
                                             double minFontSize, const QString& fontName);
    static double horizontalFontSizeWithString(const QString& text, const QSizeF& viewSize, double standerdFontSize,
                                               double minFontSize, const QString& fontName);

    // ---- Address texts
    static QString convertAddressString(const QString& text, const KRAddressConversion& info);
    static QString convertToVerticalDesignatedString(const QString& text);
};
