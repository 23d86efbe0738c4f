#pragma once

#include "KRBaseView.h"

// The flipped view base between KRBaseView and KREditView: origin at the top-left corner,
// y growing downward.
class KRFlipView : public KRBaseView
{
public:
    KRFlipView() = default;
    explicit KRFlipView(const QRectF& frame)
        : KRBaseView(frame)
    {
    }

    bool isFlipped() const override { return true; }
};
