/*
 * Lets the user set a crop frame and a mask shape for an image on a modal sheet and writes both
 * back on OK. trimWithImageObject stores the image and opens the sheet; setupWindow has to run
 * before windowDidLoad, which reads the widgets it made. Frame changes arrive through
 * trimAreaDidUpdate, which updates the veil and marks the sheet edited. The image object is
 * changed only from okDidClick, so a cancelled sheet has nothing to undo.
 */
#include "KRTrimWindowController.h"

#include "KRAdditionalImageObject.h"
#include "KRImageEffect.h"
#include "KRImageView.h"
#include "KRSquareButton.h"
#include "KRTrimAreaBackView.h"
#include "KRTrimCrop.h"
#include "ViewHostWidget.h"
#include "ui_KRTrimWindowController.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

// The mask shape a pattern button selects, kept in the interface file.
const char* const kTagProperty = "tag";
// Behind the chosen shape's button.
const QColor kChosenPatternColor(3, 176, 252, 90);

quint64 tagOf(const KRSquareButton* button)
{
    return button->property(kTagProperty).toULongLong();
}

// The button's picture: the mask of its shape, or a plain white square.
QIcon patternIcon(quint64 type)
{
    QImage mask = KRImageEffect::maskImageWithType(type);
    if (mask.isNull()) {
        // A shape without a mask gets a 64 by 64 black picture with a white square inset by 4 on
        // each side, as 4 + 56 + 4 = 64.
        mask = QImage(64, 64, QImage::Format_RGB32);
        mask.fill(Qt::black);
        QPainter painter(&mask);
        painter.fillRect(QRectF(4, 4, 56, 56), Qt::white);
    }
    return QIcon(QPixmap::fromImage(mask));
}

}  // namespace

KRTrimWindowController::KRTrimWindowController(QObject* parent)
    : KRBaseWindowController(parent)
{
    setWindowTitle(QStringLiteral("trimming_title"));
}

KRTrimWindowController::~KRTrimWindowController() = default;

void KRTrimWindowController::trimWithImageObject(const std::shared_ptr<KRAdditionalImageObject>& image,
                                                 const std::function<void(bool trimmed)>& didFinish)
{
    mImageObject = image;
    // A null crop rectangle counts as not trimmed yet. Both members are set before the sheet opens
    // because windowDidLoad reads them.
    mIsNewCreation = !image || image->trimmedRect().isNull();
    beginModalSheet([didFinish](KRModalResponse response) {
        if (didFinish)
            didFinish(response == KRModalResponse::ok);
    });
}

ViewHostWidget* KRTrimWindowController::trimmingSpaceWidget() const
{
    return mUi ? mUi->trimmingSpace : nullptr;
}

void KRTrimWindowController::setupWindow(QDialog* window)
{
    mUi = std::make_unique<Ui::KRTrimWindowController>();
    mUi->setupUi(window);
    mPatternButtons
        = {mUi->squareButton,  mUi->circleButton,   mUi->roundedSquareButton, mUi->heartButton,   mUi->starButton,
           mUi->rhombusButton, mUi->splinterButton, mUi->flowerButton,        mUi->calloutButton, mUi->cloverButton};
    for (KRSquareButton* button : mPatternButtons) {
        button->awakeFromNib();
        button->setIcon(patternIcon(tagOf(button)));
        connect(button, &QPushButton::clicked, this, [this, button] { patternDidSelect(button); });
    }
    mUi->okButton->awakeFromNib();
    mUi->cancelButton->awakeFromNib();
    connect(mUi->okButton, &QPushButton::clicked, this, &KRTrimWindowController::okDidClick);
    connect(mUi->cancelButton, &QPushButton::clicked, this, &KRTrimWindowController::cancelDidClick);
}

