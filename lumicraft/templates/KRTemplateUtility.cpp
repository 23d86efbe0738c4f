#include "KRTemplateUtility.h"

#include "KRCustom.h"
#include "KRJsonCoercion.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

using Entry = std::pair<const char*, qint64>;

qint64 readEnumeration(const QJsonValue& value, std::initializer_list<Entry> entries, qint64 fallback)
{
    if (!value.isString())
        return fallback;
    const QString text = value.toString();
    for (const Entry& entry : entries) {
        if (text == QLatin1String(entry.first))
            return entry.second;
    }
    return fallback;
}

QString writeEnumeration(qint64 value, std::initializer_list<Entry> entries, const char* fallback)
{
    for (const Entry& entry : entries) {
        if (entry.second == value)
            return QString::fromLatin1(entry.first);
    }
    return QString::fromLatin1(fallback);
}

const std::initializer_list<Entry> functionCodes
    = {{"LA", 0}, {"CA", 1}, {"DL", 2}, {"DC", 3}, {"IN", 4}, {"PA", 5}, {"CN", 6}, {"IC", 7}, {"PB", 8}, {"IP", 9}};
const std::initializer_list<Entry> backgroundTypes = {{"C", qint64(KRBackgroundType::color)},
                                                      {"D", qint64(KRBackgroundType::patternFile)},
                                                      {"O", qint64(KRBackgroundType::userImage)}};
const std::initializer_list<Entry> patternSizes = {{"L", 0}, {"S", 1}};
const std::initializer_list<Entry> patternLayouts = {{"T", 0}, {"C", 1}};
const std::initializer_list<Entry> textTypes
    = {{"wordart", qint64(KRTextType::wordArt)}, {"textframe", qint64(KRTextType::textFrame)}};
const std::initializer_list<Entry> textLayouts
    = {{"horizontal", qint64(KRTextDirection::horizontal)}, {"vertical", qint64(KRTextDirection::vertical)}};
const std::initializer_list<Entry> fittings = {{"fill", 0}, {"fit", 1}};
const std::initializer_list<Entry> clipArtTypes = {{"stamp", 0}, {"pen", 1}};
const std::initializer_list<Entry> horizontalAlignments = {{"left", qint64(KRBoxAlignment::start)},
                                                           {"center", qint64(KRBoxAlignment::center)},
                                                           {"right", qint64(KRBoxAlignment::end)}};
const std::initializer_list<Entry> verticalAlignments = {{"top", qint64(KRBoxAlignment::start)},
                                                         {"center", qint64(KRBoxAlignment::center)},
                                                         {"bottom", qint64(KRBoxAlignment::end)}};
const std::initializer_list<Entry> vergeTypes = {{"WB", 0}, {"BL", 1}, {"FB", 2}};
const std::initializer_list<Entry> shapeTypes
    = {{"square", 1}, {"roundsquare", 2}, {"circle", 3}, {"line", 4}, {"heart", 5}, {"star", 6}};
const std::initializer_list<Entry> shapeFillTypes
    = {{"none", qint64(KRShapeFillType::none)}, {"color", qint64(KRShapeFillType::color)}};
const std::initializer_list<Entry> shapeLineTypes = {{"none", qint64(KRShapeLineType::none)},
                                                     {"single", qint64(KRShapeLineType::single)},
                                                     {"rectdot", qint64(KRShapeLineType::squareDots)},
                                                     {"rounddot", qint64(KRShapeLineType::roundDots)}};

// Elements of a geometry array; none when the value is not an array of at least `count` elements.
std::optional<QJsonArray> geometryArray(const QJsonValue& value, int count)
{
    if (!value.isArray())
        return std::nullopt;
    QJsonArray array = value.toArray();
    if (array.size() < count)
        return std::nullopt;
    return array;
}

