/*
 * Checks image loading, PDF print permission and Gaussian blur against small inputs made on the
 * spot. The loading tests write files into a temporary folder, ask for size, loadability and
 * decoded image, and expect the answers to agree. Some inputs need the command line tools exiv2
 * and qpdf, and the tests fail without them. The blur test compares the fast result with the exact
 * kernel, byte by byte.
 */
#include "KRCustom.h"
#include "KRGaussianBlur.h"
#include "KRUtil.h"
#include "SamplePhoto.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// 40 x 20 pixels: the left half red, the right half blue.
QImage halves()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The temporary painter ends with this statement, so nothing is painting on the image when it
    // is returned.
    QPainter(&image).fillRect(QRect(0, 0, 20, 20), Qt::red);
    return image;
}

// Compares raw bytes, so both images need four bytes per pixel and the second must be at least as
// large as the first. Channel values 200 and 194 at the same place give 6.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const uchar*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const uchar*>(b.constScanLine(y));
        for (int i = 0; i < a.width() * 4; ++i)
            largest = std::max(largest, std::abs(int(pa[i]) - int(pb[i])));
    }
    return largest;
}

}  // namespace

TEST(KRImageLoading, filesLoadUprightAtTheirPixelSize)
{
    QTemporaryDir dir;
    const QString turned = dir.filePath("turned.jpg");
    ASSERT_TRUE(halves().save(turned, "JPEG", 100));
    // QProcess::execute gives a negative value when the tool cannot start, so a missing exiv2
    // fails here and not in the size checks below.
    ASSERT_EQ(QProcess::execute("exiv2", {"-q", "-M", "set Exif.Image.Orientation 6", turned}), 0);
    const QString tiff = dir.filePath("plain.tif");
    ASSERT_TRUE(halves().save(tiff, "TIFF"));
    const QString pdf = dir.filePath("page.jpg");  // a PDF is known by its content, not its name
    {
        // The block ends the painter first and then the writer, which completes the PDF before it
        // is read.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QSizeF(200, 100), QPageSize::Point));
        QPainter painter(&writer);
        painter.drawLine(0, 0, 10, 10);
    }
    const QString text = dir.filePath("text.png");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no image");
    file.close();

    // The expected size doubles as the verdict: a default QSize is invalid (-1 x -1) and marks a
    // file that must not load. The turned photo is stored as 40 x 20 and expected as 20 x 40; the
    // PDF page gives one pixel per point.
    const struct
    {
        QString path;
        QSize size;
    } cases[] = {{turned, {20, 40}}, {tiff, {40, 20}}, {pdf, {200, 100}}, {text, {}}, {dir.filePath("none.png"), {}}};
    for (const auto& c : cases) {
        const QImage image = KRCustom::initWithFirstContentsOfFile(c.path);
        // A null QImage reports 0 x 0, which differs from the invalid QSize of the table, so it is
        // mapped first.
        EXPECT_EQ(image.isNull() ? QSize() : image.size(), c.size) << c.path.toStdString();
        EXPECT_EQ(KRCustom::sizeOfFirstContentsOfFile(c.path), c.size) << c.path.toStdString();
        EXPECT_EQ(KRCustom::canLoadFirstContentsOfFile(c.path), c.size.isValid()) << c.path.toStdString();
    }
    // Orientation 6 turns a quarter clockwise: the left half comes on top.
    const QImage upright = KRCustom::initWithFirstContentsOfFile(turned);
    // JPEG is lossy, so the colours are tested against 200 and not for exactly 255. In the 20 x 40
    // result, y 5 lies in the upper half and y 35 in the lower.
    EXPECT_GT(qRed(upright.pixel(10, 5)), 200);
    EXPECT_GT(qBlue(upright.pixel(10, 35)), 200);
    // A reduced read is reduced after the turn is known.
    EXPECT_EQ(KRCustom::initWithFirstContentsOfFile(turned, 0.5).size(), QSize(10, 20));
}

