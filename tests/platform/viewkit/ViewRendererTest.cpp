#include "ViewRenderer.h"

#include "TestPictures.h"
#include "TestViews.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

#include <gtest/gtest.h>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// A white 140 x 140 root; a blue 80 x 80 parent at (10, 10) with a black border 4 wide, clipping;
// in it a red bar 120 x 10 from (40, 10), turned 45 degrees, which runs out of the parent.
std::shared_ptr<ViewNode> sampleTree()
{
    auto root = std::make_shared<FilledNode>(QRectF(0, 0, 140, 140), kWhite);
    auto parent = std::make_shared<FilledNode>(QRectF(10, 10, 80, 80), kBlue, kBlack, 4);
    auto bar = std::make_shared<FilledNode>(QRectF(40, 10, 120, 10), kRed);
    bar->setFrameRotation(45);
    root->addSubview(parent);
    parent->addSubview(bar);
    return root;
}

struct Probe
{
    const char* what;
    QPoint point;  // root coordinates = pixels
    QColor expected;
};

// A point t along the bar's middle line and s across it, from its origin (40, 10) in the parent,
// is (50 + (t - s) * 0.7071, 20 + (t + s) * 0.7071) in the root; the bar spans s in 0..10.
const Probe kProbes[] = {
    {"bar inside", {61, 38}, kRed},             // t = 20, s = 5
    {"beyond the far edge", {56, 43}, kBlue},   // t = 20, s = 12
    {"beyond the near edge", {69, 29}, kBlue},  // t = 20, s = -7
    {"bar clipped off", {117, 94}, kWhite},     // t = 100, s = 5: outside the parent
    {"border", {12, 50}, kBlack},
    {"inside the border", {17, 50}, kBlue},
    {"outside the parent", {5, 50}, kWhite},
};

void expectProbes(const QImage& image, double pixelsPerUnit)
{
    for (const Probe& probe : kProbes) {
        const QPoint pixel(int(probe.point.x() * pixelsPerUnit), int(probe.point.y() * pixelsPerUnit));
        const QColor got = image.pixelColor(pixel);
        EXPECT_LE(std::abs(got.red() - probe.expected.red()) + std::abs(got.green() - probe.expected.green())
                      + std::abs(got.blue() - probe.expected.blue()),
                  24)
            << probe.what << ": got " << got.name().toStdString() << ", expected " << probe.expected.name().toStdString();
    }
}

// Standard output of a tool that ran successfully, else none.
std::optional<QString> runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each page's media box as pdfinfo reads it: width and height in points, to its two decimals.
QList<QSizeF> mediaBoxesOf(const QString& pdf, int pageCount)
{
    const QString info =
        runTool("pdfinfo", {"-f", "1", "-l", QString::number(pageCount), "-box", pdf}).value_or(QString());
    static const QRegularExpression box("Page\\s+\\d+ MediaBox:\\s+0\\.00\\s+0\\.00\\s+([\\d.]+)\\s+([\\d.]+)");
    QList<QSizeF> boxes;
    for (auto match = box.globalMatch(info); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        boxes << QSizeF(found.captured(1).toDouble(), found.captured(2).toDouble());
    }
    return boxes;
}

// The transparency of the pictures on a page as pdfimages takes them out: grey images.
QList<QImage> transparenciesOnPage(const QString& pdf, int page, const QString& folder)
{
    const QString prefix = QDir(folder).filePath(QString("page%1").arg(page));
    if (!runTool("pdfimages", {"-f", QString::number(page), "-l", QString::number(page), "-png", pdf, prefix}))
        return {};
    QList<QImage> transparencies;
    for (const QString& name : QDir(folder).entryList({QString("page%1-*.png").arg(page)}, QDir::Files, QDir::Name)) {
        const QImage image(QDir(folder).filePath(name));
        if (image.format() == QImage::Format_Grayscale8)
            transparencies << image;
    }
    return transparencies;
}

QImage transparencyOf(const QImage& picture)
{
    QImage transparency(picture.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            transparency.scanLine(y)[x] = uchar(qAlpha(picture.pixel(x, y)));
    }
    return transparency;
}

}  // namespace

TEST(ViewRenderer, imageShowsTurnedChildClippedByItsParentAndTheBorder)
{
    auto tree = sampleTree();
    const QImage image = ViewRenderer::renderImage(*tree, PaintContext());
    ASSERT_EQ(image.size(), QSize(140, 140));
    expectProbes(image, 1.0);
}

