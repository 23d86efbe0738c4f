#pragma once

#include "KRImageEffect.h"
#include "KRPhotoObject.h"

#include <QRectF>
#include <QSize>

class KRObjectContext;

// A photo the user places freely on a page: every photo feature plus trimming, a crop in pixels of
// the full-size image and a trimming shape (1 plain, 2 to 10 mask shapes). Written to the template
// as a photo with frame index -1 and a crop record. Main thread only.
class KRAdditionalImageObject : public KRPhotoObject
{
public:
    KRAdditionalImageObject(const QRectF& frame, const std::optional<QString>& manageID, double scale);
    // The free image of a template record at its saved place; null when its file does not load
    // (an error record is collected, no alert). The page's context, when given, reads the record.
    static std::shared_ptr<KRAdditionalImageObject>
    initWithTemplatePhoto(const std::shared_ptr<KRTemplatePhoto>& record, double scale,
                          const std::shared_ptr<KRObjectContext>& context = nullptr);
    // A new free image of the user's file with a zero frame; null after the alert when it does not
    // load.
    static std::shared_ptr<KRAdditionalImageObject> initWithImageUrl(const QString& path, double scale);

    KRObjectClass objectClass() const override { return KRObjectClass::AdditionalImage; }

    // ---------------------------------------------------------------- Properties
    quint64 trimmingType() const { return mTrimmingType; }
    void setTrimmingType(quint64 type) { mTrimmingType = type; }
    // Pixels of the full-size image, origin at its bottom-left corner; empty = no crop.
    QRectF trimmedRect() const { return mTrimmedRect; }
    void setTrimmedRect(const QRectF& rect) { mTrimmedRect = rect; }

    // ---------------------------------------------------------------- Trimming
    // The blur and transparency, then the crop (scaled to the preview base unless printing) and
    // the trimming shape.
    void setEffectData(KRImageEffect& effect, bool print) const override;
    // The crop is kept in full-size pixels: the image prints at full size.
    double printReductionRatio() const override { return 1.0; }
    // Stores a non-empty crop and shows the new rendering; an empty one is ignored.
    void updateTrimRect(const QRectF& rect);
    // Shows another file, keeping the management ID and adapting the crop. The old private copy is
    // replaced only once the new one is in place: a replacement that fails leaves the image as it
    // was. NO, after the alert, when the file does not load.
    bool replacePhotoWithImagePath(const QString& path);
    // Scales the crop to a new image and keeps it inside and in the same relative place; a zero
    // previous size leaves the crop.
    void adjustTrimmeRectWithImageSize(const QSizeF& imageSize, const QSizeF& previousImageSize);

    // ---------------------------------------------------------------- Records and copies
    std::shared_ptr<KRTemplatePhoto> createTemplatePhoto() const override;
    void deleteObject() override;
    // A copy showing the full-size rendering at print units; the copy's cache files go at once.
    std::shared_ptr<KREditView> printingView() override;
    // A copy at the thumbnail scale sharing the shown image; its cache files go at once.
    std::shared_ptr<KREditView> thumbnailView() override;
    std::shared_ptr<KREditView> clone() override;

    // ---------------------------------------------------------------- Capabilities
    bool canTrim() const override { return true; }
    double resizeScaleMin() const override { return 0.2; }

protected:
    std::shared_ptr<KREditView> newInstance() const override
    {
        return std::make_shared<KRAdditionalImageObject>(QRectF(), std::nullopt, 0.0);
    }

private:
    quint64 mTrimmingType = KRImageEffect::plainTrimming;
    QRectF mTrimmedRect;
};
