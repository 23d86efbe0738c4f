#pragma once

#include "KREditView.h"

#include <QColor>
#include <QFont>

#include <memory>
#include <optional>

class KRPhotoFrameObject;
class KRTemplatePhotoDetail;

// The caption of a photo slot: up to two lines, the photo's shooting date and its file name, in
// the font of the layout's caption record. The lines share the caption's height; the date comes
// first. An empty slot shows an empty caption. Its frame and printing frame are page coordinates,
// turned by the record's angle. Main thread only.
class KRPhotoDetail : public KREditView
{
public:
    // The font and colour the lines are drawn in; none of either means the platform's default.
    struct Attributes
    {
        std::optional<QFont> font;
        std::optional<QColor> color;
    };

    KRPhotoDetail() = default;
    // The caption of record for photo, shown at scale.
    static std::shared_ptr<KRPhotoDetail> initWithPhotoDetail(const std::shared_ptr<KRTemplatePhotoDetail>& detail,
                                                              const std::shared_ptr<KRPhotoFrameObject>& photo, double scale);

    const std::shared_ptr<KRTemplatePhotoDetail>& detail() const { return mDetail; }
    const std::shared_ptr<KRPhotoFrameObject>& photoObject() const { return mPhotoObject; }
    void setPhotoObject(const std::shared_ptr<KRPhotoFrameObject>& photo) { mPhotoObject = photo; }
    // A print copy: the font is sized for scale 1.0.
    bool isPrinting() const { return mIsPrinting; }
    void setIsPrinting(bool printing) { mIsPrinting = printing; }

    // The record's font at its size in points turned into print units (x 5) times the scale (1.0
    // when printing); the system font when no font of that name is installed.
    QFont displayFont() const;
    // The record's font and colour; none of both without a font record.
    Attributes detailAttributes() const;

    // A caption of the same record and photo at print units, isPrinting set.
    std::shared_ptr<KREditView> printingView() override;
    void resizeForPrinting() override;
    // A caption of the same record and photo at the thumbnail scale; its font follows that scale.
    std::shared_ptr<KREditView> thumbnailView() override;

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRPhotoDetail>(); }
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;

private:
    std::shared_ptr<KRTemplatePhotoDetail> mDetail;
    std::shared_ptr<KRPhotoFrameObject> mPhotoObject;
    bool mIsPrinting = false;
};
