#pragma once

#include "KRDiscoraObjectBase.h"

#include <QList>
#include <QRectF>

class KRDiscoraItemBase;
class MBackgroundSpec;

// One label of a sheet with its background and items.
class MLabelSpec : public KRDiscoraObjectBase
{
public:
    explicit MLabelSpec(const KRArchivedCoder& coder);
    QString className() const override { return QStringLiteral("MLabelSpec"); }

    const QRectF& labelRect() const { return mLabelRect; }
    qint32 labelType() const { return mLabelType; }
    float innerDiameter() const { return mInnerDiameter; }
    float outerDiameter() const { return mOuterDiameter; }
    const std::shared_ptr<MBackgroundSpec>& background() const { return mBackground; }
    // The items in stacking order, the first one on top; items of unknown classes are left out.
    const QList<std::shared_ptr<KRDiscoraItemBase>>& objectList() const { return mObjectList; }

private:
    QRectF mLabelRect;
    qint32 mLabelType = 0;
    float mInnerDiameter = 0.0f;
    float mOuterDiameter = 0.0f;
    std::shared_ptr<MBackgroundSpec> mBackground;
    QList<std::shared_ptr<KRDiscoraItemBase>> mObjectList;
};
