/*
 * Describes a gradation by a type number, a centre point and a list of colour stops, all read once
 * at construction.
 */
#pragma once

#include "KRDiscoraItemBase.h"

#include <QList>
#include <QPointF>

// Enough for a list of shared pointers; code that reads a stop needs the full header.
class MColorPosition;

// A colour gradation of a shape.
class MGradationSpec : public KRDiscoraItemBase
{
public:
    explicit MGradationSpec(const KRArchivedCoder& coder);
    QString className() const override { return QStringLiteral("MGradationSpec"); }

    qint32 gradationType() const { return mGradationType; }
    const QPointF& center() const { return mCenter; }
    const QList<std::shared_ptr<MColorPosition>>& colorList() const { return mColorList; }

private:
    qint32 mGradationType = 0;
    QPointF mCenter;
    QList<std::shared_ptr<MColorPosition>> mColorList;
};
