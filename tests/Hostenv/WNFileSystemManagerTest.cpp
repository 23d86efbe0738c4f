/*
 * Compares the reported volume sizes with those df prints for the root folder, and checks that a
 * path without a volume answers zero.
 */
#include "WNFileSystemManager.h"

#include <QProcess>

#include <gtest/gtest.h>

TEST(WNFileSystemManager, sizesAgreeWithDf)
{
    QProcess df;
    df.start(QStringLiteral("df"), {QStringLiteral("-B1"), QStringLiteral("--output=size,avail"), QStringLiteral("/")});
    ASSERT_TRUE(df.waitForFinished(10000));
    const QList<QByteArray> figures = df.readAllStandardOutput().split('\n').value(1).simplified().split(' ');
    ASSERT_EQ(figures.size(), 2);
    const quint64 size = figures[0].toULongLong();
    const quint64 available = figures[1].toULongLong();

    const WNFileSystemManager& manager = WNFileSystemManager::sharedManager();
    EXPECT_EQ(manager.fileSystemSizeInBytes(), size);
    const qint64 drift = qint64(manager.freeFileSystemSizeInBytes()) - qint64(available);
    EXPECT_LT(std::llabs(drift), 256LL << 20);  // other programs write meanwhile
    // MB counts in steps of 1,000,000 bytes, GiB in 2^30, and systemSize() in 2^20.
    EXPECT_EQ(manager.systemSizeInMB(), size / 1'000'000);
    EXPECT_EQ(manager.systemSizeInGiB(), size >> 30);
    EXPECT_EQ(manager.systemSize(), size >> 20);
}

TEST(WNFileSystemManager, anUnreadableVolumeAnswersZero)
{
    // The failed query shows as nullopt; the size getters turn it into 0.
    const WNFileSystemManager manager(QStringLiteral("/no/such/volume"));
    EXPECT_EQ(manager.fileSystemAttributes(), std::nullopt);
    EXPECT_EQ(manager.fileSystemSizeInBytes(), 0u);
    EXPECT_EQ(manager.systemFreeSizeInGB(), 0u);
}
