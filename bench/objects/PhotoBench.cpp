// Photo loading and effect rendering against the bare decoder and the same effects done with Qt
// alone (Qt's own fast blur, an opacity and a mask drawn with QPainter). Interleaved rounds.
#include "BenchPhoto.h"
#include "BenchTiming.h"

#include "KRCustom.h"
#include "KRGaussianBlur.h"
#include "KRImageEffect.h"
#include "KRPhotoObject.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>

// Qt Widgets' own fast blur (an exponential blur in place, premultiplied ARGB32).
void qt_blurImage(QImage& blurImage, qreal radius, bool quality, int transposed = 0);

namespace {

// Works on raw bytes, four to a pixel, and takes both dimensions from a alone, so the two pictures
// must share one size and a 32-bit format.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* pa = a.constScanLine(y);
        const uchar* pb = b.constScanLine(y);
        // Counts bytes rather than pixels: a row 4000 pixels wide gives 16000 comparisons, with
        // the fourth byte of each pixel included.
        for (int i = 0; i < a.width() * 4; ++i)
            largest = std::max(largest, std::abs(int(pa[i]) - int(pb[i])));
    }
    return largest;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QTemporaryDir folder;
    const QString path = writeBenchPhoto(folder.path());
    constexpr int runs = 7;

    // Loaded once outside the timing, so the first comparison times objectImage() alone on an
    // object that already has its photo.
    KRPhotoObject loaded(QRectF(0, 0, 400, 300), std::nullopt, 1.0);
    loaded.setImageWithPath(path, false);
    comparePaired("preview base vs scaled read", runs, [&] { loaded.objectImage(); },
        [&] {
            QImageReader reader(path);
            // Keeps the photo's 4:3 shape, as 4000 x 0.48 is 1920 and 3000 x 0.48 is 1440; the
            // JPEG decoder can do part of this reduction while it decodes.
            reader.setScaledSize(QSize(1920, 1440));
            reader.read();
        });

    comparePaired("whole load vs one read", runs,
        [&] {
            // A new object for each run, so its construction and the removal of its cache count
            // towards the time as well.
            KRPhotoObject photo(QRectF(0, 0, 400, 300), std::nullopt, 1.0);
            photo.setImageWithPath(path, false);
            photo.removeCacheImage();
        },
        [&] { QImageReader(path).read(); });

    const QImage base = KRCustom::initWithFirstContentsOfFile(path);
    KRImageEffect effect(base, 1.0);
    effect.setBlur(40);
    effect.setTransparency(30);
    effect.setTrimmingType(5);
    // Fetched before the timing starts, so the Qt side pays only for drawing the mask.
    const QImage mask = KRImageEffect::maskImageWithType(5);
    comparePaired("rendering (blur 40, transparency 30, mask 5) vs Qt's fast blur, opacity and mask", 3, [&] { effect.effectedImage(); },
        [&] {
            // The blur works in place, so each run needs a picture of its own that leaves base
            // untouched.
            QImage blurred = base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            qt_blurImage(blurred, 40.0, true);
            QImage output(blurred.size(), QImage::Format_ARGB32_Premultiplied);
            output.fill(Qt::transparent);
            QPainter painter(&output);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            // Transparency 30 leaves 70 percent: over the cleared output, an opaque pixel's alpha
            // of 255 becomes about 179.
            painter.setOpacity(0.7);
            painter.drawImage(0, 0, blurred);
            // Without this reset the mask would take away only 70 percent of what it covers.
            painter.setOpacity(1.0);
            // Keeps the output in proportion to one minus the mask's alpha, so an opaque mask
            // pixel clears the picture and a transparent one leaves it as it is.
            painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            painter.drawImage(QRectF(output.rect()), mask);
        });
    // Both blurs start from the same base and radius, so the deviation printed comes from the
    // method alone. Neither is timed here.
    const QImage exact = KRGaussianBlur::exactBlurredImage(base, 40.0);
    std::printf("box passes vs exact kernel at radius 40: largest deviation %d of 255 levels\n",
                largestDifference(KRGaussianBlur::blurredImage(base, 40.0), exact));
    return 0;
}
