// Readable links to files whose names are not UTF-8: who keeps them and when they go.

#include "KRPath.h"
#include "KRUndecodableNameLink.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The readable links under the private root, found by walking it.
QStringList readableLinks()
{
    QStringList links;
    QDirIterator it(KRPath::privateTemporaryRoot(), QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.isSymLink())
            links.append(entry.filePath());
    }
    return links;
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// A second start hands its files to the running program and ends: the running one adopts the links
// the ended start made, so they outlast its folder, which the next sweep removes. Any other path is
// answered as it is, and the one folder of links of earlier versions is swept too.
TEST(KRUndecodableNameLink, linksHandedOverByAnEndedStartAreAdoptedBeforeItsFolderGoes)
{
    QTemporaryDir runtime;
    QTemporaryDir work;
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", savedRuntime); });
    const QByteArray native = QFile::encodeName(work.path()) + "/Caf\xE9.lcpx";
    {
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "project", 7), 7);
        ::close(fd);
    }
    const auto removeNative = qScopeGuard([&] { ::unlink(native.constData()); });
    const QString legacy = KRPath::privateTemporaryRoot() + "/FileNames/0123456789abcdef";
    ASSERT_TRUE(QDir().mkpath(legacy));
    ASSERT_TRUE(QFile::link(work.path(), legacy + "/Caf\uFFFD.lcpx"));

    EXPECT_EXIT(
        {
            KRUndecodableNameLink::readablePath(native, "Caf\xE9.lcpx");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    QStringList handed = readableLinks();
    handed.removeAll(legacy + "/Caf\uFFFD.lcpx");
    ASSERT_EQ(handed.size(), 1);
    const QString adopted = KRUndecodableNameLink::adoptedPath(handed.first());
    EXPECT_NE(adopted, handed.first());
    EXPECT_EQ(QFileInfo(adopted).fileName(), QString::fromUtf8("Caf\uFFFD.lcpx"));
    EXPECT_EQ(KRUndecodableNameLink::adoptedPath(adopted), adopted) << "a link of this run is its own";
    EXPECT_EQ(KRUndecodableNameLink::adoptedPath(work.path()), work.path());

    KRPath::removeStaleTemporaryFolders();
    EXPECT_EQ(readableLinks(), QStringList{adopted});
    EXPECT_EQ(contentsOf(adopted), "project");
    KRUndecodableNameLink::removeLinksOfThisProcess();
    EXPECT_TRUE(readableLinks().isEmpty());
}
