#pragma once

#include "KRPage.h"

#include <QList>

#include <memory>

class KRCustomPhotoFrame;
class KRTemplateImageFrame;
class KRTemplatePaperSizeObject;

// The paper of the custom template editor: one paper-size variant of a template shown as a white
// sheet of its printable area, fitted into the editor's area, holding at most kFrameLimit photo
// slots (KRCustomPhotoFrame). The slots lie on the page's work space, so the shared object
// operations select, move, copy, delete and undo them as on any page. Saving turns the slots back
// into the variant's frame records. Main thread only.
//
// Usage:
//   auto paper = KRPage::create<KRCustomPaperView>(QRectF());
//   editArea->addSubview(paper);
//   paper->makeWithPaperSizeInfo(variant);
//   ... the user places slots ...
//   auto edited = paper->savePaperSizeObject();
class KRCustomPaperView : public KRPage
{
public:
    static constexpr qsizetype kFrameLimit = 15;

    // Keeps the variant, sizes the paper to its printable area at the fitted scale, centres it in
    // its superview and places a slot for each of its frame records.
    void makeWithPaperSizeInfo(const std::shared_ptr<KRTemplatePaperSizeObject>& paperSizeObject);
    const std::shared_ptr<KRTemplatePaperSizeObject>& paperSizeObject() const { return mPaperSizeObject; }
    // A slot for each record, at the paper's scale.
    void addImageFrames(const QList<std::shared_ptr<KRTemplateImageFrame>>& imageFrames);
    // The slots on the paper, bottom to top.
    QList<std::shared_ptr<KRCustomPhotoFrame>> customPhotoFrames() const;
    // A copy of the variant whose frame records are the slots', renumbered by position.
    std::shared_ptr<KRTemplatePaperSizeObject> savePaperSizeObject() const;
    // Refits the paper and its slots to the superview and centres it (the editor was resized).
    void updateViewLayout();

    // A slot beyond kFrameLimit is refused; otherwise as a page adds an object.
    bool addObject(const std::shared_ptr<KRObject>& object) override;
    // The printable area of the variant; (0, 0) before it is made.
    QSizeF applicationPaperSize() const override;
    // A paper at the thumbnail scale holding the slots' thumbnails.
    std::shared_ptr<KREditView> thumbnailView() override;

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRCustomPaperView>(); }
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;

private:
    std::shared_ptr<KRTemplatePaperSizeObject> mPaperSizeObject;
};
