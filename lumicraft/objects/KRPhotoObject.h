#pragma once

#include "KRBaseImageObject.h"

#include <QString>

#include <memory>
#include <optional>

class KREffectInfo;
class KRImageEffect;
class KRImageView;
class KRTemplatePhoto;
class KRVivoraInfo;

// A photo: the base of the photo in a frame and the free image. It keeps a private copy of the
// user's file in the image cache ("Originals/<management ID>.<extension>"), shows a preview reduced
// to at most 1920 pixels, prints at the resolution of its printing frame (one pixel per print unit,
// never enlarged), carries the correction and effect settings, and writes itself back as a template
// photo record.
//
// The files stay in the cache until removeCacheImage(); callers call it before they discard or
// replace a photo. Main thread only.
class KRPhotoObject : public KRBaseImageObject
{
public:
    // Longest side of the preview base, pixels.
    static constexpr double previewMaxPixels = 1920.0;

    // A management ID that is not a canonical UUID (or none) is replaced by a fresh one.
    KRPhotoObject(const QRectF& frame, const std::optional<QString>& manageID, double scale);
    ~KRPhotoObject() override;

    KRObjectClass objectClass() const override { return KRObjectClass::Photo; }

    // ---------------------------------------------------------------- Properties
    const std::shared_ptr<KREffectInfo>& effectInfo() const { return mEffectInfo; }
    void setEffectInfo(const std::shared_ptr<KREffectInfo>& info) { mEffectInfo = info; }
    const std::shared_ptr<KRVivoraInfo>& vivoraInfo() const { return mVivoraInfo; }
    void setVivoraInfo(const std::shared_ptr<KRVivoraInfo>& info) { mVivoraInfo = info; }
    // Keys the private copy and the corrected images; travels with the image when photos swap.
    QString manageID() const { return mManageID; }
    // Only canonical UUIDs are taken; any other text is replaced by a fresh ID.
    void setManageID(const QString& manageID);
    // The user's file the photo was made from.
    QString originalPath() const { return mOriginalPath; }
    void setOriginalPath(const QString& path) { mOriginalPath = path; }

    // ---------------------------------------------------------------- Loading
    // Checks the file (on a page built only for its thumbnail or to be printed, its header alone:
    // the one decode there is the thumbnail's or the print's), makes the private copy and shows the
    // preview; corrects it first when correction applies and no corrected image exists. NO, with the
    // failure reported (alert or error record), when the file is missing or unreadable or the
    // private copy cannot be made.
    virtual bool setImageWithPath(const QString& path, bool showAlert);
    // A missing file: alert "alert_non_template_photo" or error 10001. A file named ".pdf" that may
    // not be printed, or any file the loader cannot read: alert "alert_image_read_failed" or error
    // 10000. YES when the file loads.
    static bool imageCanLoadWithPath(const QString& path, bool showAlert);
    // The private copy of source under this photo's ID, with the source's modification time; an
    // existing copy is used as it is. Empty when the source is missing or the copy cannot be made.
    QString copyOriginalImage(const QString& sourcePath) const;
    // Drops the corrected image of the ID and deletes the private copy.
    void removeCacheImage();

    // ---------------------------------------------------------------- Images
    // From the upright pixel size of the file: 1920 / the longer side when above 1920, else 1.
    double previewReductionRatio() const;
    // The preview base: the corrected image (or the file) reduced by previewReductionRatio().
    QImage objectImage() const;
    // The print base's reduction relative to the full-size upright image: the printing frame's size
    // in print units (one pixel each) over the image's, the larger of the two axes, at most 1. A
    // subclass that prints only part of its image prints at full size (1).
    virtual double printReductionRatio() const;
    // The print base reduced by printReductionRatio(); for media type 0 with correction on, a one-off
    // correction one step more vivid, whose cache entry is dropped again.
    QImage printObjectImage() const;
    // The reduction at which a thumbnail draws the photo: its printing frame at the thumbnail scale
    // over the upright image, the larger of the two axes, at most previewReductionRatio().
    double thumbnailReductionRatio() const;
    // The rendered image, for print (the print base, at its reduction) or preview (the kept renderer).
    QImage effectedImage(bool print);
    // The preview rendering made from the file decoded at thumbnailReductionRatio(), for a page built
    // only for its thumbnail.
    QImage thumbnailEffectedImage() const;
    // Hands the effect settings to a renderer; subclasses add their trimming.
    virtual void setEffectData(KRImageEffect& effect, bool print) const;
    // Rebuilds the preview renderer and shows its image.
    virtual void setObjectImage();
    void updatePreviewEffectBase();
    // Shows the preview rendering and marks the object edited.
    void updateEffectImage();
    void releaseEffectCache();
    // Corrects again (or drops the corrected image) after the correction settings changed.
    void updateVivoraImage();
    // The file's shooting date as text; none without a file.
    std::optional<QString> exifDateString() const;

    // ---------------------------------------------------------------- Record
    virtual std::shared_ptr<KRTemplatePhoto> createTemplatePhoto() const;

    // ---------------------------------------------------------------- Capabilities
    // NO for a driverless printer; else whether the correction takes the file's extension.
    bool canAdjustColor() const override;
    bool shouldAdjustColor() const;

    void resizeWithScale(double factor) override;
    // A copy with a fresh ID, its own private copy and a duplicate of the corrected image.
    std::shared_ptr<KREditView> clone() override;

protected:
    std::shared_ptr<KREditView> newInstance() const override
    {
        return std::make_shared<KRPhotoObject>(QRectF(), std::nullopt, 0.0);
    }
    // Shows an image without marking the object edited.
    void showImage(const QImage& image);
    // Shows the preview rendering made only when first asked for, its size read from the file: for
    // a page built only to be printed, which never asks, or only for its thumbnail, which asks for it
    // at the thumbnail's size (thumbnailEffectedImage(); the preview's pixel size stays the shown
    // one, so the layout is the same). NO, nothing shown, when the size cannot be told beforehand (a
    // PDF, a corrected image) or the effects change it (trimming).
    bool showPreviewWhenAsked();
    // Makes the print copy view show the print rendering decoded only when the copy is drawn (on
    // the print's thread), and dropped after. NO, nothing shown, when the rendering is more than
    // the file decoded at its print reduction (a correction, an effect) or its size cannot be told
    // beforehand.
    bool showPrintImageWhenDrawn(KRImageView& view) const;
    // A load failure reaches the user as the alert of its code, or as an error record of that code
    // (shown once loading has ended).
    static void reportLoadFailure(int code, bool showAlert);

private:
    // The photo file decoded reduced by the ratio for a print. A file that does not decode is
    // reported as an image read failure (an error record, added on the main thread): a page built
    // only to be printed took it on its header alone.
    static QImage printDecoded(const QString& path, double ratio);
    // imageCanLoadWithPath() with the loader's test of the file given: whether it decodes, or only
    // whether its header reads.
    static bool imageReadsWithPath(const QString& path, bool showAlert, bool (*reads)(const QString& path));

    std::unique_ptr<KRImageEffect> mImageEffect;
    std::shared_ptr<KREffectInfo> mEffectInfo;
    std::shared_ptr<KRVivoraInfo> mVivoraInfo;
    QString mManageID;
    QString mOriginalPath;
};
