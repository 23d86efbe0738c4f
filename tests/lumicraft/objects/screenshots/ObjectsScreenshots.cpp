// Writes pictures of the photo effects and of a page holding every image object kind, for people
// to look at: "<folder>/effect-samples.png", "<folder>/image-objects.png" (the live tree) and
// "<folder>/image-objects.pdf" (its print view at 360 dpi).
#include "KRAdditionalImageObject.h"
#include "KRCoordinateConverter.h"
#include "KREffectInfo.h"
#include "KRObjectContextStandIn.h"
#include "KRImageEffect.h"
#include "KRPhotoFrame.h"
#include "KRPhotoFrameObject.h"
#include "KRStampObject.h"
#include "KRTemplateImageFrame.h"
#include "PictureProgram.h"
#include "ViewRenderer.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A landscape test picture: sky, sun, hills and a label showing which way is up.
QImage scene(const QSize& size)
{
    // QImage leaves new pixels uninitialised, so the gradient fill over the whole rect has to come
    // before any other drawing.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(70, 130, 220));
    sky.setColorAt(1, QColor(200, 225, 255));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(255, 200, 40));
    painter.setPen(Qt::NoPen);
    // Both radii come from the height, which keeps the sun round at any aspect ratio. For 300 by
    // 200 it sits at (234, 50) with radius 24.
    painter.drawEllipse(QPointF(size.width() * 0.78, size.height() * 0.25), size.height() * 0.12, size.height() * 0.12);
    QPainterPath hills;
    // The outline starts at the bottom left, curves to the right edge at 55% of the height and
    // drops to the bottom right corner. fillPath closes the remaining side along the bottom.
    hills.moveTo(0, size.height());
    hills.cubicTo(size.width() * 0.3, size.height() * 0.4, size.width() * 0.6, size.height() * 0.9, size.width(),
                  size.height() * 0.55);
    hills.lineTo(size.width(), size.height());
    painter.fillPath(hills, QColor(60, 150, 70));
    // The pen was switched off so the sun has no outline. Text is drawn with the pen, so it has to
    // be set again here.
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(size.height() / 8);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, size.width(), size.height() / 3.0), Qt::AlignCenter, QStringLiteral("UP"));
    return image;
}

// Squares of 16 pixels alternate by the parity of (x + y) / 16: (16, 0) gives 1 and grey, (16, 16)
// gives 2 and white. The pattern lets transparent parts of a sample show up, which a plain
// background would hide.
QImage checkerboard(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (int y = 0; y < size.height(); y += 16)
        for (int x = 0; x < size.width(); x += 16)
            painter.fillRect(x, y, 16, 16, ((x + y) / 16) % 2 ? QColor(200, 200, 200) : Qt::white);
    return image;
}

void writeEffectSamples(const QString& path)
{
    const QImage base = scene({300, 200});
    struct Sample
    {
        QString label;
        quint64 blur;
        quint64 transparency;
        quint64 trimming;
    };
    // Each entry departs from the neutral values 0, 0 and 1 in one setting at most, so a cell
    // shows a single effect. Trimming 1 goes with the unmasked samples, and the loop below adds
    // types 2 to 10.
    QList<Sample> samples
        = {{"blur 0", 0, 0, 1}, {"blur 40", 40, 0, 1}, {"blur 100", 100, 0, 1}, {"transparency 50", 0, 50, 1}};
    for (quint64 type = 2; type <= 10; ++type)
        samples.append({QStringLiteral("mask %1").arg(type), 0, 0, type});
    const int columns = 4;
    const QSize cell(320, 240);
    // The row count is rounded up so a partly filled last row still fits: 13 samples in 4 columns
    // give (13 + 3) / 4 = 4 rows and a sheet of 1280 by 960.
    QImage sheet = checkerboard(QSize(columns * cell.width(), int((samples.size() + columns - 1) / columns) * cell.height()));
    QPainter painter(&sheet);
    for (int i = 0; i < samples.size(); ++i) {
        // A new effect per sample keeps the settings of one cell from carrying over into the next.
        KRImageEffect effect(base, 1.0);
        effect.setBlur(samples[i].blur);
        effect.setTransparency(samples[i].transparency);
        effect.setTrimmingType(samples[i].trimming);
        // A 300 by 200 picture in a 320 by 240 cell leaves 10 pixels at the left, right and
        // bottom, and 30 above for the label. Sample 5 lands in column 1, row 1, at (330, 270).
        const QPoint origin((i % columns) * cell.width() + 10, (i / columns) * cell.height() + 30);
        painter.drawImage(origin, effect.effectedImage());
        painter.setPen(Qt::black);
        painter.drawText(origin + QPoint(0, -10), samples[i].label);
    }
    painter.end();
    sheet.save(path);
}

std::shared_ptr<KRTemplateImageFrame> imageFrame(const QRectF& rect, double angle, qint64 fitting, qint64 index)
{
    auto frame = std::make_shared<KRTemplateImageFrame>();
    frame->setTopleft(rect.topLeft());
    frame->setSize(rect.size());
    frame->setAngle(angle);
    frame->setFitting(KRPhotoFitting(fitting));
    frame->setIndex(index);
    return frame;
}

}  // namespace

