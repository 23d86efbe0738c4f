#pragma once

#include "KRObject.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>

class KRImageView;

// Every layout object that shows a picture: an image view filling the object (the picture is
// stretched to it; the aspect lock keeps the proportions), the image file and the image's basis size
// in print units. Resized by scaling. Main thread only.
class KRBaseImageObject : public KRObject
{
public:
    explicit KRBaseImageObject(const QRectF& frame = QRectF());

    KRObjectClass objectClass() const override { return KRObjectClass::BaseImage; }

    // ---------------------------------------------------------------- Properties
    // The view showing the current image; never null.
    const std::shared_ptr<KRImageView>& imageView() const { return mImageView; }
    // The image file the object shows (a photo's private copy, a stamp's clip-art file).
    QString filePath() const { return mFilePath; }
    void setFilePath(const QString& path) { mFilePath = path; }
    // The object's size at scale 1.0, print units.
    QSizeF printingBasisSize() const { return mPrintingBasisSize; }
    void setPrintingBasisSize(const QSizeF& size) { mPrintingBasisSize = size; }

    // Shows the image and marks the object edited.
    void setImage(const QImage& image);
    // The image of filePath() through the application's loader; null without a path or when the
    // file does not load.
    QImage originalImage() const;
    // Printing frame width / basis width; 1 while the basis width is 0.
    double scale() const;

    // ---------------------------------------------------------------- Limits and capabilities
    bool supportScaling() const override { return true; }
    bool isAspectLock() const override { return true; }
    // Both sides of the printing frame (rounded to 0.1) below those of maxPrintSize() (rounded).
    bool canExpand() const override;
    // Both sides above those of minPrintSize(), rounded alike.
    bool canShrink() const override;
    QSizeF maxPrintSize() const override;
    QSizeF minPrintSize() const override;
    QSizeF maxSize() const override;
    QSizeF minSize() const override;

    // ---------------------------------------------------------------- Operations
    void updateView() override;
    // The image view takes the bounds, then the inherited update.
    void viewDidUpdate() override;
    // Scales by factor, keeping the turned centre and the limits (a width reaching a limit, compared
    // at 0.1, takes the limit exactly); the new frame must pass the frame check. Marks edited even
    // when nothing changes; without an image no size changes.
    void resizeWithScale(double factor) override;
    // The inherited copy with the image view's frame, image and scaling, the file and basis size.
    std::shared_ptr<KREditView> clone() override;

protected:
    std::shared_ptr<KREditView> newInstance() const override { return std::make_shared<KRBaseImageObject>(); }

private:
    std::shared_ptr<KRImageView> mImageView;
    QString mFilePath;
    QSizeF mPrintingBasisSize{0, 0};
};
