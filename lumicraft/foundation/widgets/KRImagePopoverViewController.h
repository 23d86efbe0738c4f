#pragma once

#include "KRPopoverViewController.h"

#include <QImage>

#include <memory>

class KRImageView;
class ViewHostWidget;

// A popover that shows one image.
class KRImagePopoverViewController : public KRPopoverViewController
{
    Q_OBJECT

public:
    // Keeps image and shows it in the image view.
    explicit KRImagePopoverViewController(const QImage& image, QWidget* parent = nullptr);

    // The view that shows the image.
    KRImageView* imageView() const { return mImageView.get(); }

    // Puts the image given at creation, when there is one, into the image view.
    void awakeFromNib();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage mDisplayImage;
    ViewHostWidget* mHost = nullptr;
    std::shared_ptr<KRImageView> mImageView;
};
