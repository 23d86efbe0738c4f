#include "ExactPageSizeDevice.h"

#include "TestPictures.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <gtest/gtest.h>

namespace {

const QList<QSize> kWholeSizes{{153, 244}, {595, 842}};
const QList<QSizeF> kExactSizes{{153.070866, 243.779528}, {595.275591, 841.889764}};

// A document as the PDF writer writes it, a page of each whole-point size: on each page a picture
// per page-like run and a line of text (the font adds streams of other kinds).
QByteArray writersDocument()
{
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    const auto layoutOf = [](const QSize& points) {
        return QPageLayout(QPageSize(points, QString(), QPageSize::ExactMatch), QPageLayout::Portrait, QMarginsF());
    };
    writer.setPageLayout(layoutOf(kWholeSizes.first()));
    QPainter painter(&writer);
    quint32 seed = 1;
    for (const QSize& points : kWholeSizes) {
        if (points != kWholeSizes.first()) {
            writer.setPageLayout(layoutOf(points));
            writer.newPage();
        }
        for (const QByteArray& run : pageLikeRuns())
            painter.drawImage(QRectF(0, 0, 500, 500), noisePictureCarrying(run, seed++));
        painter.drawText(QPointF(100, 100), "Page");
    }
    painter.end();
    return document;
}

// The document with each page's exact size in its box.
QByteArray exactDocument(QByteArray document)
{
    document.replace("153.000000 244.000000", "153.070866 243.779528");
    document.replace("595.000000 842.000000", "595.275591 841.889764");
    return document;
}

struct PassedThrough
{
    QByteArray document;
    qsizetype mostHeld = 0;  // bytes written to the device and not yet passed on, after a write
};

// The document written through the device in pieces of the given size; nullopt when finish() fails.
std::optional<PassedThrough> passedThrough(const QByteArray& document, qsizetype piece, const QList<QSizeF>& sizes)
{
    PassedThrough passed;
    QBuffer target(&passed.document);
    target.open(QIODevice::WriteOnly);
    ExactPageSizeDevice device(target, sizes);
    device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qsizetype at = 0; at < document.size(); at += piece) {
        device.write(document.mid(at, piece));
        passed.mostHeld = std::max(passed.mostHeld, std::min(at + piece, document.size()) - passed.document.size());
    }
    if (!device.finish())
        return std::nullopt;
    return passed;
}

}  // namespace

// However the writer splits its writes, each page's box gets its own exact size in the same room,
// and nothing else of the document changes: not the pictures' bytes that read like a page. No more
// than a dictionary waits: the pictures' bytes go on as they come.
TEST(ExactPageSizeDevice, putsEachPagesExactSizeInItsBoxHoweverTheWritesAreSplit)
{
    const QByteArray document = writersDocument();
    for (const QByteArray& run : pageLikeRuns())
        ASSERT_EQ(document.count(run), kWholeSizes.size()) << "not stored as it is: " << run.toStdString();
    for (const qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(4096), document.size()}) {
        SCOPED_TRACE(piece);
        const std::optional<PassedThrough> passed = passedThrough(document, piece, kExactSizes);
        ASSERT_TRUE(passed);
        EXPECT_TRUE(passed->document == exactDocument(document));
        EXPECT_LT(passed->mostHeld, 1024);
    }
}

TEST(ExactPageSizeDevice, failsWhenAPageIsMissingItsNumbersNeedMoreRoomOrTheTargetRefuses)
{
    const QByteArray document = writersDocument();
    EXPECT_FALSE(passedThrough(document, 4096, kExactSizes + QList<QSizeF>{{100, 100}}));
    EXPECT_FALSE(passedThrough(document, 4096, {{12345678901.5, 1}, {1, 1}}));

    QBuffer closed;
    ExactPageSizeDevice refused(closed, kExactSizes);
    refused.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    refused.write(document);
    EXPECT_FALSE(refused.finish());

    // A full disk: the device says the cause its target gave.
    QFile full("/dev/full");
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    ExactPageSizeDevice device(full, kExactSizes);
    device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    device.write(document);
    EXPECT_FALSE(device.finish());
    EXPECT_TRUE(device.errorString().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << device.errorString().toStdString();
}
