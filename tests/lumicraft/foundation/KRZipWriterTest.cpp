// Archives written in-process, read back by the real unzip tool (its own CRC test and an unpack) and
// by libzip.

#include "KRZipWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes the parent folders too. A failed ASSERT leaves only this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the unzip tool; its exit status.
int unzipTool(const QStringList& arguments)
{
    QProcess unzip;
    unzip.start(QStringLiteral("/usr/bin/unzip"), arguments);
    // -1 covers a tool that did not start, crashed or ran past the default wait, so it cannot be
    // mistaken for the 0 of success.
    return unzip.waitForFinished() && unzip.exitStatus() == QProcess::NormalExit ? unzip.exitCode() : -1;
}

// The compression method libzip reads for the entry; -1 when it is missing.
int methodOf(const QString& archive, const char* name)
{
    int error = 0;
    // ZIP_CHECKCONS adds libzip's stricter consistency checks, so an archive that fails them also
    // gives -1.
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!z)
        return -1;
    zip_stat_t stat;
    const int method = zip_stat(z, name, 0, &stat) == 0 ? int(stat.comp_method) : -1;
    // Frees the handle without writing anything back to the archive.
    zip_discard(z);
    return method;
}

}  // namespace

TEST(KRZipWriter, archivesUnpackWithTheUnzipToolAsTheyWereWritten)
{
    QTemporaryDir dir;
    // Several buffers' worth of noise, so stored and deflated data cross the writer's chunks.
    QByteArray noise(3 * 1024 * 1024 + 16, Qt::Uninitialized);
    // The fixed seed gives the same bytes on every run. The length, 3145744, is a multiple of 4,
    // so filling it as 32-bit numbers leaves no byte unset.
    QRandomGenerator random(7);
    random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    const QByteArray text = QByteArray("{\"pages\":[\"A\",\"B\"]}").repeated(100000);
    writeFile(dir.filePath("src/photo.JPG"), noise);
    writeFile(dir.filePath("src/notes.json"), text);
    writeFile(dir.filePath("src/empty.txt"), QByteArray());
    // A mode unlike the usual default, so that the check after unpacking shows it went through the
    // archive.
    ASSERT_TRUE(QFile::setPermissions(dir.filePath("src/notes.json"), QFile::ReadOwner | QFile::WriteOwner));

    const QString archive = dir.filePath("a.zip");
    const int fd = ::open(QFile::encodeName(archive).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    // The writer works on an open descriptor, which the test closes itself once finish has
    // answered.
    KRZipWriter writer(fd);
    EXPECT_TRUE(writer.addFolder("page"));
    EXPECT_TRUE(writer.addFolder("page/写真"));
    EXPECT_TRUE(writer.addFile("page/写真/été.JPG", dir.filePath("src/photo.JPG")));
    EXPECT_TRUE(writer.addFile("notes.json", dir.filePath("src/notes.json")));
    EXPECT_TRUE(writer.addFile("empty.txt", dir.filePath("src/empty.txt")));
    EXPECT_TRUE(writer.addData("page.json", "[\"page\"]"));
    EXPECT_TRUE(writer.finish());
    ::close(fd);

    EXPECT_EQ(unzipTool({"-tq", archive}), 0) << "every entry's CRC and size check out";
    EXPECT_EQ(methodOf(archive, "page/写真/été.JPG"), ZIP_CM_STORE) << "pictures are stored";
    EXPECT_EQ(methodOf(archive, "notes.json"), ZIP_CM_DEFLATE);
    const QString out = dir.filePath("out");
    ASSERT_EQ(unzipTool({"-q", archive, "-d", out}), 0);
    EXPECT_EQ(readFile(out + "/page/写真/été.JPG"), noise);
    EXPECT_EQ(readFile(out + "/notes.json"), text);
    EXPECT_TRUE(QFileInfo(out + "/empty.txt").isFile());
    EXPECT_EQ(readFile(out + "/page.json"), "[\"page\"]");
    // Qt reports the owner's rights a second time as those of the current user, hence four flags
    // for mode 0600.
    EXPECT_EQ(QFile(out + "/notes.json").permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)
        << "a file keeps its mode";
    // The noise is stored at full size, so the 1900000 bytes of text and all zip headers together
    // must fit in 95000 bytes.
    EXPECT_LT(QFileInfo(archive).size(), noise.size() + text.size() / 20) << "text is compressed";
}

TEST(KRZipWriter, aSourceThatIsNoReadableFileFailsTheArchive)
{
    QTemporaryDir dir;
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
    QDir().mkpath(dir.filePath("folder"));
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so the
    // pipe row also checks that addFile answers instead of hanging.
    for (const char* source : {"missing", "pipe", "folder"}) {
        const int fd = ::open(QFile::encodeName(dir.filePath("a.zip")).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        KRZipWriter writer(fd);
        EXPECT_FALSE(writer.addFile("x", dir.filePath(source))) << source;
        // A failure sticks: valid data added afterwards is refused and finish fails as well, so a
        // caller that checks only finish still learns of it.
        EXPECT_FALSE(writer.addData("y", "later entries fail too")) << source;
        EXPECT_FALSE(writer.finish()) << source;
        ::close(fd);
    }
}
