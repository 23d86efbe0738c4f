// Writes "<folder>/selection.png" for people to look at: a turned text, a rounded rectangle, an
// arch text and a frame photo, each selected with its frame and knobs, drawn offscreen.
#include "KREditOperation.h"
#include "KRObjectOperation.h"
#include "KRPhotoFrameObject.h"
#include "KRSelectArea.h"
#include "SamplePhoto.h"
#include "KRShapeObject.h"
#include "KRTemplateMessage.h"
#include "KRTextObject.h"
#include "ViewRenderer.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

namespace {
// The page has two image frames, so a frame photo shows its replace knob.
class TwoFrames : public KREditOperationDelegate
{
public:
    quint64 hasCurrentPageImageFrameCount() override { return 2; }
};

QString writePhoto(const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("photo.png"));
    sampleLandscape(QSize(320, 240)).save(path);
    return path;
}
}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    QTemporaryDir work;
    qputenv("XDG_RUNTIME_DIR", work.path().toUtf8());
    TwoFrames frames;
    KREditOperation::sharedOperation().setDelegate(&frames);

    auto layer = std::make_shared<KREditView>(QRectF(0, 0, 1400, 520));
    QList<std::shared_ptr<KRObject>> objects;

    constexpr double kTextScale = 0.3;
    auto text = KRTextObject::initWithPrintingFrame(QRectF(200, 500, 900, 300), kTextScale);
    text->setTextValue(QStringLiteral("Turned text"));
    layer->addSubview(text);
    text->setFrameRotation(20);
    objects << text;

    auto rounded = KRShapeObject::initWithPrintingFrame(QRectF(400, 170, 220, 140), KRShapeType::roundSquare, 1.0);
    rounded->resizeWithPreviewScale(1.0);
    rounded->setCornerRadius(6);
    layer->addSubview(rounded);
    objects << rounded;

    auto archHolder = std::make_shared<KREditView>(QRectF(680, 60, 360, 360));
    layer->addSubview(archHolder);
    auto arch = KRTextObject::initWithPrintingFrame(QRectF(0, 0, 900, 200), kTextScale);
    auto wordArt = std::make_shared<KRTemplateMessage>();  // arch text is set on one line
    arch->setTemplateMessage(wordArt);
    arch->setTextValue(QStringLiteral("Arch text on a circle"));
    archHolder->addSubview(arch);
    arch->setIsArch(true);
    arch->setRadius(380);
    arch->setStartAngle(-160);
    arch->setEndAngle(-20);
    arch->setArchView();
    objects << arch;

    auto photo = std::make_shared<KRPhotoFrameObject>(QRectF(0, 0, 260, 195), 1, 1.0, std::nullopt);
    photo->setPrintingFrame(QRectF(1090, 160, 260, 195));
    photo->resizeWithPreviewScale(1.0);
    layer->addSubview(photo);
    photo->setImageWithPath(writePhoto(work), false);
    objects << photo;

    // Each object alone would hide the corner-radius knob of the rounded rectangle only when
    // several are selected; the rectangle's frame is made while it is selected alone.
    for (const auto& object : objects) {
        KRObjectOperation::sharedOperation().select(object, false);
        auto area = std::make_shared<KRSelectArea>(QRectF(), object);
        layer->addSubview(area);
        area->updateView();
    }
    const QImage picture = ViewRenderer::renderImage(*layer, PaintContext(PaintContext::Target::Screen), Qt::white);
    KREditOperation::sharedOperation().setDelegate(nullptr);
    return picture.save(out.filePath(QStringLiteral("selection.png"))) ? 0 : 1;
}