void KRTrimWindowController::windowDidLoad()
{
    // A first trim counts as edited from the start, so OK without touching the frame still stores
    // the whole-image crop.
    mIsEdited = mIsNewCreation;
    // The preview area has a fixed size in the interface file.
    const QSizeF area = mUi->trimmingSpace->minimumSize();
    mTrimmingSpace = std::make_shared<KREditView>(QRectF(QPointF(0, 0), area));
    mTrimBackView = std::make_shared<KRTrimAreaBackView>(QRectF(QPointF(0, 0), area));
    mTrimmingSpace->addSubview(mTrimBackView);
    mUi->trimmingSpace->setRootView(mTrimmingSpace);
    // Without an image no crop frame is made, and okDidClick then ends the sheet as cancelled.
    if (!mImageObject)
        return;

    const QImage image = mImageObject->objectImage();
    mImagePixelSize = image.size();
    mTrimmingImageView = std::make_shared<KRImageView>(KRTrimCrop::fittedImageFrame(area, mImagePixelSize));
    mTrimmingImageView->setImageScaling(KRImageView::ImageScaling::ProportionallyUpOrDown);
    mTrimmingImageView->setImage(image);
    // Under the veil.
    mTrimmingSpace->insertSubview(mTrimmingImageView, 0);

    // The crop frame is a subview of the veil, so its rectangles must be in the veil's
    // coordinates, not the preview's.
    const QRectF imageFrame = mTrimBackView->convertRectFromView(mTrimmingImageView->frame(), mTrimmingSpace.get());
    QRectF crop = imageFrame;
    if (!mIsNewCreation) {
        // The stored crop comes out in the coordinates of the fitted image view, hence the second
        // conversion into the veil.
        const QRectF viewCrop = KRTrimCrop::viewCropFromStored(mImageObject->trimmedRect(), mTrimmingImageView->frameSize(),
                                                               mImagePixelSize.width(), mImageObject->previewReductionRatio());
        crop = mTrimBackView->convertRectFromView(viewCrop, mTrimmingImageView.get());
    }
    mTrimArea = std::make_shared<KRTrimArea>(crop, imageFrame);
    mTrimArea->setDelegate(this);
    mTrimBackView->setSelectRect(mTrimArea->trimmingRect());
    mTrimBackView->addSubview(mTrimArea);
    updatetrimmingPattern(mImageObject->trimmingType());
}

void KRTrimWindowController::patternDidSelect(KRSquareButton* button)
{
    updatetrimmingPattern(tagOf(button));
}

void KRTrimWindowController::updatetrimmingPattern(quint64 type)
{
    mTrimmingType = type;
    if (mTrimArea)
        mTrimArea->setTrimmingType(type);
    updatePatternButton();
}

void KRTrimWindowController::updatePatternButton()
{
    for (KRSquareButton* button : mPatternButtons) {
        // A shape that no button carries leaves all of them off.
        const bool chosen = tagOf(button) == mTrimmingType;
        button->setState(chosen);
        button->changeBackgroundColor(chosen ? kChosenPatternColor : QColor(Qt::transparent));
    }
}

void KRTrimWindowController::trimAreaDidUpdate(KRTrimArea& area)
{
    mTrimBackView->setSelectRect(area.trimmingRect());
    mIsEdited = true;
}

void KRTrimWindowController::okDidClick()
{
    if (!mImageObject || !mTrimArea || mTrimArea->isEmpty()) {
        endModalSheet(KRModalResponse::cancel);
        return;
    }
    // Set ahead of the branches, so a new shape is kept even when the frame was not touched.
    mImageObject->setTrimmingType(mTrimmingType);
    if (!mIsEdited) {
        mImageObject->updateEffectImage();
    } else if (mIsNewCreation) {
        doTrimmig();
    } else {
        // doTrimmig changes the frame size, so the centre is read first and restored afterwards,
        // keeping an already trimmed image in its place.
        const QPointF center = mImageObject->centerPoint();
        doTrimmig();
        mImageObject->moveWithCenter(center);
    }
    endModalSheet(KRModalResponse::ok);
}

void KRTrimWindowController::cancelDidClick()
{
    endModalSheet(KRModalResponse::cancel);
}

// Needs the image and the crop frame, which okDidClick has checked. The size is settled first, on
// screen and in print, and the crop is stored last.
void KRTrimWindowController::doTrimmig()
{
    const QRectF crop = mTrimArea->trimmingRect();
    const QSizeF size = KRTrimCrop::trimmedViewSize(mIsNewCreation, crop.size(), mImageObject->frameSize().width());
    mImageObject->setFrameSize(size);
    mImageObject->fitPrintingFrameToPreviewFrame();
    const double printScale = mImageObject->printScale();
    // The print size follows the new view size: 100 by 50 at a print scale of 2 gives 200 by 100.
    mImageObject->setPrintingBasisSize(QSizeF(size.width() * printScale, size.height() * printScale));
    mImageObject->updateView();

    // Reverses the path of windowDidLoad, from the veil to the image view and then to the stored
    // form, using the same pixel width and reduction ratio.
    const QRectF viewCrop = mTrimBackView->convertRectToView(crop, mTrimmingImageView.get());
    mImageObject->updateTrimRect(KRTrimCrop::storedCropFromView(
        viewCrop, mTrimmingImageView->frameSize(), mImagePixelSize.width(), mImageObject->previewReductionRatio()));
}
