// Writes "<folder>/correction.png" for people to look at: a dark, backlit photo as taken, then as the
// built-in engine corrects it in the normal mode and in the backlight mode.
#include "KRCustom.h"
#include "KRImageCachePath.h"
#include "KRImageEffectManager.h"
#include "KRPrinterServicesStandIn.h"
#include "KRVivoraInfo.h"
#include "PictureProgram.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A person and a hill against a bright sky, the camera exposed for the sky.
QImage backlitPhoto(const QSize& size)
{
    // Painted back to front: the sky, then the hill, then the figure, each covering what lies
    // behind it.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(150, 175, 205));
    sky.setColorAt(1, QColor(235, 225, 200));
    painter.fillRect(image.rect(), sky);
    // The outline runs from the bottom left along the hilltop to the right edge and down; fillPath
    // closes it along the bottom.
    QPainterPath hill;
    hill.moveTo(0, size.height());
    hill.cubicTo(size.width() * 0.3, size.height() * 0.5, size.width() * 0.7, size.height() * 0.8, size.width(),
                 size.height() * 0.6);
    hill.lineTo(size.width(), size.height());
    painter.fillPath(hill, QColor(28, 36, 22));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(45, 32, 28));
    painter.drawEllipse(QPointF(size.width() * 0.45, size.height() * 0.38), size.height() * 0.08, size.height() * 0.08);
    painter.drawRoundedRect(QRectF(size.width() * 0.38, size.height() * 0.47, size.width() * 0.14, size.height() * 0.45), 20,
                            20);
    painter.setBrush(QColor(70, 40, 40));
    painter.drawRect(QRectF(size.width() * 0.41, size.height() * 0.55, size.width() * 0.08, size.height() * 0.1));
    return image;
}

// The corrected image of the photo in the mode; the uncorrected one when the engine declines.
QImage corrected(KRImageEffectManager& manager, const QString& photo, qint64 mode)
{
    KRVivoraInfo settings;
    settings.setMode(mode);
    // A fresh ID for each call keeps the results of the two modes apart; generation stores the
    // image under it and the last line fetches it by the same ID.
    const QString id = KRImageCachePath::newManagementID();
    if (!manager.generateVivoraImage(photo, settings, id)) {
        // This message is the only sign of a declined correction: the panel then shows the plain
        // photo under its mode's caption and the program still returns 0.
        std::fprintf(stderr, "mode %lld was not corrected\n", static_cast<long long>(mode));
        return KRCustom::initWithFirstContentsOfFile(photo);
    }
    return manager.getGeneratedImageWithManagementID(id);
}

}  // namespace

int main(int argc, char** argv)
{
    // Drawing the captions needs fonts, which Qt provides only once a QGuiApplication exists.
    QGuiApplication app(argc, argv);
    const std::optional<QDir> folder = screenshotFolder(argc, argv);
    if (!folder)
        return 2;
    const QDir& out = *folder;
    // Gives the run its own image cache, removed when main returns. Declared before the manager,
    // the folder outlives it.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QTemporaryDir sources;
    KRPrinterServices::install(std::make_shared<KRPrinterServicesStandIn>());
    KRImageEffectManager manager(KRImageEffectManager::defaultLibraryPath());

    const QString photo = QDir(sources.path()).filePath("backlit.jpg");
    backlitPhoto(QSize(480, 360)).save(photo, "JPEG", 92);
    const QList<std::pair<QString, QImage>> panels = {
        {QStringLiteral("as taken"), KRCustom::initWithFirstContentsOfFile(photo)},
        {QStringLiteral("auto (mode 0)"), corrected(manager, photo, 0)},
        {QStringLiteral("backlight (mode 6)"), corrected(manager, photo, 6)},
    };
    // Each panel has a column 500 wide. The 480 x 360 photo starts 10 in and 30 down, below its
    // caption, so the third spans 1010 to 1490 and all end at 390 of 400.
    QImage sheet(3 * 500, 400, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < panels.size(); ++i) {
        painter.drawImage(QPoint(i * 500 + 10, 30), panels[i].second);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(i * 500 + 10, 20), panels[i].first);
    }
    // Painting must be finished before the sheet is written to disk.
    painter.end();
    sheet.save(out.filePath("correction.png"));
    return 0;
}
