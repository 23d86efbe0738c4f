#include "KRStringUtils.h"

#include "KRCustom.h"
#include "KRFontTable.h"
#include "KRUtil.h"

#include <QFontDatabase>
#include <QImage>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double unlimitedWidth = 1.0e7;
const QString referenceCharacter = QString(QChar(0xFF3F));  // full-width low line

// A paint device of 72 dots per inch: one point of a font size is one unit of the layout.
QPaintDevice* printUnitDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

struct LaidOutBounds
{
    double width = 0.0;
    double height = 0.0;
};

// Lays the text out without a width limit; counts the lines that fit in the height limit.
LaidOutBounds layOut(const QString& text, const QFont& font, double heightLimit)
{
    QString lines = text;
    lines.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(lines, font, printUnitDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    LaidOutBounds bounds;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(unlimitedWidth);
        line.setPosition(QPointF(0.0, bounds.height));
        const double lineHeight = line.height() + std::max(0.0, line.leading());
        if (bounds.height + lineHeight > heightLimit && bounds.height > 0.0)
            break;
        bounds.width = std::max(bounds.width, line.naturalTextWidth());
        bounds.height += lineHeight;
    }
    layout.endLayout();
    return bounds;
}

}  // namespace

QString KRStringUtils::defaultFontFamilyName()
{
    return KRUtil::isMoreThanCatalina() ? QStringLiteral("Hiragino Sans") : QStringLiteral("Hiragino Kaku Gothic ProN");
}

QFont KRStringUtils::fontWithFontName(const QString& name, double size)
{
    QString family = KRFontTable::installedFamily(name);
    if (family.isEmpty()) {
        if (const auto mapped = macFontWithWindowsFontName(name, size))
            return *mapped;
        family = KRFontTable::installedFamily(defaultFontFamilyName());
    }
    QFont font = family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(family);
    font.setPointSizeF(size);
    return font;
}

std::optional<QFont> KRStringUtils::macFontWithWindowsFontName(const QString& name, double size)
{
    QString mapped;
    if (name == QString::fromUtf8("ＭＳ 明朝"))
        mapped = QStringLiteral("Hiragino Mincho ProN");
    else if (name == QLatin1String("Meiryo UI"))
        mapped = QStringLiteral("Hiragino Kaku Gothic Pro");
    const QString family = KRFontTable::installedFamily(mapped);
    if (family.isEmpty())
        return std::nullopt;
    QFont font(family);
    font.setPointSizeF(size);
    return font;
}

KRTextAttributes KRStringUtils::attributesWithFont(const std::optional<QFont>& font, Qt::Alignment alignment,
                                                   const std::optional<KRColor>& color, bool isVertical)
{
    return KRTextAttributes{font, alignment, color, isVertical};
}

QSizeF KRStringUtils::needSizeWithString(const QString& text, const KRTextAttributes& attributes, int orientation)
{
    if (text.isEmpty())
        return QSizeF(0.0, 0.0);
    const QFont font = attributes.font.value_or(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    const double referenceHeight = layOut(referenceCharacter, font, std::numeric_limits<double>::max()).height;
    const LaidOutBounds bounds = layOut(text, font, referenceHeight);
    const double w = std::ceil(bounds.width);
    const double h = std::ceil(bounds.height);
    // A vertical line is laid out along its length and turned: its width is the line's height.
    return orientation == 1 ? QSizeF(w, h) : QSizeF(h, w);
}

QSizeF KRStringUtils::verticalViewSizeWithString(const QString& text, const KRTextAttributes& attributes)
{
    return needSizeWithString(text, attributes, 0);
}

QSizeF KRStringUtils::horizontalViewSizeWithString(const QString& text, const KRTextAttributes& attributes)
{
    return needSizeWithString(text, attributes, 1);
}

double KRStringUtils::fontSizeWithString(const QString& text, const QSizeF& viewSize, double standerdFontSize,
                                         double minFontSize, const QString& fontName, int orientation)
{
    if (text.isEmpty())
        return 0.0;
    double size = 5.0 * standerdFontSize;
    const double floor = 5.0 * minFontSize;
    const QString family = KRFontTable::installedFamily(fontName);
    const auto needAt = [&](double fontSize) {
        QFont font = family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(family);
        font.setPointSizeF(std::max(fontSize, 0.01));
        return needSizeWithString(text, attributesWithFont(font, Qt::AlignLeft, std::nullopt, orientation == 0), orientation);
    };
    QSizeF need = needAt(size);
    while ((need.width() > viewSize.width() || need.height() > viewSize.height()) && size > floor) {
        size -= 1.0;
        need = needAt(size);
    }
    return std::max(size, floor);
}

double KRStringUtils::verticalFontSizeWithString(const QString& text, const QSizeF& viewSize, double standerdFontSize,
                                                 double minFontSize, const QString& fontName)
{
    return fontSizeWithString(text, viewSize, standerdFontSize, minFontSize, fontName, 0);
}

double KRStringUtils::horizontalFontSizeWithString(const QString& text, const QSizeF& viewSize, double standerdFontSize,
                                                   double minFontSize, const QString& fontName)
{
    return fontSizeWithString(text, viewSize, standerdFontSize, minFontSize, fontName, 1);
}

QString KRStringUtils::convertAddressString(const QString& text, const KRAddressConversion& info)
{
    QString converted = text;
    if (info.convertFullWidth)
        converted = KRCustom::stringToFullWidth(converted);
    if (info.convertChineseNumeral) {
        static const QString numerals = QString::fromUtf8("〇一二三四五六七八九");
        for (QChar& c : converted) {
            if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)
                c = numerals.at(c.unicode() - 0xFF10);
        }
    }
    if (info.layout == 1)
        converted = convertToVerticalDesignatedString(converted);
    return converted;
}

QString KRStringUtils::convertToVerticalDesignatedString(const QString& text)
{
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
