// Photo loading and effect rendering against the bare decoder and blur.
#include "BenchTiming.h"
#include "BenchPhoto.h"

#include "KRCustom.h"
#include "KRGaussianBlur.h"
#include "KRImageEffect.h"
#include "KRPhotoObject.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* pa = a.constScanLine(y);
        const uchar* pb = b.constScanLine(y);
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

    KRPhotoObject loaded(QRectF(0, 0, 400, 300), std::nullopt, 1.0);
    loaded.setImageWithPath(path, false);
    const double preview = medianMilliseconds(runs, [&] { loaded.objectImage(); });
    const double scaledRead = medianMilliseconds(runs, [&] {
        QImageReader reader(path);
        reader.setScaledSize(QSize(1920, 1440));
        reader.read();
    });
    printComparison("preview base vs scaled read", preview, scaledRead);

    const double load = medianMilliseconds(runs, [&] {
        KRPhotoObject photo(QRectF(0, 0, 400, 300), std::nullopt, 1.0);
        photo.setImageWithPath(path, false);
        photo.removeCacheImage();
    });
    const double read = medianMilliseconds(runs, [&] { QImageReader(path).read(); });
    printComparison("whole load vs one read", load, read);

    const QImage base = KRCustom::initWithFirstContentsOfFile(path);
    KRImageEffect effect(base, 1.0);
    effect.setBlur(40);
    effect.setTransparency(30);
    effect.setTrimmingType(5);
    const double rendering = medianMilliseconds(3, [&] { effect.effectedImage(); });
    QImage exact;
    const double exactBlur = medianMilliseconds(1, [&] { exact = KRGaussianBlur::exactBlurredImage(base, 40.0); });
    printComparison("rendering (blur 40, transparency 30, mask 5) vs exact-kernel blur", rendering, exactBlur);
    std::printf("box passes vs exact kernel at radius 40: largest deviation %d of 255 levels\n",
                largestDifference(KRGaussianBlur::blurredImage(base, 40.0), exact));
    return 0;
}