TEST(ViewRenderer, imageOfFractionalNodeIsRoundedUpAndScaledByPixelRatio)
{
    ViewNode empty(QRectF(0, 0, 0, 5));
    EXPECT_TRUE(ViewRenderer::renderImage(empty, PaintContext()).isNull());
    FilledNode node(QRectF(3, 4, 10.2, 5.5), kRed);
    const QImage image = ViewRenderer::renderImage(node, PaintContext(), kWhite, 2.0);
    EXPECT_EQ(image.size(), QSize(21, 11));
    EXPECT_EQ(image.pixelColor(19, 9), kRed);
}

TEST(ViewRenderer, pdfAt360DotsPerInchHasPrintUnitPagesAndGeometry)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto tree = sampleTree();
    FilledNode secondPage(QRectF(0, 0, 720, 360), kRed);  // 2 x 1 inch
    const QString pdf = dir.filePath("tree.pdf");
    QString error;
    ASSERT_TRUE(ViewRenderer::writePdf({tree.get(), &secondPage}, pdf, PaintContext(PaintContext::Target::Print), &error))
        << error.toStdString();

    const QString info = runTool("pdfinfo", {"-f", "1", "-l", "2", pdf}).value_or(QString());
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page\\s+1 size:\\s+28 x 28 pts"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page\\s+2 size:\\s+144 x 72 pts"))) << info.toStdString();

    // At 720 dpi one print unit is two pixels.
    const QString prefix = dir.filePath("page");
    ASSERT_TRUE(runTool("pdftoppm", {"-r", "720", "-f", "1", "-l", "1", "-singlefile", "-png", pdf, prefix}));
    const QImage page(prefix + ".png");
    ASSERT_EQ(page.size(), QSize(280, 280));
    expectProbes(page, 2.0);
}

// Papers measured in millimetres are no whole number of points: each page is its node's exact size,
// and a fill that runs past the node's edges covers the page to every edge, none of it moved off
// the page's top-left corner.
TEST(ViewRenderer, pdfPagesHaveTheirNodesFractionalSizeCoveredToEveryEdge)
{
    struct Case
    {
        QSizeF millimetres;
        const char* pdfinfoSize;
    };
    const Case cases[] = {{{54, 86}, "153.071 x 243.78 pts"}, {{210, 297}, "595.276 x 841.89 pts"}};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QList<std::shared_ptr<ViewNode>> nodes;
    QList<ViewNode*> pages;
    for (const Case& c : cases) {
        auto page = std::make_shared<FilledNode>(QRectF(QPointF(), c.millimetres * 360 / 25.4), kWhite);
        page->addSubview(std::make_shared<FilledNode>(page->bounds().adjusted(-20, -20, 20, 20), kRed));
        page->addSubview(std::make_shared<FilledNode>(QRectF(0, 0, 36, 36), kBlue));
        nodes << page;
        pages << page.get();
    }
    const QString pdf = dir.filePath("papers.pdf");
    ASSERT_TRUE(ViewRenderer::writePdf(pages, pdf, PaintContext(PaintContext::Target::Print)));
    const QString info = runTool("pdfinfo", {"-f", "1", "-l", "2", pdf}).value_or(QString());
    for (int number = 1; number <= 2; ++number) {
        const Case& c = cases[number - 1];
        SCOPED_TRACE(c.pdfinfoSize);
        EXPECT_TRUE(info.contains(QRegularExpression(QString("Page\\s+%1 size:\\s+%2").arg(number).arg(c.pdfinfoSize))))
            << info.toStdString();
        constexpr double kDpi = 300;
        const QString prefix = dir.filePath(QString("page%1").arg(number));
        ASSERT_TRUE(runTool("pdftoppm",
                            {"-r", QString::number(kDpi), "-f", QString::number(number), "-l", QString::number(number),
                             "-singlefile", "-png", pdf, prefix}));
        const QImage image(prefix + ".png");
        ASSERT_FALSE(image.isNull());
        // The outermost pixels whose centres lie on the page.
        const QSize pixels(int(std::ceil(c.millimetres.width() * kDpi / 25.4 - 0.5)),
                           int(std::ceil(c.millimetres.height() * kDpi / 25.4 - 0.5)));
        // Red or the blue corner, never the white page, not even in part.
        const auto covered = [&image](int x, int y) { return image.pixelColor(x, y).green() < 80; };
        for (int x = 0; x < pixels.width(); ++x)
            ASSERT_TRUE(covered(x, 0) && covered(x, pixels.height() - 1)) << "column " << x;
        for (int y = 0; y < pixels.height(); ++y)
            ASSERT_TRUE(covered(0, y) && covered(pixels.width() - 1, y)) << "row " << y;
        // The blue square of 36 units is 30 pixels wide from the page's corner.
        EXPECT_EQ(image.pixelColor(0, 0), kBlue);
        EXPECT_EQ(image.pixelColor(29, 29), kBlue);
        EXPECT_NE(image.pixelColor(31, 31), kBlue);
    }
}

