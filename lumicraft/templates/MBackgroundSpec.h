#pragma once

#include "MImageItem.h"

#include <QRectF>

// The background picture of a label.
class MBackgroundSpec : public MImageItem
{
public:
    explicit MBackgroundSpec(const KRArchivedCoder& coder);
    QString className() const override { return QStringLiteral("MBackgroundSpec"); }

    // The part of the picture shown on the label, in the picture's own units.
    const QRectF& clipRect() const { return mClipRect; }
    qint32 innerBlur() const { return mInnerBlur; }
    float expansion() const { return mExpansion; }

private:
    QRectF mClipRect;
    qint32 mInnerBlur = 0;
    float mExpansion = 0.0f;
};
