/*
 * Converts between the JSON values of template files and the model's types, in both directions.
 * Kinds stored as text go through one table each, shared by the reading and the writing method, so
 * the two cannot drift apart. Border and orientation are stored as integers and limited to known
 * values, and geometry and colours are stored as arrays. No method reports a failure: input that
 * cannot be used becomes a fallback kind, zero geometry or no colour, and the caller decides
 * whether that needs a default.
 */
#include "KRTemplateUtility.h"

#include "KRCustom.h"
#include "KRJsonCoercion.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// A stored code and the kind it stands for.
template<typename Kind>
using Entry = std::pair<const char*, Kind>;

// Looks the text up in the table from front to back and gives the fallback for anything unknown,
// including a missing key or a number. The match is exact and case-sensitive: with functionCodes,
// "CA" gives card, but "ca" gives the layout fallback.
template<typename Kind>
Kind readEnumeration(const QJsonValue& value, std::initializer_list<Entry<Kind>> entries, Kind fallback)
{
    if (!value.isString())
        return fallback;
    const QString text = value.toString();
    for (const Entry<Kind>& entry : entries) {
        if (text == QLatin1String(entry.first))
            return entry.second;
    }
    return fallback;
}

// The reverse search, by kind. The first entry with the kind wins, so if a second code is ever
// added for the same kind, the one to be written must come first. A kind without an entry is
// written as the fallback code.
template<typename Kind>
QString writeEnumeration(Kind value, std::initializer_list<Entry<Kind>> entries, const char* fallback)
{
    for (const Entry<Kind>& entry : entries) {
        if (entry.second == value)
            return QString::fromLatin1(entry.first);
    }
    return QString::fromLatin1(fallback);
}

// These codes are the stored format: changing one makes existing files that hold it read as the
// fallback. The tables stay at namespace scope because an initializer list does not own its
// elements in the way a container does; here they live as long as the program.
const std::initializer_list<Entry<KRTemplateFunction>> functionCodes
    = {{"LA", KRTemplateFunction::layout},         {"CA", KRTemplateFunction::card},
       {"DL", KRTemplateFunction::discLabel},      {"DC", KRTemplateFunction::discCase},
       {"IN", KRTemplateFunction::indexPrint},     {"PA", KRTemplateFunction::postcardAddress},
       {"CN", KRTemplateFunction::characterNenga}, {"IC", KRTemplateFunction::idCard},
       {"PB", KRTemplateFunction::photoBook},      {"IP", KRTemplateFunction::idPhoto}};
const std::initializer_list<Entry<KRBackgroundType>> backgroundTypes
    = {{"C", KRBackgroundType::color}, {"D", KRBackgroundType::patternFile}, {"O", KRBackgroundType::userImage}};
const std::initializer_list<Entry<KRPatternSize>> patternSizes = {{"L", KRPatternSize::large}, {"S", KRPatternSize::small}};
const std::initializer_list<Entry<KRPatternLayout>> patternLayouts = {{"T", KRPatternLayout::T}, {"C", KRPatternLayout::C}};
const std::initializer_list<Entry<KRTextType>> textTypes
    = {{"wordart", KRTextType::wordArt}, {"textframe", KRTextType::textFrame}};
const std::initializer_list<Entry<KRTextDirection>> textLayouts
    = {{"horizontal", KRTextDirection::horizontal}, {"vertical", KRTextDirection::vertical}};
const std::initializer_list<Entry<KRPhotoFitting>> fittings = {{"fill", KRPhotoFitting::fill}, {"fit", KRPhotoFitting::fit}};
const std::initializer_list<Entry<KRClipArtType>> clipArtTypes = {{"stamp", KRClipArtType::stamp}, {"pen", KRClipArtType::pen}};
// Both alignment tables map to KRBoxAlignment, so the axis is not part of the value. The start
// kind is "left" here and "top" in the next table, and using the wrong table would write a name
// that the other reader does not know.
const std::initializer_list<Entry<KRBoxAlignment>> horizontalAlignments
    = {{"left", KRBoxAlignment::start}, {"center", KRBoxAlignment::center}, {"right", KRBoxAlignment::end}};
const std::initializer_list<Entry<KRBoxAlignment>> verticalAlignments
    = {{"top", KRBoxAlignment::start}, {"center", KRBoxAlignment::center}, {"bottom", KRBoxAlignment::end}};
const std::initializer_list<Entry<KRVergeType>> vergeTypes
    = {{"WB", KRVergeType::WB}, {"BL", KRVergeType::BL}, {"FB", KRVergeType::FB}};
// The none kind has no entry here, unlike in the fill and line tables below, so it can come out of
// reading but has no name of its own to be written.
const std::initializer_list<Entry<KRShapeType>> shapeTypes
    = {{"square", KRShapeType::square}, {"roundsquare", KRShapeType::roundSquare},
       {"circle", KRShapeType::circle}, {"line", KRShapeType::line},
       {"heart", KRShapeType::heart},   {"star", KRShapeType::star}};
