/*
 * Finds usable fonts, measures and fits text with them, and rewrites address text. Font lookups go
 * through KRFontTable and fall back step by step when a family is not installed. Fitting repeats
 * the measurement at falling sizes, so a change in needSizeWithString() also changes the fitted
 * sizes. The address conversions are a separate chain of character replacements whose order
 * matters. Nothing is kept between calls except constant tables.
 */
#include "KRStringUtils.h"

#include "KRCustom.h"
#include "KRFontTable.h"
#include "KRTextLayout.h"
#include "KRUnits.h"
#include "KRUtil.h"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>

namespace {

// The height of one line of this character is the limit that needSizeWithString() measures
// against.
const QString referenceCharacter = QString(QChar(0xFF3F));  // full-width low line

}  // namespace

QString KRStringUtils::defaultFontFamilyName()
{
    return KRUtil::isMoreThanCatalina() ? QStringLiteral("Hiragino Sans") : QStringLiteral("Hiragino Kaku Gothic ProN");
}

QFont KRStringUtils::fontWithFontName(const QString& name, double size)
{
    QString family = KRFontTable::installedFamily(name);
    if (family.isEmpty()) {
        // Tried only after the name itself was not found, so an installed font wins over the
        // mapping. The mapped font already has its size.
        if (const auto mapped = macFontWithWindowsFontName(name, size))
            return *mapped;
        family = KRFontTable::installedFamily(defaultFontFamilyName());
    }
    QFont font = family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(family);
    font.setPointSizeF(size);
    return font;
}

namespace {

// The family of the original platform that a Windows font name stands for; empty for other names.
QString familyOfWindowsFontName(const QString& name)
{
    // The comparison is exact, full-width letters and space included; a name spelled otherwise
    // gets no mapping.
    if (name == QString::fromUtf8("ＭＳ 明朝"))
        return QStringLiteral("Hiragino Mincho ProN");
    if (name == QLatin1String("Meiryo UI"))
        return QStringLiteral("Hiragino Kaku Gothic Pro");
    return QString();
}

}  // namespace

std::optional<QFont> KRStringUtils::macFontWithWindowsFontName(const QString& name, double size)
{
    const QString family = KRFontTable::installedFamily(familyOfWindowsFontName(name));
    if (family.isEmpty())
        return std::nullopt;
    QFont font(family);
    font.setPointSizeF(size);
    return font;
}

QString KRStringUtils::templateFontFamilyName(const QString& name)
{
    if (!KRFontTable::installedFamily(name).isEmpty())
        return name;
    const QString windowsFamily = familyOfWindowsFontName(name);
    if (!KRFontTable::installedFamily(windowsFamily).isEmpty())
        return windowsFamily;
    return defaultFontFamilyName();
}

KRTextAttributes KRStringUtils::attributesWithFont(const std::optional<QFont>& font, Qt::Alignment alignment,
                                                   const std::optional<KRColor>& color, bool isVertical)
{
    KRTextAttributes attributes;
    attributes.font = font;
    attributes.alignment = alignment;
    attributes.color = color;
    attributes.isVertical = isVertical;
    return attributes;
}

QSizeF KRStringUtils::needSizeWithString(const QString& text, const KRTextAttributes& attributes, KRTextDirection direction)
{
    if (text.isEmpty())
        return QSizeF(0.0, 0.0);
    // Works on a copy in which the direction argument overrides the caller's isVertical.
    KRTextAttributes measured = attributes;
    measured.isVertical = direction == KRTextDirection::vertical;
    measured.wraps = false;
    const double oneLine = KRTextLayout(referenceCharacter, measured).firstLineHeight();
    // The lines that fit in the height of one reference line; always the first.
    const KRTextLayout layout(text, measured);
    double length = 0.0;
    double thickness = 0.0;
    for (const KRTextLayout::Line& line : layout.lines()) {
        // Vertical lines are turned so that width means the extent along the text and height the
        // thickness across it, letting one loop serve both directions.
        const QSizeF along = measured.isVertical ? line.rect.size().transposed() : line.rect.size();
        if (thickness > 0.0 && thickness + along.height() > oneLine)
            break;
        length = std::max(length, along.width());
        thickness += along.height();
    }
    // Rounded up so that the box is never smaller than the measured text: 12.1 by 40 becomes 13 by
    // 40.
    const QSizeF need(std::ceil(length), std::ceil(thickness));
    // A vertical line runs down its column: its width is the line's height.
    return measured.isVertical ? need.transposed() : need;
}