int main(int argc, char** argv)
{
    // Drawing text into a QImage needs the font system, so the application object must exist
    // before the first scene is painted.
    QGuiApplication app(argc, argv);
    const std::optional<QDir> folder = screenshotFolder(argc, argv);
    if (!folder)
        return 2;
    const QDir& out = *folder;
    QTemporaryDir runtime;
    // The variable points at a temporary directory that is deleted when main returns.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QTemporaryDir sources;

    writeEffectSamples(out.filePath("effect-samples.png"));

    // A portrait photo stored landscape with an orientation tag, so it must come out upright.
    const QString portrait = QDir(sources.path()).filePath("portrait.jpg");
    // The upright 900 by 1200 scene is turned a quarter counterclockwise and stored as 1200 by
    // 900. Orientation 6 asks a reader for a quarter turn clockwise, which restores it, so a
    // sideways "UP" means the tag was ignored.
    scene({900, 1200}).transformed(QTransform().rotate(-90)).save(portrait, "JPEG", 92);
    // The exiv2 program changes the saved file in place, so this has to follow the save.
    QProcess::execute(QStringLiteral("exiv2"), {"-q", "-M", "set Exif.Image.Orientation 6", portrait});
    const QString landscape = QDir(sources.path()).filePath("landscape.jpg");
    scene({1200, 800}).save(landscape, "JPEG", 92);
    const QString stampFile = QDir(sources.path()).filePath("star.png");
    {
        QImage star(360, 360, QImage::Format_ARGB32_Premultiplied);
        star.fill(Qt::transparent);
        QPainter painter(&star);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Ten corners, 36 degrees apart, alternate between radius 170 and 70 to make five points.
        // Corner 0 is at (180, 10), straight up, and corner 5 at (180, 250). The outer radius
        // keeps the star 10 pixels inside the 360 pixel canvas.
        for (int i = 0; i < 10; ++i) {
            const double radius = i % 2 ? 70 : 170;
            const double angle = M_PI * i / 5.0;
            const QPointF point(180 + radius * std::sin(angle), 180 - radius * std::cos(angle));
            i ? path.lineTo(point) : path.moveTo(point);
        }
        painter.fillPath(path, QColor(240, 80, 120));
        painter.end();
        star.save(stampFile);
    }

    // At 360 dpi this is about 11.67 by 8.25 inches, close to A4 landscape. The preview scale of
    // 0.25 makes the live page 1050 by 742.5. The converter and both pages take their size from
    // this one value.
    const QSizeF paper(4200, 2970);
    const double scale = 0.25;
    auto context = std::make_shared<KRObjectContextStandIn>();
    context->converter = KRCoordinateConverter(paper);
    KRObjectContext::install(context);
    auto page = std::make_shared<KREditView>();
    page->setPrintingFrame(QRectF(QPointF(0, 0), paper));
    page->resizeWithPreviewScale(scale);
    page->setBackgroundColor(KRColor{1, 1, 1, 1});

    // This frame and the next differ in position, index and fitting value but share size, angle
    // and photo, so the two fittings can be compared side by side.
    const auto fill = KRPhotoFrame::initWithImageFtame(imageFrame({150, 200, 1300, 900}, 30, 0, 0), nullptr, scale, 3);
    page->addSubview(fill);
    fill->photoFrameObject()->setImageWithPath(portrait, false);
    const auto fit = KRPhotoFrame::initWithImageFtame(imageFrame({1650, 200, 1300, 900}, 30, 1, 1), nullptr, scale, 3);
    page->addSubview(fit);
    fit->photoFrameObject()->setImageWithPath(portrait, false);
    // No photo is set on this one, so the page also shows a frame without an image.
    const auto empty = KRPhotoFrame::initWithImageFtame(imageFrame({3150, 200, 900, 900}, 0, 0, 2), nullptr, scale, 3);
    page->addSubview(empty);

    const auto free = KRAdditionalImageObject::initWithImageUrl(landscape, scale);
    // The basis of 900 by 600 has the same 3:2 shape as the 1200 by 800 file. The object is placed
    // in print units first, and its view frame is then brought in line with them.
    free->setPrintingBasisSize(QSizeF(900, 600));
    free->setPrintingFrame(QRectF(300, 1500, 900, 600));
    free->updateFrameBasedPrintFrame();
    free->viewDidUpdate();
    page->addSubview(free);
    free->setTrimmingType(5);
    free->effectInfo()->setTransparency(30);
    // The trim rect keeps the 3:2 shape of the printing frame, so the cut-out needs no stretching
    // to fill it.
    free->updateTrimRect(QRectF(200, 100, 900, 600));

    const auto stamp = KRStampObject::initWithObjectInfo("star.png", stampFile, scale);
    // The stamp is placed the other way round from the free image: the preview origin is set
    // first, at (500, 425), and the printing frame is then fitted to it.
    stamp->setFrameOrigin(QPointF(2000, 1700) * scale);
    stamp->fitPrintingFrameToPreviewFrame();
    page->addSubview(stamp);

    ViewRenderer::renderImage(*page, PaintContext(PaintContext::Target::Screen)).save(out.filePath("image-objects.png"));

    auto print = std::make_shared<KREditView>();
    print->setPrintingFrame(QRectF(QPointF(0, 0), paper));
    print->resizeForPrinting();
    print->setBackgroundColor(KRColor{1, 1, 1, 1});
    // Walking the live subviews in order keeps the stacking the same in print. Views that are not
    // a KREditView, or that return no printing view, are left out.
    for (const auto& view : page->subviews())
        if (auto* editView = dynamic_cast<KREditView*>(view.get()))
            if (auto copy = editView->printingView())
                print->addSubview(copy);
    QString error;
    // The page is passed as a raw pointer, so print has to stay alive during the call. A failure
    // ends with status 1, while a missing folder ends with 2.
    if (!ViewRenderer::writePdf({print.get()}, out.filePath("image-objects.pdf"), PaintContext(PaintContext::Target::Print),
                                &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
