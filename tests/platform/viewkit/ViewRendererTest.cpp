#include "ViewRenderer.h"

#include "TestViews.h"

#include <QBuffer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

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
}
