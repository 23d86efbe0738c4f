#pragma once

#include "KRPhotoObject.h"

#include <QRectF>

#include <memory>
#include <optional>

class KRBaseView;
class KRObjectContext;
class KRPhotoFrame;
class KRTemplatePhoto;

// The photo of a template image frame: the only photo of its slot (KRPhotoFrame), with or without
// an image. It is fitted into the slot (fill or fit, turned by the frame's angle), can be moved,
// turned and scaled inside it, emptied, and given another slot's settings. Its frame and printing
// frame are relative to the slot. Main thread only.
class KRPhotoFrameObject : public KRPhotoObject
{
public:
    // An empty photo (the printing frame refitted to the frame).
    KRPhotoFrameObject(const QRectF& frame, qint64 frameIndex, double scale, const std::optional<QString>& manageID);
    // The photo of a template record at its saved place in a slot whose rectangle (print units) is
    // imageFrame; null without a record or when its file does not load (error record, no alert). The
    // page's context, when given, reads the record (else the installed one).
    static std::shared_ptr<KRPhotoFrameObject> initWithPhoto(const std::shared_ptr<KRTemplatePhoto>& photo, double scale,
                                                             const QRectF& imageFrame,
                                                             const std::shared_ptr<KRObjectContext>& context = nullptr);
    ~KRPhotoFrameObject() override;

    KRObjectClass objectClass() const override { return KRObjectClass::PhotoFrame; }

    // ---------------------------------------------------------------- Properties
    qint64 frameIndex() const { return mFrameIndex; }
    void setFrameIndex(qint64 index) { mFrameIndex = index; }
    // The grey overlay shown while a drag would replace the photo; null otherwise.
    const std::shared_ptr<KRBaseView>& replaceModeView() const { return mReplaceModeView; }
    bool hasImage() const;
    // The superview when it is a slot.
    KRPhotoFrame* parentPhotoFrame() const;
    // The slot's frame, or the zero rectangle.
    QRectF parentFrameRect() const;
    // Whether the photo shows whole, past its slot's edges: the picture of a clip design, which the
    // user places and sizes freely on the page. Every other slot cuts its photo at its edges.
    bool showsBeyondSlot() const;

    // ---------------------------------------------------------------- Image
    // The photo load, then the turn (the frame's angle; in the ID-card mode 0 or 90 by the
    // orientations of photo and frame) and the fit into the slot.
    bool setImageWithPath(const QString& path, bool showAlert) override;
    void setObjectImage() override;
    // Fills or fits the image into the slot turned by degrees; nothing without a slot, an image or
    // a slot side.
    void fitToParentWithRotation(double degrees);
    // Turns to the next multiple of step and refits.
    void rotateWithDegree(double step) override;
    // Empties the photo; the management ID stays.
    void removeObjectImage();
    // Deleting a frame photo empties it in its slot and drops it from the photo selection.
    void remove() override;
    void deleteObject() override;
    // Takes over the other photo's settings, corrected image, relative scale and relative place.
    void applyOtherFrameData(KRPhotoFrameObject& other);
    void setReplaseMode(bool on);
    void updateParentPhotoFrameStatus();

    // ---------------------------------------------------------------- Records and copies
    QPointF saveCenter() const override;
    std::shared_ptr<KRTemplatePhoto> createTemplatePhoto() const override;
    // A bare photo showing the full-size rendering, at print units; it owns no cache files.
    std::shared_ptr<KREditView> printingView() override;
    // A bare photo sharing the shown image and geometry (no decoding, no cache files).
    std::shared_ptr<KRPhotoFrameObject> displayCopy() const;
    std::shared_ptr<KREditView> clone() override;

    // ---------------------------------------------------------------- Capabilities
    double resizeScaleMin() const override { return 0.2; }
    bool canMultiSelect() const override { return false; }
    bool supportScaling() const override { return hasImage(); }
    bool canExpand() const override { return hasImage() && KRPhotoObject::canExpand(); }
    bool canShrink() const override { return hasImage() && KRPhotoObject::canShrink(); }
    bool canCopy() const override { return false; }
    bool canTrim() const override { return false; }
    bool canErase() const override { return hasImage(); }
    bool canRotate() const override { return hasImage(); }
    bool supportMoveUpDown() const override { return false; }
    bool canMoveUp() const override { return false; }
    bool canMoveDown() const override { return false; }
    bool canMoveWorkSpace() const override { return false; }
    bool canAdjustColor() const override;
    bool canMove() const override;
    bool canApplyAllPhotos() const override;
    bool canAlignment() const override { return false; }
    // Only the picture of a clip design has its size, place and angle in the inspector.
    bool canEditDetail() const override { return showsBeyondSlot(); }
    // The slot's printing frame origin.
    QPointF printingOriginOnPage() const override;

protected:
    std::shared_ptr<KREditView> newInstance() const override
    {
        return std::make_shared<KRPhotoFrameObject>(QRectF(), 0, 0.0, std::nullopt);
    }

private:
    qint64 mFrameIndex = 0;
    std::shared_ptr<KRBaseView> mReplaceModeView;
};
