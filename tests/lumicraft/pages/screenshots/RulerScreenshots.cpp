// Writes "<folder>/rulers.png" for people to look at: the horizontal and the vertical ruler of the
// edit area at three preview scales (labels of 10 pixels, of 8 pixels, none), pointers shown.
#include "KRMeasureView.h"
#include "ViewRenderer.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    constexpr double kThickness = 22.0;
    constexpr double kLength = 420.0;
    const double scales[] = {0.3, 0.09, 0.07};

    QImage sheet(QSize(int(kThickness + kLength + 40), int(3 * (kThickness + 20) + kLength + 20)), QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    double y = 10.0;
    for (const double scale : scales) {
        auto ruler = std::make_shared<KRMeasureView>(QRectF(kThickness + 10, y, kLength, kThickness));
        ruler->setPreviewScale(scale);
        ruler->setCenterPoint(120);
        ruler->setRulerPoint(300);
        ruler->paint(painter, PaintContext(PaintContext::Target::Screen));
        y += kThickness + 20;
    }
    auto vertical = std::make_shared<KRMeasureView>(QRectF(10, y, kThickness, kLength));
    vertical->setIsVertical(true);
    vertical->setPreviewScale(scales[0]);
    vertical->setCenterPoint(80);
    vertical->setRulerPoint(250);
    vertical->paint(painter, PaintContext(PaintContext::Target::Screen));
    painter.end();
    return sheet.save(out.filePath(QStringLiteral("rulers.png"))) ? 0 : 1;
}