// The writer stores a picture's noise-like transparency as it is: bytes that read like a page's
// dictionary, even like an object or a stream's end, are the picture's own. Each page keeps its own
// size, and each picture its bytes.
TEST(ViewRenderer, pdfPicturesWhoseBytesReadLikeAPageLeaveEveryPageItsSizeAndThemselvesUnchanged)
{
    const QList<QSizeF> millimetres{{54, 86}, {89, 127}, {210, 297}};
    for (const QByteArray& run : pageLikeRuns()) {
        SCOPED_TRACE(run.toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QList<std::shared_ptr<ViewNode>> nodes;
        QList<ViewNode*> pages;
        QList<QImage> pictures;
        for (const QSizeF& size : millimetres) {
            pictures << noisePictureCarrying(run, quint32(pictures.size() + 1));
            auto page = std::make_shared<FilledNode>(QRectF(QPointF(), size * 360 / 25.4), kWhite);
            page->addSubview(std::make_shared<PictureNode>(QRectF(36, 36, 360, 360), pictures.last()));
            nodes << page;
            pages << page.get();
        }
        const QString pdf = dir.filePath("pictures.pdf");
        QString error;
        ASSERT_TRUE(ViewRenderer::writePdf(pages, pdf, PaintContext(PaintContext::Target::Print), &error))
            << error.toStdString();
        QFile written(pdf);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // Stored as they are: the document holds each picture's run.
        EXPECT_EQ(written.readAll().count(run), pictures.size());

        const QList<QSizeF> boxes = mediaBoxesOf(pdf, int(pages.size()));
        ASSERT_EQ(boxes.size(), pages.size());
        for (qsizetype i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const QSizeF points = millimetres[i] * 72 / 25.4;
            EXPECT_NEAR(boxes[i].width(), points.width(), 0.006);
            EXPECT_NEAR(boxes[i].height(), points.height(), 0.006);
            const QList<QImage> transparencies = transparenciesOnPage(pdf, int(i + 1), dir.path());
            ASSERT_EQ(transparencies.size(), 1);
            EXPECT_TRUE(transparencies.first() == transparencyOf(pictures[i]));
        }
    }
}

TEST(ViewRenderer, pdfRefusesNothingToWriteAndUnwritablePlaces)
{
    QString error;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(ViewRenderer::writePdf({}, buffer, PaintContext(), &error));
    EXPECT_FALSE(error.isEmpty());

    ViewNode empty;
    error.clear();
    EXPECT_FALSE(ViewRenderer::writePdf({&empty}, buffer, PaintContext(), &error));
    EXPECT_FALSE(error.isEmpty());

    FilledNode page(QRectF(0, 0, 100, 100), kRed);
    error.clear();
    EXPECT_FALSE(ViewRenderer::writePdf({&page}, "/nonexistent-folder/x.pdf", PaintContext(), &error));
    EXPECT_TRUE(error.contains("/nonexistent-folder/x.pdf")) << error.toStdString();
    EXPECT_TRUE(ViewRenderer::writePdf({&page}, buffer, PaintContext(), &error));
    EXPECT_TRUE(buffer.data().startsWith("%PDF"));

    // A full disk: the message says so, with the system's words. The picture makes the document
    // larger than what the file holds back before writing.
    PictureNode picture(QRectF(0, 0, 100, 100), noisePictureCarrying(QByteArray(), 1).scaled(256, 256));
    error.clear();
    EXPECT_FALSE(ViewRenderer::writePdf({&picture}, "/dev/full", PaintContext(), &error));
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << error.toStdString();
}