QSizeF KRStringUtils::verticalViewSizeWithString(const QString& text, const KRTextAttributes& attributes)
{
    return needSizeWithString(text, attributes, KRTextDirection::vertical);
}

QSizeF KRStringUtils::horizontalViewSizeWithString(const QString& text, const KRTextAttributes& attributes)
{
    return needSizeWithString(text, attributes, KRTextDirection::horizontal);
}

double KRStringUtils::fontSizeWithString(const QString& text, const QSizeF& viewSize, double standerdFontSize,
                                         double minFontSize, const QString& fontName, KRTextDirection direction)
{
    if (text.isEmpty())
        return 0.0;
    // Both limits are converted before the search: a standard of 10 points and a minimum of 6 give
    // a start of 50 and a floor of 30.
    double size = KRUnits::printUnitsFromPoints(standerdFontSize);
    const double floor = KRUnits::printUnitsFromPoints(minFontSize);
    const QString family = KRFontTable::installedFamily(fontName);
    const auto needAt = [&](double fontSize) {
        QFont font = family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(family);
        // QFont takes only point sizes above zero, so a zero or negative size is raised to a tiny
        // one.
        font.setPointSizeF(std::max(fontSize, 0.01));
        const bool vertical = direction == KRTextDirection::vertical;
        return needSizeWithString(text, attributesWithFont(font, Qt::AlignLeft, std::nullopt, vertical), direction);
    };
    QSizeF need = needAt(size);
    // Stops at the first size that fits in both directions, or once the floor is reached, even if
    // the text is still too large there.
    while ((need.width() > viewSize.width() || need.height() > viewSize.height()) && size > floor) {
        size -= 1.0;
        need = needAt(size);
    }
    // Steps of 1 can pass the floor: from 50.5 with a floor of 30 the last step lands on 29.5, and
    // 30 is answered. A standard below the minimum is raised to the minimum in the same way.
    return std::max(size, floor);
}

double KRStringUtils::verticalFontSizeWithString(const QString& text, const QSizeF& viewSize, double standerdFontSize,
                                                 double minFontSize, const QString& fontName)
{
    return fontSizeWithString(text, viewSize, standerdFontSize, minFontSize, fontName, KRTextDirection::vertical);
}

double KRStringUtils::horizontalFontSizeWithString(const QString& text, const QSizeF& viewSize, double standerdFontSize,
                                                   double minFontSize, const QString& fontName)
{
    return fontSizeWithString(text, viewSize, standerdFontSize, minFontSize, fontName, KRTextDirection::horizontal);
}

QString KRStringUtils::convertAddressString(const QString& text, const KRAddressConversion& info)
{
    QString converted = text;
    if (info.convertFullWidth)
        converted = KRCustom::stringToFullWidth(converted);
    // Comes after the widening because only the full-width digits U+FF10 to U+FF19 are matched;
    // ASCII digits that were not widened stay as they are.
    if (info.convertChineseNumeral) {
        static const QString numerals = QString::fromUtf8("〇一二三四五六七八九");
        for (QChar& c : converted) {
            // The digit's offset is its index in the table: "２" is U+FF12, offset 2, and becomes
            // "二". Digits are replaced one by one, so "１２" gives "一二".
            if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)
                c = numerals.at(c.unicode() - 0xFF10);
        }
    }
    // Runs last so that it sees the outcome of the widening; its replacements cover ASCII and
    // full-width dashes and angle brackets alike.
    if (info.layout == KRTextDirection::vertical)
        converted = convertToVerticalDesignatedString(converted);
    return converted;
}

QString KRStringUtils::convertToVerticalDesignatedString(const QString& text)
{
    // Each entry must be a single UTF-16 unit, since the text is compared one QChar at a time.
    // Every match becomes the long vowel mark U+30FC, so "3-5" turns into "3ー5" and the length
    // stays the same.
    static const QString dashes = QString::fromUtf8("-－ｰー−‐‑‒–—―➖");
    QString converted = text;
    for (QChar& c : converted) {
        if (dashes.contains(c))
            c = QChar(0x30FC);
        else if (c == u'<' || c == QChar(0xFF1C))
            c = QChar(0x3008);
        else if (c == u'>' || c == QChar(0xFF1E))
            c = QChar(0x3009);
    }
    return converted;
}
