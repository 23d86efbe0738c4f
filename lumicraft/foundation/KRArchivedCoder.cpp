/*
 * Gives typed answers from the key map of one KRArchivedObject. The decode methods look the key
 * up, test the type the QVariant holds and then convert it, so a wrong type ends in a zero, empty
 * or absent result instead of an error. Geometry passes through regular expressions that share one
 * number pattern, while colours and images may lead down into nested objects. The coder reads its
 * own copy of the object and never changes it, so its methods can be called in any order.
 */
#include "KRArchivedCoder.h"

#include "WNPropertyListSerialization.h"

#include <QLocale>
#include <QRegularExpression>
#include <QVariantList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Used both as a class name and, in colorFromValue, as the key under which a colour holds another
// colour.
const QString colorClass = QStringLiteral("NSColor");

// A number in the C locale: sign, digits with an optional fraction, optional exponent.
const QString numberPattern = QStringLiteral(R"(\s*([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)\s*)");

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// The numbers of a brace form with the given pattern; empty when the text does not match.
QList<double> numbersOf(const QString& text, const QRegularExpression& form)
{
    // The forms are anchored at both ends, so extra text before or after the braces makes the
    // whole value malformed.
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return {};
    QList<double> numbers;
    // Each number of the form is one capture group, giving two for a point and four for a
    // rectangle. Text such as 1e999 fits the pattern but overflows to infinity; it becomes 0 and
    // the other numbers are kept.
    for (int group = 1; group <= form.captureCount(); ++group)
        numbers << finiteOrZero(QLocale::c().toDouble(match.captured(group)));
    return numbers;
}

// Whitespace-separated components of a colour's text data ("0.5 0.25 1 1", maybe NUL-ended).
QList<double> componentsOf(const QVariant& value)
{
    QByteArray data = value.toByteArray();
    // A NUL left in place would stick to the last number and make its conversion fail.
    if (const qsizetype nul = data.indexOf('\0'); nul >= 0)
        data.truncate(nul);
    QList<double> components;
    // simplified() reduces runs of whitespace to one space, so no empty parts arise between
    // numbers. Empty data still yields one empty part, which fails to convert and gives an empty
    // list.
    for (const QByteArray& part : data.simplified().split(' ')) {
        bool ok = false;
        const double component = QLocale::c().toDouble(QString::fromLatin1(part), &ok);
        // One bad component discards them all; skipping just that one would shift the later ones
        // into the wrong channel.
        if (!ok || !std::isfinite(component))
            return {};
        components << component;
    }
    return components;
}

// The first data found in a value, depth first: the TIFF of an image's first representation.
QByteArray firstDataIn(const QVariant& value, int depth)
{
    // Each step into a list or a nested object adds one level. Levels 0 to 8 are searched, which
    // bounds the recursion on deeply nested values.
    if (depth > 8)
        return {};
    if (value.userType() == QMetaType::QByteArray)
        return value.toByteArray();
    if (value.userType() == QMetaType::QVariantList) {
        for (const QVariant& element : value.toList()) {
            // Empty data does not end the search; the next element is tried.
            if (const QByteArray data = firstDataIn(element, depth + 1); !data.isEmpty())
                return data;
        }
        return {};
    }
    if (value.userType() == qMetaTypeId<KRArchivedObject>()) {
        const KRArchivedObject object = value.value<KRArchivedObject>();
        const QVariant tiff = object.value(QStringLiteral("NSTIFFRepresentation"));
        // Data under this key ends the search even when it is empty. NSReps is searched only when
        // the key is missing or holds another type.
        if (tiff.userType() == QMetaType::QByteArray)
            return tiff.toByteArray();
        return firstDataIn(object.value(QStringLiteral("NSReps")), depth + 1);
    }
    return {};
}

}  // namespace

KRArchivedCoder::KRArchivedCoder(const KRArchivedObject& object)
    : mObject(object)
{
}

const QSet<QString>& KRArchivedCoder::valueClasses()
{
    static const QSet<QString> classes = {colorClass, QStringLiteral("NSImage"), QStringLiteral("NSBitmapImageRep")};
    return classes;
}

