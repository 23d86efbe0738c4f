#include "ExactPageSizeDevice.h"

#include <QBuffer>

#include <optional>

#include <gtest/gtest.h>

namespace {

// Two pages as the PDF writer writes their dictionaries, with image bytes between them.
const QByteArray kDocument("%PDF-1.4\n4 0 obj\n<<\n/Type /Pages\n/Kids [5 0 R 9 0 R]\n>>\n"
                           "5 0 obj\n<<\n/Type /Page\n/Parent 4 0 R\n/MediaBox [0 0 153.000000 244.000000]\n>>\n"
                           "stream\n\xff\xd8/Type /Pag\x00\x01]\nendstream\n"
                           "9 0 obj\n<<\n/Type /Page\n/Parent 4 0 R\n/MediaBox [0 0 595.000000 842.000000]\n>>\n%%EOF\n",
                           251);

QByteArray exactDocument()
{
    QByteArray document = kDocument;
    document.replace("153.000000 244.000000", "153.070866 243.779528");
    document.replace("595.000000 842.000000", "595.275591 841.889764");
    return document;
}

// The document written through the device in pieces of the given size; nullopt when finish() fails.
std::optional<QByteArray> passedThrough(const QByteArray& document, qsizetype piece, const QList<QSizeF>& sizes)
{
    QByteArray written;
    QBuffer target(&written);
    target.open(QIODevice::WriteOnly);
    ExactPageSizeDevice device(target, sizes);
    device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qsizetype at = 0; at < document.size(); at += piece)
        device.write(document.mid(at, piece));
    if (!device.finish())
        return std::nullopt;
    return written;
}

const QList<QSizeF> kExactSizes{{153.070866, 243.779528}, {595.275591, 841.889764}};

}  // namespace

// However the writer splits its writes, each page's box gets its own exact size in the same room,
// and nothing else of the document changes.
TEST(ExactPageSizeDevice, putsEachPagesExactSizeInItsBoxHoweverTheWritesAreSplit)
{
    for (const qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(64), kDocument.size()}) {
        SCOPED_TRACE(piece);
        const std::optional<QByteArray> written = passedThrough(kDocument, piece, kExactSizes);
        ASSERT_TRUE(written);
        EXPECT_EQ(*written, exactDocument());
    }
}

TEST(ExactPageSizeDevice, failsWhenAPageIsMissingItsNumbersNeedMoreRoomOrTheTargetRefuses)
{
    EXPECT_FALSE(passedThrough(kDocument, 16, kExactSizes + QList<QSizeF>{{100, 100}}));
    EXPECT_FALSE(passedThrough(kDocument, 16, {{12345678901.5, 1}, {1, 1}}));

    QBuffer closed;
    ExactPageSizeDevice device(closed, kExactSizes);
    device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    device.write(kDocument);
    EXPECT_FALSE(device.finish());
}
