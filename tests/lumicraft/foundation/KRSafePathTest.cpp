/*
 * Pins the rule that a name joined to a folder may never lead outside it. KRSafePath and
 * KRSafeFolder answer a refused name with an empty string, and an accepted one with a path whose
 * links are resolved. Each test therefore builds its own temporary folder and compares against the
 * canonical form of it.
 */
#include "KRSafeFolder.h"
#include "KRSafePath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(KRSafePath, joinsOneComponentInsideTheFolder)
{
    QTemporaryDir dir;
    const QString base = QDir(dir.path()).canonicalPath();
    EXPECT_EQ(KRSafePath::childPath(dir.path(), "photo.jpg"), base + "/photo.jpg");
    // A name that does not exist yet is accepted, so callers can ask for the path of a file they
    // are about to make.
    EXPECT_EQ(KRSafePath::childPath(dir.path() + "/", "not yet made"), base + "/not yet made");
    // Two leading dots alone are no reason to refuse: only the exact name ".." climbs.
    EXPECT_EQ(KRSafePath::childPath(dir.path(), "..name"), base + "/..name");
}

TEST(KRSafePath, refusesNamesThatAreNotOneComponent)
{
    QTemporaryDir dir;
    // The last name holds a null character, where a C string would end, so system calls would see
    // just "a".
    for (const QString& name : {QString(""), QString("."), QString(".."), QString("a/b"), QString("/etc"), QString("../x"),
                                QString("a") + QChar(0) + "b"})
        EXPECT_TRUE(KRSafePath::childPath(dir.path(), name).isEmpty()) << name.toStdString();
    EXPECT_TRUE(KRSafePath::childPath(QString(), "a").isEmpty());
}

TEST(KRSafePath, refusesLinksLeadingOutOfTheFolder)
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    ASSERT_TRUE(QFile::link(outside.path(), dir.path() + "/escape"));
    // The target would lie inside the folder, yet the link is refused because it leads to nothing;
    // a plain missing name is accepted.
    ASSERT_TRUE(QFile::link(dir.path() + "/missing-target", dir.path() + "/dangling"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("inner"));
    ASSERT_TRUE(QFile::link(dir.path() + "/inner", dir.path() + "/inside"));
    EXPECT_TRUE(KRSafePath::childPath(dir.path(), "escape").isEmpty());
    EXPECT_TRUE(KRSafePath::childPath(dir.path(), "dangling").isEmpty());
    EXPECT_EQ(KRSafePath::childPath(dir.path(), "inside"), QDir(dir.path()).canonicalPath() + "/inner");
}

TEST(KRSafePath, photoPathAcceptsOnlyUuidSlashName)
{
    QTemporaryDir dir;
    const QString base = QDir(dir.path()).canonicalPath();
    const QString uuid = "0F8FAD5B-D9CB-469F-A165-70867728950E";
    EXPECT_EQ(KRSafePath::photoPath(dir.path(), uuid + "/a.jpg"), base + "/" + uuid + "/a.jpg");
    // The third one would resolve to a.jpg directly in the folder, so it is refused although it
    // starts with a valid UUID.
    for (const QString& rel : {QString("a.jpg"), uuid, uuid + "/../a.jpg", uuid + "/x/a.jpg", "../" + uuid + "/a.jpg",
                               QString("not-a-uuid/a.jpg"), "/" + uuid + "/a.jpg", uuid + "/", uuid + "/.."})
        EXPECT_TRUE(KRSafePath::photoPath(dir.path(), rel).isEmpty()) << rel.toStdString();
}

TEST(KRSafeFolder, filePathNamesOnlyRegularFilesInsideTheFolder)
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString base = QDir(dir.path()).canonicalPath();
    ASSERT_TRUE(QDir(dir.path()).mkdir("inner"));
    for (const QString& file : {dir.path() + "/plain.png", dir.path() + "/inner/deep.png", outside.path() + "/out.png"}) {
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(dir.path() + "/inner/deep.png", dir.path() + "/linked.png"));
    ASSERT_TRUE(QFile::link(outside.path() + "/out.png", dir.path() + "/escape.png"));
    const KRSafeFolder folder(dir.path());
    const struct
    {
        QString name;
        QString file;
    } cases[] = {
        {"plain.png", base + "/plain.png"}, {"linked.png", base + "/inner/deep.png"},
        {"inner", QString()},               {"missing.png", QString()},
        {"escape.png", QString()},          {"../plain.png", QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(folder.filePath(c.name), c.file) << c.name.toStdString();
        // The two differ for "inner" and "missing.png": childPath gives a path, while filePath
        // stays empty because no regular file is there.
        EXPECT_EQ(folder.childPath(c.name), KRSafePath::childPath(dir.path(), c.name)) << c.name.toStdString();
    }
    EXPECT_TRUE(KRSafeFolder(QString()).filePath("plain.png").isEmpty());
}
