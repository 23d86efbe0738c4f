/*
 * Turns a text into a QR-code picture and stores it as a PNG. createQRImage gets the picture from
 * outputQRImage, which has the shared encoder turn the UTF-8 bytes into modules, paints one pixel
 * per module and enlarges the result. A failed step comes back as a null image or an empty path.
 * Neither method shortens the text; limitedText is a separate step for the caller.
 */
#include "KRQRCodeStamp.h"

#include "KRPath.h"
#include "KRSafePath.h"
#include "WNSaveFile.h"
#include "modules/KRQRCodeEncoder.h"

#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QUuid>

#include <cmath>

namespace {
// The dark modules: 0.3 grey, opaque; the light ones white.
const QColor darkModuleColor = QColor::fromRgbF(0.3f, 0.3f, 0.3f, 1.0f);
const QColor lightModuleColor = Qt::white;
}  // namespace

QString KRQRCodeStamp::limitedText(const QString& text)
{
    if (text.size() <= textLimit)
        return text;
    // With the limit of 300, a high surrogate at index 299 has its partner at index 300, beyond
    // the cut, so only 299 units are kept.
    qsizetype length = textLimit;
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

int KRQRCodeStamp::imageSide(const QString& text)
{
    // 300 units give 1250 pixels; a single unit gives 801.5, rounded up to 802.
    return static_cast<int>(std::ceil(1.5 * double(text.size()) + 800.0));
}

QImage KRQRCodeStamp::outputQRImage(const QString& text)
{
    if (text.isEmpty())
        return QImage();
    const KRQRCodeEncoder* encoder = KRQRCodeEncoder::shared();
    if (!encoder)
        return QImage();
    const KRQRCode code = encoder->encode(text.toUtf8());
    if (code.width <= 0)
        return QImage();

    // The quiet zone counts on both sides: a code 21 modules wide needs 29 pixels.
    const int modules = code.width + 2 * quietZoneModules;
    QImage moduleImage(modules, modules, QImage::Format_RGB32);
    if (moduleImage.isNull())
        return QImage();
    moduleImage.fill(lightModuleColor);
    const QRgb dark = darkModuleColor.rgb();
    for (int y = 0; y < code.width; ++y) {
        for (int x = 0; x < code.width; ++x) {
            // The modules lie row by row, and a nonzero entry is dark.
            if (code.modules[y * code.width + x])
                moduleImage.setPixel(x + quietZoneModules, y + quietZoneModules, dark);
        }
    }
    const int side = imageSide(text);
    return moduleImage.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QString KRQRCodeStamp::createQRImage(const QString& text)
{
    const QImage image = outputQRImage(text);
    const QString folder = KRPath::temporaryPath();
    if (image.isNull() || folder.isEmpty())
        return QString();
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".png");
    const QString path = KRSafePath::childPath(folder, name);
    if (path.isEmpty())
        return QString();
    // QSaveFile puts the data under the final name only on commit, so a failed write leaves no
    // partial PNG at path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        file.cancelWriting();
        return QString();
    }
    if (!WNSaveFile::commit(file))
        return QString();
    return path;
}
