#pragma once

#include "KRBackgroundType.h"
#include "KRBorderType.h"
#include "KRBoxAlignment.h"
#include "KRClipArtType.h"
#include "KRColor.h"
#include "KROrientation.h"
#include "KRPatternLayout.h"
#include "KRPatternSize.h"
#include "KRPhotoFitting.h"
#include "KRShapeFillType.h"
#include "KRShapeLineType.h"
#include "KRShapeType.h"
#include "KRTemplateFunction.h"
#include "KRTextDirection.h"
#include "KRTextType.h"
#include "KRVergeType.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

// The JSON encodings of the template model: the purpose codes, the two integer enumerations, the
// short-string enumerations, point, size and rectangle arrays, and colour arrays. A reader takes a
// JSON value (a missing key is an undefined value) and gives its fallback for anything it does not
// know; a writer gives the string of a listed value and its fallback string for any other.
class KRTemplateUtility
{
public:
    static KRTemplateFunction convertFunctionWithStringValue(const QJsonValue& value);
    static QString stringWithFunctionValue(KRTemplateFunction value);

    static KRBorderType convertBorderTypeWithIntegerValue(const QJsonValue& value);
    static qint64 integerWithBorderTypeValue(KRBorderType value);
    static KROrientation convertOrientationWithIntegerValue(const QJsonValue& value);
    static qint64 integerWithOrientationValue(KROrientation value);

    static KRBackgroundType convertBackgroundTypeWithStringValue(const QJsonValue& value);
    static QString stringWithBackgroundTypeValue(KRBackgroundType value);
    static KRPatternSize convertPatternSizeWithStringValue(const QJsonValue& value);
    static QString stringWithPatternSizeValue(KRPatternSize value);
    static KRPatternLayout convertPatternLayoutWithStringValue(const QJsonValue& value);
    static QString stringWithPatternLayoutValue(KRPatternLayout value);
    static KRTextType convertTextTypeWithStringValue(const QJsonValue& value);
    static QString stringWithTextTypeValue(KRTextType value);
    static KRTextDirection convertTextLayoutWithStringValue(const QJsonValue& value);
    static QString stringWithTextLayoutValue(KRTextDirection value);
    static KRPhotoFitting convertFittingWithStringValue(const QJsonValue& value);
    static QString stringWithFittingValue(KRPhotoFitting value);
    static KRClipArtType convertClipArtsTypeWithStringValue(const QJsonValue& value);
    static QString stringWithClipArtsTypeValue(KRClipArtType value);
    static KRBoxAlignment convertHorizontalAlignmentWithStringValue(const QJsonValue& value);
    static QString stringWithHorizontalAlignmentValue(KRBoxAlignment value);
    static KRBoxAlignment convertVerticalAlignmentWithStringValue(const QJsonValue& value);
    static QString stringWithVerticalAlignmentValue(KRBoxAlignment value);
    static KRVergeType convertVergeTypeWithStringValue(const QJsonValue& value);
    static QString stringWithVergeTypeValue(KRVergeType value);
    static KRShapeType convertShapeTypeWithStringVaue(const QJsonValue& value);
    static QString stringWithShapeTypeValue(KRShapeType value);
    static KRShapeFillType convertShapeFillTypeWithStringValue(const QJsonValue& value);
    static QString stringWithShapeFillTypeValue(KRShapeFillType value);
    static KRShapeLineType convertShapeLineTypeWithStringValue(const QJsonValue& value);
    static QString stringWithShapeLineTypeValue(KRShapeLineType value);

    // Elements 0 and 1 (and 2, 3 for a rectangle) read through single precision; an array that is
    // missing or too short gives the zero value. Further elements are ignored.
    static QPointF convertPointWithArray(const QJsonValue& array);
    static QSizeF convertSizeWithArray(const QJsonValue& array);
    static QRectF convertRectWithArray(const QJsonValue& array);
    static QJsonArray convertArrayWithPoint(const QPointF& point);
    static QJsonArray convertArrayWithSize(const QSizeF& size);
    static QJsonArray convertArrayWithRect(const QRectF& rect);

    // [r, g, b, a] arrays of 0..255 integers: none when missing or shorter than four elements.
    static std::optional<KRColor> colorWithArray(const QJsonValue& array);
    // A missing colour is written as four zeros.
    static QJsonArray arrayWithColor(const std::optional<KRColor>& color);
};
