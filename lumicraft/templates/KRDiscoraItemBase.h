#pragma once

#include "KRDiscoraObjectBase.h"

#include <QRectF>

// An item placed on a label.
class KRDiscoraItemBase : public KRDiscoraObjectBase
{
public:
    explicit KRDiscoraItemBase(const KRArchivedCoder& coder);

    bool lock() const { return mLock; }
    const QRectF& bounds() const { return mBounds; }  // millimetres on the label
    float angle() const { return mAngle; }            // degrees
    bool transparent() const { return mTransparent; }

private:
    bool mLock = false;
    QRectF mBounds;
    float mAngle = 0.0f;
    bool mTransparent = false;
};