// The header check reads no pixels: a file cut off after its header passes it, and only the decode
// refuses it.
TEST(KRImageLoading, aFileCutOffAfterItsHeaderReadsItsHeaderButDoesNotLoad)
{
    QTemporaryDir dir;
    const QString cut = dir.filePath("cut.png");
    ASSERT_TRUE(writePhotoCutOffAfterItsHeader(cut));
    const QString text = dir.filePath("text.jpg");
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly) && notes.write("no image") > 0);
    notes.close();

    EXPECT_TRUE(KRCustom::canReadHeaderOfFirstContentsOfFile(cut));
    EXPECT_FALSE(KRCustom::canLoadFirstContentsOfFile(cut));
    EXPECT_TRUE(KRCustom::initWithFirstContentsOfFile(cut).isNull());
    // Text fails already at the header, unlike the cut file, whatever its name ends in.
    EXPECT_FALSE(KRCustom::canReadHeaderOfFirstContentsOfFile(text));
    EXPECT_FALSE(KRCustom::canReadHeaderOfFirstContentsOfFile(dir.filePath("none.jpg")));
}

// An earlier answer for a path must not outlive the content it was given for, even when size and
// modification time are the same as before.
TEST(KRImageLoading, aFileCheckedOnceIsDecodedAgainWhenItChanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.png");
    ASSERT_TRUE(halves().save(path, "PNG"));
    EXPECT_TRUE(KRCustom::canLoadFirstContentsOfFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray image = file.readAll();
    const QDateTime modified = file.fileTime(QFileDevice::FileModificationTime);
    // Overwritten in place with text of the same size, its modification time put back.
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(QByteArray(image.size(), 'x')), image.size());
    file.close();
    // The time is set in a second opening, because the write flushed by the close above would have
    // renewed it. ReadWrite keeps the content, where WriteOnly alone would truncate it.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_FALSE(KRCustom::canLoadFirstContentsOfFile(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(image) == image.size());
    file.close();
    // The refusal is not kept either: with the original bytes back, the file loads again.
    EXPECT_TRUE(KRCustom::canLoadFirstContentsOfFile(path));
}

TEST(KRImageLoading, pdfPrintPermissionIsChecked)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.pdf");
    {
        QPdfWriter writer(plain);
        QPainter painter(&writer);
        painter.drawLine(0, 0, 10, 10);
    }
    const QString forbidden = dir.filePath("forbidden.pdf");
    // qpdf makes an encrypted copy that forbids printing; the content is otherwise that of the
    // plain file, so the differing answers below come from the permission.
    ASSERT_EQ(QProcess::execute("qpdf", {"--encrypt", "", "owner", "256", "--print=none", "--", plain, forbidden}), 0);
    EXPECT_TRUE(KRUtil::isSupportPDFFile(plain));
    EXPECT_FALSE(KRUtil::isSupportPDFFile(forbidden));
    EXPECT_FALSE(KRUtil::isSupportPDFFile(dir.filePath("none.pdf")));
}

TEST(KRGaussianBlur, edgesFadeAndBoxPassesStayCloseToTheExactKernel)
{
    QImage square(160, 120, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    // Covers x 40 to 119 and y 30 to 89, so pixel (39, 60) tested below lies just outside the left
    // edge and gets alpha only through the blur.
    QPainter(&square).fillRect(QRect(40, 30, 80, 60), QColor(200, 100, 50));

    QImage opaque(64, 64, QImage::Format_RGB32);
    opaque.fill(Qt::white);

    // A sigma of zero gives the image back unchanged.
    EXPECT_EQ(KRGaussianBlur::blurredImage(square, 0.0), square);
    for (const double sigma : {1.5, 4.0, 10.0, 25.0}) {
        const QImage blurred = KRGaussianBlur::blurredImage(square, sigma);
        ASSERT_EQ(blurred.size(), square.size());
        // Outside pixels count as transparent: the edges of an opaque image fade, to about half
        // in the middle of an edge, as under one Gaussian kernel.
        const QImage faded = KRGaussianBlur::blurredImage(opaque, sigma);
        // At a corner the fading of two edges multiplies: about half of a half, near 64 of 255 for
        // the larger sigmas, well under the limit.
        EXPECT_LT(qAlpha(faded.pixel(0, 0)), 200) << sigma;
        EXPECT_LE(largestDifference(faded, KRGaussianBlur::exactBlurredImage(opaque, sigma)), 6) << sigma;
        EXPECT_GT(qAlpha(blurred.pixel(39, 60)), 0) << sigma;
        // The tolerance of 6 out of 255 holds for each byte, alpha included, at small and large
        // sigmas alike.
        EXPECT_LE(largestDifference(blurred, KRGaussianBlur::exactBlurredImage(square, sigma)), 6) << sigma;
    }
}
