#pragma once

#include "KRPage.h"

#include <memory>

// The disc-case jacket page: the jacket's own size, printed centred in the left half of the sheet
// (or on the whole sheet when it does not fit there), with a dashed grey cut line around it when
// the user asks for one. A test print is the same print. Main thread only.
class KRJacketPage : public KRPage
{
public:
    // How far the cut line's frame runs past the jacket, its width and its dash, print units.
    static constexpr double kCutLineInset = 3.0;
    static constexpr double kCutLineWidth = 3.0;
    static constexpr double kCutLineDash = 16.0;

    // The design's paper; (0, 0) without one.
    QSizeF discCaseSize() const;
    QSizeF applicationPaperSize() const override { return discCaseSize(); }
    QSizeF printSizeWithMargin() const override { return discCaseSize(); }
    QPointF printingOffsetPosition() const override { return QPointF(); }
    QPointF printOriginOnPaper() const override { return marginOriginOnPaper(); }
    std::shared_ptr<KREditView> printView() override;

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRJacketPage>(); }
};