const std::initializer_list<Entry<KRShapeFillType>> shapeFillTypes
    = {{"none", KRShapeFillType::none}, {"color", KRShapeFillType::color}};
// The stored names differ from the enumerator names for the dotted lines: "rectdot" is squareDots
// and "rounddot" is roundDots.
const std::initializer_list<Entry<KRShapeLineType>> shapeLineTypes = {{"none", KRShapeLineType::none},
                                                                      {"single", KRShapeLineType::single},
                                                                      {"rectdot", KRShapeLineType::squareDots},
                                                                      {"rounddot", KRShapeLineType::roundDots}};

// Elements of a geometry array; none when the value is not an array of at least `count` elements.
std::optional<QJsonArray> geometryArray(const QJsonValue& value, int count)
{
    if (!value.isArray())
        return std::nullopt;
    QJsonArray array = value.toArray();
    // Only too few elements are refused; extra ones are ignored by the callers. For a size, [10,
    // 20, 30] is read as 10 by 20, while [10] gives none.
    if (array.size() < count)
        return std::nullopt;
    return array;
}

// Replaces NaN and both infinities by 0 and lets every other number through unchanged, including
// those outside 0 to 1.
double finiteComponent(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace

KRTemplateFunction KRTemplateUtility::convertFunctionWithStringValue(const QJsonValue& value)
{
    return readEnumeration(value, functionCodes, KRTemplateFunction::layout);
}

QString KRTemplateUtility::stringWithFunctionValue(KRTemplateFunction value)
{
    return writeEnumeration(value, functionCodes, "LA");
}

KRBorderType KRTemplateUtility::convertBorderTypeWithIntegerValue(const QJsonValue& value)
{
    // Reading goes through the writing method, so a number from a file and a value from the model
    // meet the same range check.
    return KRBorderType(integerWithBorderTypeValue(KRBorderType(KRJsonCoercion::integerValue(value))));
}

qint64 KRTemplateUtility::integerWithBorderTypeValue(KRBorderType value)
{
    const qint64 stored = qint64(value);
    // This relies on either being the lowest and borderless the highest enumerator, with no gaps
    // between them. A kind added outside that range would be turned into bordered. One more than
    // borderless, for example, is stored as bordered.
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
    // Only landscape is recognised; every other number, also one that is no enumerator, becomes
    // portrait.
    return qint64(value == KROrientation::landscape ? KROrientation::landscape : KROrientation::portrait);
}

KRBackgroundType KRTemplateUtility::convertBackgroundTypeWithStringValue(const QJsonValue& value)
{
    // The fallback when reading and the one when writing name the same kind, here color and "C".
    // Keep such pairs in step when changing a default.
    return readEnumeration(value, backgroundTypes, KRBackgroundType::color);
}

QString KRTemplateUtility::stringWithBackgroundTypeValue(KRBackgroundType value)
{
    return writeEnumeration(value, backgroundTypes, "C");
}

KRPatternSize KRTemplateUtility::convertPatternSizeWithStringValue(const QJsonValue& value)
{
    return readEnumeration(value, patternSizes, KRPatternSize::large);
}

QString KRTemplateUtility::stringWithPatternSizeValue(KRPatternSize value)
{
    return writeEnumeration(value, patternSizes, "L");
}

KRPatternLayout KRTemplateUtility::convertPatternLayoutWithStringValue(const QJsonValue& value)
{
    return readEnumeration(value, patternLayouts, KRPatternLayout::T);
}

QString KRTemplateUtility::stringWithPatternLayoutValue(KRPatternLayout value)
{
    return writeEnumeration(value, patternLayouts, "T");
}

KRTextType KRTemplateUtility::convertTextTypeWithStringValue(const QJsonValue& value)
{
    return readEnumeration(value, textTypes, KRTextType::wordArt);
}

QString KRTemplateUtility::stringWithTextTypeValue(KRTextType value)
{
    return writeEnumeration(value, textTypes, "wordart");
}

KRTextDirection KRTemplateUtility::convertTextLayoutWithStringValue(const QJsonValue& value)
{
    return readEnumeration(value, textLayouts, KRTextDirection::horizontal);
}

QString KRTemplateUtility::stringWithTextLayoutValue(KRTextDirection value)
{
    return writeEnumeration(value, textLayouts, "horizontal");
}

KRPhotoFitting KRTemplateUtility::convertFittingWithStringValue(const QJsonValue& value)
{
    return readEnumeration(value, fittings, KRPhotoFitting::fill);
}

QString KRTemplateUtility::stringWithFittingValue(KRPhotoFitting value)
{
    return writeEnumeration(value, fittings, "fill");
}

KRClipArtType KRTemplateUtility::convertClipArtsTypeWithStringValue(const QJsonValue& value)
{
    return readEnumeration(value, clipArtTypes, KRClipArtType::stamp);
}

QString KRTemplateUtility::stringWithClipArtsTypeValue(KRClipArtType value)
{
    return writeEnumeration(value, clipArtTypes, "stamp");
}

KRBoxAlignment KRTemplateUtility::convertHorizontalAlignmentWithStringValue(const QJsonValue& value)
{
    return readEnumeration(value, horizontalAlignments, KRBoxAlignment::start);
}

QString KRTemplateUtility::stringWithHorizontalAlignmentValue(KRBoxAlignment value)
{
    return writeEnumeration(value, horizontalAlignments, "left");
}

KRBoxAlignment KRTemplateUtility::convertVerticalAlignmentWithStringValue(const QJsonValue& value)
{
    return readEnumeration(value, verticalAlignments, KRBoxAlignment::start);
}

QString KRTemplateUtility::stringWithVerticalAlignmentValue(KRBoxAlignment value)
{
    return writeEnumeration(value, verticalAlignments, "top");
}

KRVergeType KRTemplateUtility::convertVergeTypeWithStringValue(const QJsonValue& value)
{
    // The fallback is the table's second entry. Fallbacks are passed by each caller and do not
    // follow from the order of a table.
    return readEnumeration(value, vergeTypes, KRVergeType::BL);
}

QString KRTemplateUtility::stringWithVergeTypeValue(KRVergeType value)
{
    return writeEnumeration(value, vergeTypes, "BL");
}

KRShapeType KRTemplateUtility::convertShapeTypeWithStringVaue(const QJsonValue& value)
{
    // An unknown name is kept apart as none instead of being taken for a real shape.
    return readEnumeration(value, shapeTypes, KRShapeType::none);
}

QString KRTemplateUtility::stringWithShapeTypeValue(KRShapeType value)
{
    // Since none is not in the table, it is written as "square", and reading that file again gives
    // a square.
    return writeEnumeration(value, shapeTypes, "square");
}

KRShapeFillType KRTemplateUtility::convertShapeFillTypeWithStringValue(const QJsonValue& value)
{
    return readEnumeration(value, shapeFillTypes, KRShapeFillType::none);
}

QString KRTemplateUtility::stringWithShapeFillTypeValue(KRShapeFillType value)
{
    return writeEnumeration(value, shapeFillTypes, "none");
}

KRShapeLineType KRTemplateUtility::convertShapeLineTypeWithStringValue(const QJsonValue& value)
{
    return readEnumeration(value, shapeLineTypes, KRShapeLineType::none);
}

QString KRTemplateUtility::stringWithShapeLineTypeValue(KRShapeLineType value)
{
    return writeEnumeration(value, shapeLineTypes, "none");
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
    // The zeros are spelled out because a default-constructed QSizeF is -1 by -1, which Qt treats
    // as invalid. The point and the rectangle can use an empty initialiser, as their defaults are
    // all zeros.
    if (!elements)
        return {0, 0};
    return {KRJsonCoercion::floatValue(elements->at(0)), KRJsonCoercion::floatValue(elements->at(1))};
}

QRectF KRTemplateUtility::convertRectWithArray(const QJsonValue& array)
{
    // All four numbers are needed: an array of two gives an empty rectangle at the origin, not a
    // position without a size.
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
    // The order is x, y, width, height, as convertRectWithArray expects it, not two corners. A
    // rectangle at 5, 10 that is 30 wide and 40 tall becomes [5, 10, 30, 40].
    return {KRJsonCoercion::number(rect.x()), KRJsonCoercion::number(rect.y()), KRJsonCoercion::number(rect.width()),
            KRJsonCoercion::number(rect.height())};
}

std::optional<KRColor> KRTemplateUtility::colorWithArray(const QJsonValue& array)
{
    // A missing key arrives as an undefined value, which is no array, so it gives none. Callers
    // such as KRTemplateShape then choose their own default colour.
    if (!array.isArray())
        return std::nullopt;
    return KRCustom::colorWithRgbaIntArray(array.toArray());
}

QJsonArray KRTemplateUtility::arrayWithColor(const std::optional<KRColor>& color)
{
    // An unset colour is written as four zeros, so the key is present in the file even when the
    // model holds no colour.
    if (!color)
        return {0, 0, 0, 0};
    // Each channel is checked by itself, so one bad number does not lose the rest: a NaN red with
    // a green of 0.5 becomes 0 and 0.5. This keeps NaN and infinity away from the conversion to
    // stored numbers.
    const KRColor finite{finiteComponent(color->red), finiteComponent(color->green), finiteComponent(color->blue),
                         finiteComponent(color->alpha)};
    return KRCustom::rgbaIntArrayWithColor(finite);
}
