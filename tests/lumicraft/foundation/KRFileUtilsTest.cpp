#include "KRFileUtils.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

}  // namespace

TEST(KRFileUtils, readsJsonIncludingFragments)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("number.json"), "12.5");
    writeFile(dir.filePath("text.json"), "\"abc\"");
    writeFile(dir.filePath("bad.json"), "{\"a\":");
    EXPECT_EQ(KRFileUtils::loadJsonContentsOfURL(QUrl::fromLocalFile(dir.filePath("number.json"))), QJsonValue(12.5));
    EXPECT_EQ(KRFileUtils::loadJsonContentsOfURL(QUrl::fromLocalFile(dir.filePath("text.json"))), QJsonValue("abc"));

    KRFileUtils::Error error;
    EXPECT_FALSE(KRFileUtils::loadJsonContentsOfURL(QUrl::fromLocalFile(dir.filePath("missing.json")), &error));
    EXPECT_EQ(error.domain, "com.varnel.error.filenotexists");
    EXPECT_EQ(error.code, -1);
    error = {};
    EXPECT_FALSE(KRFileUtils::loadJsonContentsOfURL(QUrl::fromLocalFile(dir.filePath("bad.json")), &error));
    EXPECT_NE(error.domain, "com.varnel.error.filenotexists");
}

TEST(KRFileUtils, savingReplacesAtomicallyWithPlainSlashes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("info.json");
    writeFile(path, "old");
    ASSERT_TRUE(KRFileUtils::saveJsonWithDictionaryData({{"url", "https://example.invalid/a/b"}}, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("\"https://example.invalid/a/b\""));
    EXPECT_FALSE(text.contains("\\/"));

    // A folder at the path is replaced by the file.
    ASSERT_TRUE(QDir(dir.path()).mkpath("folder.json/inner"));
    EXPECT_TRUE(KRFileUtils::saveJsonWithDictionaryData({{"a", 1}}, dir.filePath("folder.json")));
    EXPECT_TRUE(QFileInfo(dir.filePath("folder.json")).isFile());

    // A failed write keeps the old file.
    const QString locked = dir.filePath("locked");
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    writeFile(locked + "/keep.json", "{\"old\":true}");
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    if (QFile(locked + "/probe").open(QIODevice::WriteOnly))
        GTEST_SKIP() << "permissions are not enforced for this user";
    EXPECT_FALSE(KRFileUtils::saveJsonWithDictionaryData({{"new", true}}, locked + "/keep.json"));
    QFile kept(locked + "/keep.json");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "{\"old\":true}");
}

TEST(KRFileUtils, writesImages)
{
    QTemporaryDir dir;
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(KRFileUtils::writePNGImage(image, dir.filePath("thumb.png")));
    EXPECT_EQ(QImage(dir.filePath("thumb.png")).size(), QSize(3, 2));
    EXPECT_FALSE(KRFileUtils::writePNGImage(QImage(), dir.filePath("none.png")));
    EXPECT_FALSE(QFile::exists(dir.filePath("none.png")));
    EXPECT_FALSE(KRFileUtils::writePNGImage(image, dir.filePath("missing/thumb.png")));
}
