#pragma once

#include "KRBoxAlignment.h"
#include "KRTextAttributes.h"

#include "ViewNode.h"

#include <QString>

#include <memory>

class KRTextLayout;

// One column of vertical text. Given the column's rectangle (x, y, w, h) in its superview, the
// node's frame is (x + w, y, h, w) turned by 90 degrees, so that its own horizontal axis runs down
// the column; the text is laid out once, in vertical writing, when the node is made.
// horizontalAlignment (a template box's) places the text across the column; the
// attributes' alignment places it along the column.
class KRVerticalTextView : public ViewNode
{
public:
    KRVerticalTextView(const QRectF& rect, const QString& string, const KRTextAttributes& attributes,
                       KRBoxAlignment horizontalAlignment);
    ~KRVerticalTextView() override;

    const QString& string() const { return mString; }
    const KRTextAttributes& attributes() const { return mAttributes; }
    KRBoxAlignment horizontalAlignment() const { return mHorizontalAlignment; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;

private:
    QString mString;
    KRTextAttributes mAttributes;
    KRBoxAlignment mHorizontalAlignment = KRBoxAlignment::start;
    std::unique_ptr<KRTextLayout> mLayout;
};
