#pragma once

#include "KREditView.h"

#include <memory>

class KRImageView;
class KRObjectContext;
class KRPhotoFrameObject;
class KRTemplateImageFrame;
class KRTemplatePhoto;

// The slot of one template image frame on a page: it always holds exactly one frame photo (with or
// without an image) as its photo subview, cut at the slot's edges (clipsToBounds), except a clip
// design's picture, which shows whole. An empty slot shows a translucent grey area, a centred
// placeholder icon and the tool tip "select_photo". Its frame and printing frame are page
// coordinates. Main thread only.
class KRPhotoFrame : public KREditView
{
public:
    // A bare slot (for print and thumbnail copies); the owner fills it.
    KRPhotoFrame() = default;
    // The slot of a frame record at its place (print units), holding the record's photo or, when
    // there is none or its file does not load, an empty photo with a fresh ID. The page's context,
    // when given, is handed to the photo.
    static std::shared_ptr<KRPhotoFrame> initWithImageFtame(const std::shared_ptr<KRTemplateImageFrame>& imageFrame,
                                                            const std::shared_ptr<KRTemplatePhoto>& photo, double scale,
                                                            qint64 hasImageFrameCount,
                                                            const std::shared_ptr<KRObjectContext>& context = nullptr);

    // ---------------------------------------------------------------- Properties
    const std::shared_ptr<KRTemplateImageFrame>& imageFrame() const { return mImageFrame; }
    void setImageFrame(const std::shared_ptr<KRTemplateImageFrame>& frame) { mImageFrame = frame; }
    // Never null after construction.
    const std::shared_ptr<KRPhotoFrameObject>& photoFrameObject() const { return mPhotoFrameObject; }
    // Replaces the photo subview (and forgets an unreadable photo's record).
    void setPhotoFrameObject(const std::shared_ptr<KRPhotoFrameObject>& photo);
    // The record of the slot's photo whose file did not load (a folder gone, a drive unplugged),
    // kept to be saved as read while the slot still holds the empty photo made in its place; null
    // otherwise.
    std::shared_ptr<KRTemplatePhoto> unreadablePhoto() const;
    // The placeholder icon view; null until first needed.
    const std::shared_ptr<KRImageView>& noImageView() const { return mNoImageView; }
    // The number of image frames of the page's layout.
    qint64 hasPageImageFrameCount() const { return mHasPageImageFrameCount; }
    void setHasPageImageFrameCount(qint64 count) { mHasPageImageFrameCount = count; }

    // ---------------------------------------------------------------- Operations
    // Shows the placeholder and the tool tip while the photo has no image, hides them otherwise.
    void updateNoImageView();
    // A square a third of the slot's width, centred, turned by the frame's angle.
    void updateNoImageViewFrame();
    // Moves and resizes the slot to r (print units); a filled photo keeps its place on the page,
    // an empty one takes the new bounds.
    void updateFrameWithVergeFrame(const QRectF& rect);
    bool isEmpty() const;
    // The frame record written back: the printing frame with the record's angle, fitting, index
    // and z-index.
    std::shared_ptr<KRTemplateImageFrame> templateImageFrame() const;

    void resizeWithPreviewScale(double scale) override;
    void updateView() override;
    // A bare slot at print units holding the photo's print view, without placeholder.
    std::shared_ptr<KREditView> printingView() override;
    // A slot at the thumbnail scale without placeholder; its photo shares this photo's shown image,
    // so nothing is decoded and no cache file is made.
    std::shared_ptr<KREditView> thumbnailView() override;
    std::shared_ptr<KREditView> clone() override;

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRPhotoFrame>(); }
    // The inherited drawing; while the photo is empty a grey area, outlined when the page has two
    // or more frames.
    void drawRect(QPainter& painter, const QRectF& rect, const PaintContext& context) override;
    // Skipped when the photo covers the slot.
    void drawBackgroundWithRect(QPainter& painter, const QRectF& rect) override;

private:
    std::shared_ptr<KRTemplateImageFrame> mImageFrame;
    std::shared_ptr<KRPhotoFrameObject> mPhotoFrameObject;
    std::shared_ptr<KRImageView> mNoImageView;
    qint64 mHasPageImageFrameCount = 0;
    std::shared_ptr<KRTemplatePhoto> mUnreadablePhoto;
};
