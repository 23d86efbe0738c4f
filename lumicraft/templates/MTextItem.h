/*
 * Holds the decoded properties of one text item for reading only. The constructor fills the fields
 * from the archive in one pass, and the const getters hand them out with no setter beside them, so
 * an item keeps its decoded values.
 */
#pragma once

#include "KRDiscoraItemBase.h"
#include "KRColor.h"

#include <QPointF>

#include <optional>

// A text item, straight or bent along the arc through three points.
class MTextItem : public KRDiscoraItemBase
{
public:
    explicit MTextItem(const KRArchivedCoder& coder);
    QString className() const override { return QStringLiteral("MTextItem"); }

    // The reference points into the item and must not outlive it; the colour may be empty, so test
    // it before use.
    const std::optional<KRColor>& paintColor() const { return mPaintColor; }
    const QPointF& archStart() const { return mArchStart; }
    const QPointF& archEnd() const { return mArchEnd; }
    const QPointF& archOther() const { return mArchOther; }
    bool shadow() const { return mShadow; }
    const std::optional<KRColor>& shadowColor() const { return mShadowColor; }
    const std::optional<QString>& text() const { return mText; }
    const std::optional<QString>& faceName() const { return mFaceName; }
    float fontSize() const { return mFontSize; }  // points
    bool bold() const { return mBold; }
    bool italic() const { return mItalic; }
    bool underline() const { return mUnderline; }
    qint32 transformType() const { return mTransformType; }
    qint32 charSpace() const { return mCharSpace; }
    bool vertical() const { return mVertical; }
    qint32 align() const { return mAlign; }

private:
    // Members are initialised in this order, whatever order the constructor lists them in, so keep
    // the two lists alike when adding a field.
    std::optional<KRColor> mPaintColor;
    QPointF mArchStart;
    QPointF mArchEnd;
    QPointF mArchOther;
    bool mShadow = false;
    std::optional<KRColor> mShadowColor;
    std::optional<QString> mText;
    std::optional<QString> mFaceName;
    float mFontSize = 0.0f;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    qint32 mTransformType = 0;
    qint32 mCharSpace = 0;
    bool mVertical = false;
    qint32 mAlign = 0;
};
