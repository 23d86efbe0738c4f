// Repainting a page of 40 text objects (10 of them shadowed) at a preview scale, after the first
// paint, against QPainter::drawText of the same strings.
#include "KRTextObject.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>

namespace {

constexpr int objectCount = 40;
// Objects with an index below this get the shadow, so they fill the first five rows of the
// two-column grid.
constexpr int shadowedCount = 10;
constexpr int rounds = 20;
constexpr double previewScale = 0.3;

QString sampleText(int i)
{
    return QString::fromUtf8("テキスト %1 の見本、Sample text").arg(i);
}

}  // namespace

int main(int argc, char** argv)
{
    // Set before the application object is built, because Qt picks its platform plugin in that
    // constructor; no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    auto page = std::make_shared<KREditView>();
    page->setPrintingFrame(QRectF(0, 0, 4000, 6000));
    page->resizeWithPreviewScale(previewScale);
    std::vector<QPointF> origins;
    for (int i = 0; i < objectCount; ++i) {
        // Two columns of 20 rows in printing units: the last object, i = 39, starts at (2000,
        // 5610) and ends at (3800, 5890), inside the 4000 x 6000 page.
        const QRectF frame(100 + (i % 2) * 1900, 100 + (i / 2) * 290, 1800, 280);
        auto object = KRTextObject::initWithPrintingFrame(frame, previewScale);
        object->setIsShadow(i < shadowedCount);
        object->setTextValue(sampleText(i));
        page->addSubview(object);
        // Kept in canvas pixels, since the bare loop draws without the page's scaling: (2000,
        // 5610) becomes (600, 1683).
        origins.push_back(frame.topLeft() * previewScale);
    }
    QImage canvas(page->frameSize().toSize(), QImage::Format_ARGB32_Premultiplied);
    // The white fill is timed here and in the bare loop alike, so it weighs on both figures.
    const auto paintPage = [&] {
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        page->paintInBounds(painter, PaintContext());
    };
    paintPage();  // the first paint lays out and blurs
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < rounds; ++round)
        paintPage();
    const double project = double(timer.nsecsElapsed()) / rounds / 1e6;

    QFont font(QStringLiteral("Noto Sans CJK JP"));
    // 20 * 5 * 0.3 gives 30 pixels.
    font.setPixelSize(int(20 * 5 * previewScale));
    timer.restart();
    for (int round = 0; round < rounds; ++round) {
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font);
        // 540 x 84 is the 1800 x 280 frame at scale 0.3.
        for (int i = 0; i < objectCount; ++i)
            painter.drawText(QRectF(origins[size_t(i)], QSizeF(540, 84)), Qt::TextWordWrap, sampleText(i));
    }
    const double bare = double(timer.nsecsElapsed()) / rounds / 1e6;
    std::printf("text page repaint (ms): project %.3f, bare %.3f, ratio %.2f\n", project, bare, project / bare);
    return 0;
}
