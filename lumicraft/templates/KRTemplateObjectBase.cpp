/*
 * Reads and writes the placement that placed elements share, and moves their centres when the
 * printable area changes. The factor for each axis comes from proportion, which derived records
 * can also use to resize their boxes.
 */
#include "KRTemplateObjectBase.h"

#include "KRJsonCoercion.h"
#include "KRTemplateUtility.h"

#include <cmath>

void KRTemplateObjectBase::parseInfoDictionary(const QJsonObject& dictionary)
{
    mCenter = KRTemplateUtility::convertPointWithArray(dictionary.value(QStringLiteral("center")));
    mAngle = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("angle")));
    mScale = KRJsonCoercion::floatValue(dictionary.value(QStringLiteral("scale")));
}

QJsonObject KRTemplateObjectBase::dictionaryRepresentation() const
{
    QJsonObject dictionary;
    dictionary.insert(QStringLiteral("center"), KRTemplateUtility::convertArrayWithPoint(mCenter));
    dictionary.insert(QStringLiteral("angle"), KRJsonCoercion::number(mAngle));
    dictionary.insert(QStringLiteral("scale"), KRJsonCoercion::number(mScale));
    return dictionary;
}

double KRTemplateObjectBase::proportion(double newSide, double previousSide)
{
    const double factor = newSide / previousSide;
    // A zero previous side gives infinity or NaN, and a tiny one can overflow; the fallback of 1
    // then leaves the value unscaled.
    return previousSide != 0 && std::isfinite(factor) ? factor : 1.0;
}

void KRTemplateObjectBase::updateCenterWithFitSize(const QSizeF& fitSize, const QSizeF& previousSize)
{
    const double x = mCenter.x() * proportion(fitSize.width(), previousSize.width());
    const double y = mCenter.y() * proportion(fitSize.height(), previousSize.height());
    const double halfWidth = fitSize.width() * 0.5;
    const double halfHeight = fitSize.height() * 0.5;
    // The edges count as inside. From width 1000 to 500 an x of 400 becomes 200 and stays, while
    // 600 becomes 300, beyond the half width of 250, and both coordinates go to 0.
    const bool inside = x <= halfWidth && x >= -halfWidth && y <= halfHeight && y >= -halfHeight;
    mCenter = inside ? QPointF(x, y) : QPointF(0, 0);
}

void KRTemplateObjectBase::updateSizeWithPaperSize(const QSizeF&, const QSizeF&, bool) { }
