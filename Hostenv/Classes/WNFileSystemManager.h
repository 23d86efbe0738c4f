#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// Size and free space of the start-up volume "/". Free space is what the user may use (as `df`
// shows it as available), so it excludes blocks reserved for the system.
class WNFileSystemManager
{
public:
    static WNFileSystemManager& sharedManager();

    // A manager of the volume holding `path` (the shared one asks "/").
    explicit WNFileSystemManager(const QString& path = QStringLiteral("/"));

    // "FileSystemSize", "FileSystemFreeSize" (bytes), "FileSystemNodes", "FileSystemFreeNodes";
    // none when the volume cannot be asked.
    std::optional<QVariantMap> fileSystemAttributes() const;

    quint64 fileSystemSizeInBytes() const;  // 0 when the volume cannot be asked
    quint64 freeFileSystemSizeInBytes() const;

    quint64 systemSizeInMB() const { return fileSystemSizeInBytes() / 1'000'000; }
    quint64 systemFreeSizeInMB() const { return freeFileSystemSizeInBytes() / 1'000'000; }
    quint64 systemSizeInGB() const { return fileSystemSizeInBytes() / 1'000'000'000; }
    quint64 systemFreeSizeInGB() const { return freeFileSystemSizeInBytes() / 1'000'000'000; }
    quint64 systemSizeInMiB() const { return fileSystemSizeInBytes() >> 20; }
    quint64 systemFreeSizeInMiB() const { return freeFileSystemSizeInBytes() >> 20; }
    quint64 systemSizeInGiB() const { return fileSystemSizeInBytes() >> 30; }
    quint64 systemFreeSizeInGiB() const { return freeFileSystemSizeInBytes() >> 30; }
    quint64 systemSize() const { return systemSizeInMiB(); }
    quint64 systemFreeSize() const { return systemFreeSizeInMiB(); }

private:
    QString mPath;
};
