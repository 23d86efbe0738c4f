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
    EXPECT_EQ(KRSafePath::childPath(dir.path() + "/", "not yet made"), base + "/not yet made");
    EXPECT_EQ(KRSafePath::childPath(dir.path(), "..name"), base + "/..name");
}

TEST(KRSafePath, refusesNamesThatAreNotOneComponent)
{
    QTemporaryDir dir;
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
    for (const QString& rel : {QString("a.jpg"), uuid, uuid + "/../a.jpg", uuid + "/x/a.jpg", "../" + uuid + "/a.jpg",
                               QString("not-a-uuid/a.jpg"), "/" + uuid + "/a.jpg", uuid + "/", uuid + "/.."})
        EXPECT_TRUE(KRSafePath::photoPath(dir.path(), rel).isEmpty()) << rel.toStdString();
}
