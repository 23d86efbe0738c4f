#pragma once

#include "KREditView.h"
#include "KRTemplateBackgroundPattern.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <memory>

// The page background under everything: a plain colour, a tiled pattern image, or a custom image
// cropped to a square tile and tiled. Tiles are squares of 850 print units (size 0, large) or 567
// (any other size). On screen neighbouring tiles overlap by one print unit's worth of view points;
// in print and thumbnail copies (isPrinting) they abut. Main thread only.
class KRBackgroundPatternView : public KREditView
{
public:
    // Tile sides, print units.
    static constexpr double kLargeTileSide = 850.0;
    static constexpr double kSmallTileSide = 567.0;

    // A view whose frame and printing frame are printingFrame (print units), at scale (the frame
    // follows at the next rescale), showing pattern.
    static std::shared_ptr<KRBackgroundPatternView>
    initWithPrintingFrame(const QRectF& printingFrame, const std::shared_ptr<KRTemplateBackgroundPattern>& pattern,
                          double scale);

    // ---------------------------------------------------------------- Operations
    // Shows record: none gives white; type 0 its colour; types 1 and 2 the tile from its file (the
    // alert "alert_non_template_photo" and white when the file cannot be read). Marks the edit
    // session edited.
    void updateWithPatternInfo(const std::shared_ptr<KRTemplateBackgroundPattern>& record);
    // The tile side as a size, print units.
    QSizeF pattarnSize() const;
    // The custom image scaled to cover a tile square and centred on it; null when unreadable.
    QImage drawCustomImage() const;
    // A copy at scale 1.0 that lays tiles edge to edge, showing the same tile image.
    std::shared_ptr<KREditView> printingView() override;
    // A copy of the choice for saving: a pattern's name or the custom image's name is the file
    // name of its path, without folders. None without a choice.
    std::shared_ptr<KRTemplateBackgroundPattern> templateBackgroundPattern() const;
    std::shared_ptr<KREditView> clone() override;

    // ---------------------------------------------------------------- Properties
    bool isPrinting() const { return mIsPrinting; }
    void setIsPrinting(bool printing) { mIsPrinting = printing; }
    const std::shared_ptr<KRTemplateBackgroundPattern>& patternInfo() const { return mPatternInfo; }
    const QImage& image() const { return mImage; }
    // Drawing is clipped to clipRect (own coordinates) when it is not the zero rectangle, with
    // rounded corners of clipCornerRadius when that is above 0.
    QRectF clipRect() const { return mClipRect; }
    void setClipRect(const QRectF& rect) { mClipRect = rect; }
    double clipCornerRadius() const { return mClipCornerRadius; }
    void setClipCornerRadius(double radius) { mClipCornerRadius = radius; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRBackgroundPatternView>(); }

private:
    // Shows record with its tile image (types 1 and 2; null when unreadable).
    void showPattern(const std::shared_ptr<KRTemplateBackgroundPattern>& record, const QImage& tile);
    void drawTilingPattern(QPainter& painter) const;

    bool mIsPrinting = false;
    double mClipCornerRadius = 0.0;
    std::shared_ptr<KRTemplateBackgroundPattern> mPatternInfo;
    QImage mImage;
    QRectF mClipRect;
};