qint32 KRArchivedCoder::decodeInt32ForKey(const QString& key) const
{
    const QVariant value = mObject.value(key);
    if (!WNPropertyListSerialization::isNumber(value))
        return 0;
    // Reals are cut towards zero and clamped before the cast, because casting a double outside the
    // target's range is undefined: 3.9 gives 3, -3.9 gives -3 and 1e10 gives 2147483647.
    if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Float) {
        const double real = value.toDouble();
        if (!std::isfinite(real))
            return 0;
        return qint32(std::clamp(std::trunc(real), double(std::numeric_limits<qint32>::min()),
                                 double(std::numeric_limits<qint32>::max())));
    }
    // The clamp works on 64 bits, so a large integer stops at the nearest limit instead of
    // wrapping round to an unrelated value.
    return qint32(
        std::clamp<qint64>(value.toLongLong(), std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

float KRArchivedCoder::decodeFloatForKey(const QString& key) const
{
    // Beyond the range of a float is the largest float, never an overflow.
    return float(std::clamp(decodeDoubleForKey(key), double(-std::numeric_limits<float>::max()),
                            double(std::numeric_limits<float>::max())));
}

double KRArchivedCoder::decodeDoubleForKey(const QString& key) const
{
    const QVariant value = mObject.value(key);
    // Booleans are turned away here, unlike in decodeInt32ForKey: a stored true reads as 0.0.
    // decodeFloatForKey inherits this.
    if (!WNPropertyListSerialization::isNumber(value) || value.userType() == QMetaType::Bool)
        return 0.0;
    return finiteOrZero(value.toDouble());
}

bool KRArchivedCoder::decodeBoolForKey(const QString& key) const
{
    const QVariant value = mObject.value(key);
    if (value.userType() == QMetaType::Bool)
        return value.toBool();
    // Any real reads as false, even 1.0; only booleans and non-zero integers can give true.
    if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Float)
        return false;
    return WNPropertyListSerialization::isNumber(value) && value.toLongLong() != 0;
}

std::optional<QString> KRArchivedCoder::decodeStringForKey(const QString& key) const
{
    const QVariant value = mObject.value(key);
    // An empty stored text is still returned as a text, so callers can tell it from a missing key.
    if (value.userType() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

QByteArray KRArchivedCoder::decodeDataForKey(const QString& key) const
{
    const QVariant value = mObject.value(key);
    return value.userType() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

QPointF KRArchivedCoder::pointFromString(const QString& text)
{
    // arg() replaces both %1 markers with the number pattern, which itself allows spaces round
    // each number. "{1.5, -2}" gives x 1.5 and y -2.
    static const QRegularExpression form(QStringLiteral(R"(^\s*\{%1,%1\}\s*$)").arg(numberPattern));
    const QList<double> numbers = numbersOf(text, form);
    return numbers.size() == 2 ? QPointF(numbers[0], numbers[1]) : QPointF();
}

QRectF KRArchivedCoder::rectFromString(const QString& text)
{
    // The four groups come out as x, y, width and height: "{{0, 0}, {10, 20}}" is a rectangle at
    // the origin, 10 wide and 20 high.
    static const QRegularExpression form(QStringLiteral(R"(^\s*\{\s*\{%1,%1\}\s*,\s*\{%1,%1\}\s*\}\s*$)").arg(numberPattern));
    const QList<double> numbers = numbersOf(text, form);
    return numbers.size() == 4 ? QRectF(numbers[0], numbers[1], numbers[2], numbers[3]) : QRectF();
}

QPointF KRArchivedCoder::decodePointForKey(const QString& key) const
{
    return pointFromString(decodeStringForKey(key).value_or(QString()));
}

QSizeF KRArchivedCoder::decodeSizeForKey(const QString& key) const
{
    // Sizes share the text form of points, width first.
    const QPointF pair = decodePointForKey(key);
    return {pair.x(), pair.y()};
}

QRectF KRArchivedCoder::decodeRectForKey(const QString& key) const
{
    return rectFromString(decodeStringForKey(key).value_or(QString()));
}

std::optional<KRColor> KRArchivedCoder::colorFromValue(const QVariant& value)
{
    if (value.userType() != qMetaTypeId<KRArchivedObject>())
        return std::nullopt;
    const KRArchivedObject object = value.value<KRArchivedObject>();
    if (object.className() != colorClass)
        return std::nullopt;
    // The index says where alpha would stand, just after the colour's own components. When the
    // list ends before it, the colour is opaque: "0.5 0.25 1" has nothing at index 3 and gets
    // alpha 1.0.
    const auto withAlpha = [](double red, double green, double blue, const QList<double>& components, qsizetype at) {
        return KRColor{red, green, blue, components.size() > at ? components[at] : 1.0};
    };
    // RGB components win over whatever the colour space says; with fewer than three of them the
    // colour space decides.
    if (const QList<double> rgb = componentsOf(object.value(QStringLiteral("NSRGB"))); rgb.size() >= 3)
        return withAlpha(rgb[0], rgb[1], rgb[2], rgb, 3);
    const KRArchivedCoder coder(object);
    // A missing colour space reads as 0 and so falls to the default, which gives no colour.
    switch (coder.decodeInt32ForKey(QStringLiteral("NSColorSpace"))) {
    case 3:
    case 4:
        if (const QList<double> white = componentsOf(object.value(QStringLiteral("NSWhite"))); !white.isEmpty())
            return withAlpha(white[0], white[0], white[0], white, 1);
        return std::nullopt;
    case 5:
        if (const QList<double> cmyk = componentsOf(object.value(QStringLiteral("NSCMYK"))); cmyk.size() >= 4) {
            // Black scales the other three inks: components 0, 0.5, 1 and 0.2 leave a factor of
            // 0.8, giving red 0.8, green 0.4 and blue 0.
            const double black = 1.0 - cmyk[3];
            return withAlpha((1.0 - cmyk[0]) * black, (1.0 - cmyk[1]) * black, (1.0 - cmyk[2]) * black, cmyk, 4);
        }
        return std::nullopt;
    // The colour is taken from the nested one, which may be in any form handled here. The
    // recursion ends with none once the nested value is not a colour object.
    case 6: return colorFromValue(object.value(colorClass));
    default: return std::nullopt;
    }
}

std::optional<KRColor> KRArchivedCoder::decodeColorForKey(const QString& key) const
{
    return colorFromValue(mObject.value(key));
}

QByteArray KRArchivedCoder::decodeImageDataForKey(const QString& key) const
{
    return firstDataIn(mObject.value(key), 0);
}

std::optional<KRArchivedObject> KRArchivedCoder::decodeObjectForKey(const QString& key) const
{
    const QVariant value = mObject.value(key);
    if (value.userType() != qMetaTypeId<KRArchivedObject>())
        return std::nullopt;
    return value.value<KRArchivedObject>();
}

QList<KRArchivedObject> KRArchivedCoder::decodeObjectsForKey(const QString& key) const
{
    QList<KRArchivedObject> objects;
    const QVariant value = mObject.value(key);
    if (value.userType() != QMetaType::QVariantList)
        return objects;
    for (const QVariant& element : value.toList()) {
        // Order is kept, but skipped elements leave no gap, so an index in the result may differ
        // from the index in the stored array.
        if (element.userType() == qMetaTypeId<KRArchivedObject>())
            objects << element.value<KRArchivedObject>();
    }
    return objects;
}
