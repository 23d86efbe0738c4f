/*
 * Adds two end points to the shape base. They are read at construction and offered only through
 * const references, so a line does not change afterwards.
 */
#pragma once

#include "KRDiscoraShapeItemBase.h"

#include <QPointF>

// A line item from one point to another.
class MLineItem : public KRDiscoraShapeItemBase
{
public:
    explicit MLineItem(const KRArchivedCoder& coder);
    QString className() const override { return QStringLiteral("MLineItem"); }

    const QPointF& startPoint() const { return mStartPoint; }
    const QPointF& endPoint() const { return mEndPoint; }

private:
    QPointF mStartPoint;
    QPointF mEndPoint;
};
