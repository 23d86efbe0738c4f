#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

// A small file system of its own (a tmpfs of 64 KiB on a fresh folder) that a test fills to the last
// block, so that the next write needing a block fails with "No space left on device". Mounting
// needs root: where it is not allowed, isMounted() is false and the test skips. A test may also free
// the space again, or make the file system read-only. Unmounted when it goes.
class FullFileSystem
{
public:
    FullFileSystem()
        : mMounted(::mount("tmpfs", QFile::encodeName(mFolder.path()).constData(), "tmpfs", 0, "size=64k,mode=0700") == 0)
    {
    }
    ~FullFileSystem()
    {
        if (mMounted)
            ::umount(QFile::encodeName(mFolder.path()).constData());
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool isMounted() const { return mMounted; }
    QString filePath(const QString& name) const { return mFolder.filePath(name); }

    // Takes every free block with one file; true when the file system is then full.
    bool fill() const
    {
        const int fd = ::open(QFile::encodeName(filePath(QStringLiteral(".filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) { }
        bool full = errno == ENOSPC;
        while (full && ::write(fd, "x", 1) > 0) { }
        full = full && errno == ENOSPC;
        ::close(fd);
        return full;
    }

    // Frees what fill() took; true when there was something to free.
    bool release() const { return QFile::remove(filePath(QStringLiteral(".filler"))); }

    // Mounts the file system again read-only: every write there then fails with "Read-only file
    // system", whoever makes it; true when it is read-only.
    bool makeReadOnly() const
    {
        return ::mount(nullptr, QFile::encodeName(mFolder.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QTemporaryDir mFolder;
    bool mMounted;
};