double finiteComponent(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace

KRTemplateFunction KRTemplateUtility::convertFunctionWithStringValue(const QJsonValue& value)
{
    return KRTemplateFunction(readEnumeration(value, functionCodes, 0));
}

QString KRTemplateUtility::stringWithFunctionValue(KRTemplateFunction value)
{
    return writeEnumeration(qint64(value), functionCodes, "LA");
}

KRBorderType KRTemplateUtility::convertBorderTypeWithIntegerValue(const QJsonValue& value)
{
    return KRBorderType(integerWithBorderTypeValue(KRBorderType(KRJsonCoercion::integerValue(value))));
}

qint64 KRTemplateUtility::integerWithBorderTypeValue(KRBorderType value)
{
    const qint64 stored = qint64(value);
    return stored >= qint64(KRBorderType::either) && stored <= qint64(KRBorderType::borderless)
        ? stored
        : qint64(KRBorderType::bordered);
}

KROrientation KRTemplateUtility::convertOrientationWithIntegerValue(const QJsonValue& value)
{
    return KROrientation(integerWithOrientationValue(KROrientation(KRJsonCoercion::integerValue(value))));
}

qint64 KRTemplateUtility::integerWithOrientationValue(KROrientation value)
{
    return qint64(value == KROrientation::landscape ? KROrientation::landscape : KROrientation::portrait);
}

KRBackgroundType KRTemplateUtility::convertBackgroundTypeWithStringValue(const QJsonValue& value)
{
    return KRBackgroundType(readEnumeration(value, backgroundTypes, qint64(KRBackgroundType::color)));
}

QString KRTemplateUtility::stringWithBackgroundTypeValue(KRBackgroundType value)
{
    return writeEnumeration(qint64(value), backgroundTypes, "C");
}

qint64 KRTemplateUtility::convertPatternSizeWithStringValue(const QJsonValue& value)
{
    return readEnumeration(value, patternSizes, 0);
}

QString KRTemplateUtility::stringWithPatternSizeValue(qint64 value)
{
    return writeEnumeration(value, patternSizes, "L");
}

qint64 KRTemplateUtility::convertPatternLayoutWithStringValue(const QJsonValue& value)
{
    return readEnumeration(value, patternLayouts, 0);
}

QString KRTemplateUtility::stringWithPatternLayoutValue(qint64 value)
{
    return writeEnumeration(value, patternLayouts, "T");
}

KRTextType KRTemplateUtility::convertTextTypeWithStringValue(const QJsonValue& value)
{
    return KRTextType(readEnumeration(value, textTypes, qint64(KRTextType::wordArt)));
}

QString KRTemplateUtility::stringWithTextTypeValue(KRTextType value)
{
    return writeEnumeration(qint64(value), textTypes, "wordart");
}

KRTextDirection KRTemplateUtility::convertTextLayoutWithStringValue(const QJsonValue& value)
{
    return KRTextDirection(readEnumeration(value, textLayouts, qint64(KRTextDirection::horizontal)));
}

QString KRTemplateUtility::stringWithTextLayoutValue(KRTextDirection value)
{
    return writeEnumeration(qint64(value), textLayouts, "horizontal");
}

qint64 KRTemplateUtility::convertFittingWithStringValue(const QJsonValue& value)
{
    return readEnumeration(value, fittings, 0);
}

QString KRTemplateUtility::stringWithFittingValue(qint64 value)
{
    return writeEnumeration(value, fittings, "fill");
}

qint64 KRTemplateUtility::convertClipArtsTypeWithStringValue(const QJsonValue& value)
{
    return readEnumeration(value, clipArtTypes, 0);
}

QString KRTemplateUtility::stringWithClipArtsTypeValue(qint64 value)
{
    return writeEnumeration(value, clipArtTypes, "stamp");
}

KRBoxAlignment KRTemplateUtility::convertHorizontalAlignmentWithStringValue(const QJsonValue& value)
{
    return KRBoxAlignment(readEnumeration(value, horizontalAlignments, qint64(KRBoxAlignment::start)));
}

QString KRTemplateUtility::stringWithHorizontalAlignmentValue(KRBoxAlignment value)
{
    return writeEnumeration(qint64(value), horizontalAlignments, "left");
}

KRBoxAlignment KRTemplateUtility::convertVerticalAlignmentWithStringValue(const QJsonValue& value)
{
    return KRBoxAlignment(readEnumeration(value, verticalAlignments, qint64(KRBoxAlignment::start)));
}

QString KRTemplateUtility::stringWithVerticalAlignmentValue(KRBoxAlignment value)
{
    return writeEnumeration(qint64(value), verticalAlignments, "top");
}

qint64 KRTemplateUtility::convertVergeTypeWithStringValue(const QJsonValue& value)
{
    return readEnumeration(value, vergeTypes, 1);
}

QString KRTemplateUtility::stringWithVergeTypeValue(qint64 value)
{
    return writeEnumeration(value, vergeTypes, "BL");
}

qint64 KRTemplateUtility::convertShapeTypeWithStringVaue(const QJsonValue& value)
{
    return readEnumeration(value, shapeTypes, 0);
}

QString KRTemplateUtility::stringWithShapeTypeValue(qint64 value)
{
    return writeEnumeration(value, shapeTypes, "square");
}

KRShapeFillType KRTemplateUtility::convertShapeFillTypeWithStringValue(const QJsonValue& value)
{
    return KRShapeFillType(readEnumeration(value, shapeFillTypes, qint64(KRShapeFillType::none)));
}

QString KRTemplateUtility::stringWithShapeFillTypeValue(KRShapeFillType value)
{
    return writeEnumeration(qint64(value), shapeFillTypes, "none");
}

KRShapeLineType KRTemplateUtility::convertShapeLineTypeWithStringValue(const QJsonValue& value)
{
    return KRShapeLineType(readEnumeration(value, shapeLineTypes, qint64(KRShapeLineType::none)));
}

QString KRTemplateUtility::stringWithShapeLineTypeValue(KRShapeLineType value)
{
    return writeEnumeration(qint64(value), shapeLineTypes, "none");
}

QPointF KRTemplateUtility::convertPointWithArray(const QJsonValue& array)
{
    const auto elements = geometryArray(array, 2);
    if (!elements)
        return {};
    return {KRJsonCoercion::floatValue(elements->at(0)), KRJsonCoercion::floatValue(elements->at(1))};
}

QSizeF KRTemplateUtility::convertSizeWithArray(const QJsonValue& array)
{
    const auto elements = geometryArray(array, 2);
    if (!elements)
        return {0, 0};
    return {KRJsonCoercion::floatValue(elements->at(0)), KRJsonCoercion::floatValue(elements->at(1))};
}

QRectF KRTemplateUtility::convertRectWithArray(const QJsonValue& array)
{
    const auto elements = geometryArray(array, 4);
    if (!elements)
        return {};
    return {KRJsonCoercion::floatValue(elements->at(0)), KRJsonCoercion::floatValue(elements->at(1)),
            KRJsonCoercion::floatValue(elements->at(2)), KRJsonCoercion::floatValue(elements->at(3))};
}

QJsonArray KRTemplateUtility::convertArrayWithPoint(const QPointF& point)
{
    return {KRJsonCoercion::number(point.x()), KRJsonCoercion::number(point.y())};
}

QJsonArray KRTemplateUtility::convertArrayWithSize(const QSizeF& size)
{
    return {KRJsonCoercion::number(size.width()), KRJsonCoercion::number(size.height())};
}

QJsonArray KRTemplateUtility::convertArrayWithRect(const QRectF& rect)
{
    return {KRJsonCoercion::number(rect.x()), KRJsonCoercion::number(rect.y()), KRJsonCoercion::number(rect.width()),
            KRJsonCoercion::number(rect.height())};
}

std::optional<KRColor> KRTemplateUtility::colorWithArray(const QJsonValue& array)
{
    if (!array.isArray())
        return std::nullopt;
    return KRCustom::colorWithRgbaIntArray(array.toArray());
}

QJsonArray KRTemplateUtility::arrayWithColor(const std::optional<KRColor>& color)
{
    if (!color)
        return {0, 0, 0, 0};
    const KRColor finite{finiteComponent(color->red), finiteComponent(color->green), finiteComponent(color->blue),
                         finiteComponent(color->alpha)};
    return KRCustom::rgbaIntArrayWithColor(finite);
}
