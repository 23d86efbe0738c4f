// Writes a page of shapes for people to look at: the six figures (columns: square, rounded square,
// circle, line, heart, star) with the four line types (rows: none, solid, square dots, round dots),
// each turned by 20 degrees, as "<folder>/shapes.png" (the live tree at preview scale 0.25) and
// "<folder>/shapes.pdf" (its print view at 360 dpi).
#include "KRCoordinateConverter.h"
#include "KRObjectContextStandIn.h"
#include "KRShapeObject.h"
#include "KRTemplateShape.h"
#include "PictureProgram.h"
#include "ViewRenderer.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const std::optional<QDir> folder = screenshotFolder(argc, argv);
    if (!folder)
        return 2;
    const QDir& out = *folder;

    const QSizeF paper(4200, 2970);
    const double scale = 0.25;
    auto context = std::make_shared<KRObjectContextStandIn>();
    context->converter = KRCoordinateConverter(paper);
    KRObjectContext::install(context);
    auto page = std::make_shared<KREditView>();
    page->setPrintingFrame(QRectF(QPointF(0, 0), paper));
    page->resizeWithPreviewScale(scale);
    page->setBackgroundColor(KRColor{1, 1, 1, 1});

    const QSizeF cell(700, 700);
    for (qint64 lineType = 0; lineType <= 3; ++lineType) {
        for (qint64 type = 1; type <= 6; ++type) {
            KRTemplateShape record;
            record.setType(KRShapeType(type));
            record.setSize(KRShapeType(type) == KRShapeType::line ? QSizeF(520, 0) : QSizeF(480, 400));
            // Record centres are measured from the paper's centre.
            const QPointF center((type - 0.5) * cell.width(), (lineType + 0.5) * cell.height() + 85);
            record.setCenter(center - QPointF(paper.width() / 2, paper.height() / 2));
            record.setAngle(20);
            record.setFillType(KRShapeFillType::color);
            record.setFillTransparency(lineType * 10);
            record.setLineType(KRShapeLineType(lineType));
            record.setLineWidth(4);
            record.setCornerRadius(40);
            page->addSubview(KRShapeObject::initWithTemplateShape(record, scale));
        }
    }
    ViewRenderer::renderImage(*page, PaintContext(PaintContext::Target::Screen)).save(out.filePath("shapes.png"));

    auto print = std::make_shared<KREditView>();
    print->setPrintingFrame(QRectF(QPointF(0, 0), paper));
    print->resizeForPrinting();
    print->setBackgroundColor(KRColor{1, 1, 1, 1});
    for (const auto& view : page->subviews())
        if (auto* shape = dynamic_cast<KREditView*>(view.get()))
            print->addSubview(shape->printingView());
    QString error;
    if (!ViewRenderer::writePdf({print.get()}, out.filePath("shapes.pdf"), PaintContext(PaintContext::Target::Print), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
