/*
 * Adds only a class name to the shape base, whose constructors it inherits.
 */
#pragma once

#include "KRDiscoraShapeItemBase.h"

// An ellipse item.
class MCircleItem : public KRDiscoraShapeItemBase
{
public:
    using KRDiscoraShapeItemBase::KRDiscoraShapeItemBase;
    QString className() const override { return QStringLiteral("MCircleItem"); }
};
