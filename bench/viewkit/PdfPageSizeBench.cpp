// A page of 1,000 pictures printed into one 360 dpi PDF, where each picture's transparency holds
// bytes that read like a page's start ("\n/Type /Page\n"; the writer's zlib stores noise-like
// transparency as it is), against the same page of 1,000 pictures without them: putting in the
// exact page size reads past every picture's bytes. Also the page of plain pictures against the
// PDF writer alone (whole-point page sizes, nothing put in), and the time of pages of 250, 500
// and 1,000 such pictures, which should grow as the document does. Interleaved rounds.

#include "BenchTiming.h"
#include "TestPictures.h"
#include "ViewNode.h"
#include "ViewRenderer.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int rounds = 5;
constexpr int pictureCount = 1000;
constexpr int columns = 25;
const QSizeF a4(2976.38, 4209.45);  // print units
const QByteArray pageStart("\n/Type /Page\n");

QList<QImage> picturesCarrying(const QByteArray& run, int count)
{
    QList<QImage> pictures;
    for (int i = 0; i < count; ++i)
        pictures << noisePictureCarrying(run, quint32(i + 1));
    return pictures;
}

void drawInGrid(QPainter& painter, const QList<QImage>& pictures)
{
    const double cell = a4.width() / columns;
    for (int i = 0; i < pictures.size(); ++i)
        painter.drawImage(QRectF((i % columns) * cell, (i / columns) * cell, cell, cell), pictures.at(i));
}

// An A4 page with the pictures in a grid.
class PictureGrid : public ViewNode
{
public:
    explicit PictureGrid(QList<QImage> pictures)
        : ViewNode(QRectF(QPointF(), a4))
        , mPictures(std::move(pictures))
    {
    }

protected:
    void drawRect(QPainter& painter, const QRectF&, const PaintContext&) override { drawInGrid(painter, mPictures); }

private:
    QList<QImage> mPictures;
};

void print(const QList<QImage>& pictures)
{
    PictureGrid page(pictures);
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!ViewRenderer::writePdf({&page}, buffer, PaintContext(PaintContext::Target::Print), &error))
        qFatal("page not printed: %s", qPrintable(error));
}

void printWithTheWriterAlone(const QList<QImage>& pictures)
{
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(ViewRenderer::kPrintResolution);
    const QSizeF points = a4 * 72 / ViewRenderer::kPrintResolution;
    writer.setPageLayout(QPageLayout(QPageSize(points.toSize(), QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                                     QMarginsF()));
    QPainter painter(&writer);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    drawInGrid(painter, pictures);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QGuiApplication application(argc, argv);

    const QList<QImage> carrying = picturesCarrying(pageStart, pictureCount);
    const QList<QImage> plain = picturesCarrying(QByteArray(), pictureCount);
    // Untimed: the first print pays for what any first print does.
    print(plain);

    comparePaired("page of 1000 pictures reading like a page's start, against plain ones", rounds,
                  [&] { print(carrying); }, [&] { print(plain); });
    comparePaired("page of 1000 plain pictures, exact page size against the PDF writer alone", rounds,
                  [&] { print(plain); }, [&] { printWithTheWriterAlone(plain); });
    measureGrowth("page of pictures reading like a page's start", {250, 500, 1000},
                  [&](int count) { return 1000.0 * secondsOf([&] { print(carrying.first(count)); }); });
    return 0;
}
