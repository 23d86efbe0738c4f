// The thumbnail of a filled frame slot against drawing its preview image at thumbnail size.
#include "BenchTiming.h"
#include "BenchPhoto.h"

#include "KRImageView.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRTemplateImageFrame.h"
#include "ViewRenderer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QTemporaryDir folder;
    const QString path = writeBenchPhoto(folder.path());

    auto frame = std::make_shared<KRTemplateImageFrame>();
    // Has the photo's 4:3 shape, as does the 200 x 150 picture of the bare side.
    frame->setSize(QSizeF(2000, 1500));
    const auto slot = KRPhotoFrame::initWithImageFtame(frame, nullptr, 0.25, 1);
    slot->photoFrameObject()->setImageWithPath(path, false);
    // Taken before the timing, so loading the photo and making its preview burden neither side.
    const QImage preview = slot->photoFrameObject()->imageView()->image();

    constexpr int runs = 15;
    // Builds a new thumbnail view in each run, so both making and rendering it are timed. With 15
    // runs the median is the eighth of the sorted times.
    const double thumbnail = medianMilliseconds(runs, [&] {
        const auto copy = slot->thumbnailView();
        ViewRenderer::renderImage(*copy, PaintContext(PaintContext::Target::Thumbnail));
    });
    // Runs only after all the thumbnail runs have ended; the two sides are not interleaved here.
    const double bare = medianMilliseconds(runs, [&] {
        QImage image(200, 150, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(image.rect()), preview);
    });
    // The bare time is the divisor, so a ratio of 2.00 means the slot's thumbnail takes twice as
    // long as the plain drawing.
    printComparison("slot thumbnail vs drawing its preview", thumbnail, bare);
    return 0;
}
