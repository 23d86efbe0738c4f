// Files from outside: pipes, devices and folders are refused without blocking, and no more than the
// stated size is read; the property-list reader goes through the same door.
#include "WNOutsideFile.h"
#include "WNPropertyListSerialization.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using WNOutsideFile::Refusal;

// A failed ASSERT returns from this helper alone, so the caller carries on after a failed open,
// with the failure recorded.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

TEST(WNOutsideFile, readsRegularFilesUpToTheSizeAndRefusesEverythingElse)
{
    QTemporaryDir dir;
    const QString regular = dir.filePath("regular.txt");
    writeFile(regular, "twelve bytes");
    // No one opens this pipe for writing, so a plain blocking open for reading would wait here
    // forever; a refusal has to come without such an open.
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // /dev/zero never ends, so a reader that reads until the end would not stop.
    const QString zero = dir.filePath("zero");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    const QString linked = dir.filePath("linked.txt");
    ASSERT_TRUE(QFile::link(regular, linked));
    const QString linkedFifo = dir.filePath("linked-fifo.jpg");
    ASSERT_TRUE(QFile::link(fifo, linkedFifo));

    struct Case
    {
        QString path;
        qint64 maximum;
        std::optional<QByteArray> bytes;
        Refusal refusal;
        std::optional<Refusal> typeRefusal;  // told without opening
    };
    // The file holds exactly 12 bytes: a maximum of 12 still takes it, and 11 gives tooLarge
    // rather than a shortened result. The size is no matter of type, so typeRefusal stays empty
    // for that row. Links are judged by what they lead to.
    const Case cases[] = {
        {regular, 12, QByteArray("twelve bytes"), {}, std::nullopt},
        {linked, 12, QByteArray("twelve bytes"), {}, std::nullopt},
        {regular, 11, std::nullopt, Refusal::tooLarge, std::nullopt},
        {fifo, 1024, std::nullopt, Refusal::notRegular, Refusal::notRegular},
        {linkedFifo, 1024, std::nullopt, Refusal::notRegular, Refusal::notRegular},
        {zero, 1024, std::nullopt, Refusal::notRegular, Refusal::notRegular},
        {dir.path(), 1024, std::nullopt, Refusal::notRegular, Refusal::notRegular},
        {dir.filePath("missing"), 1024, std::nullopt, Refusal::missing, Refusal::missing},
    };
    for (const Case& c : cases) {
        const WNOutsideFile::Content content = WNOutsideFile::read(c.path, c.maximum);
        EXPECT_EQ(content.bytes, c.bytes) << c.path.toStdString();
        // Rows that expect bytes carry {} only to fill the refusal field, so it is not compared
        // for them.
        if (!c.bytes) {
            EXPECT_EQ(content.refusal, c.refusal) << c.path.toStdString();
        }
        EXPECT_EQ(WNOutsideFile::typeRefusal(c.path), c.typeRefusal) << c.path.toStdString();
    }
    // Slices: from the start, from the end, past the end; a pipe is refused as by read().
    struct Slice
    {
        qint64 offset;
        qint64 maximum;
        QByteArray bytes;
    };
    // A negative offset counts from the end: -5 starts at 12 - 5 = 7 and gives "bytes", while -100
    // is held to the start. A maximum beyond the end gives what is left, and an offset past the
    // end gives empty bytes.
    const Slice slices[] = {{0, 6, "twelve"}, {-5, 5, "bytes"}, {-100, 4, "twel"}, {7, 100, "bytes"}, {20, 4, ""}};
    for (const Slice& slice : slices)
        EXPECT_EQ(WNOutsideFile::readSlice(linked, slice.offset, slice.maximum).bytes, slice.bytes) << slice.offset;
    EXPECT_EQ(WNOutsideFile::readSlice(fifo, -2, 2).refusal, Refusal::notRegular);
    EXPECT_FALSE(WNOutsideFile::readSlice(fifo, -2, 2).bytes);
    EXPECT_FALSE(WNPropertyListSerialization::propertyListWithContentsOfFile(fifo).isValid());
    EXPECT_FALSE(WNPropertyListSerialization::propertyListWithContentsOfFile(zero).isValid());
}
