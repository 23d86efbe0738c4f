#pragma once

#include <QString>

#include <optional>

// The files the image loader has read as images, remembered by what identifies one version of a
// file (device, inode, size, modification and status-change times), so that a file checked once -
// when its photo was placed, or by an earlier save - is not decoded again while it stays unchanged.
// Any write to the file, or a replacement, changes its status-change time and so forgets it.
// Safe from any thread.
class KRLoadableImageFiles
{
public:
    // What identifies the file's present version (links followed); none when it cannot be read.
    struct Version
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modified = 0;  // nanoseconds since the epoch
        qint64 changed = 0;   // nanoseconds since the epoch
        friend bool operator==(const Version&, const Version&) = default;
    };
    static std::optional<Version> versionOf(const QString& path);

    // Whether that version of the file was remembered as an image.
    static bool contains(const QString& path, const Version& version);
    // Remembers that version as an image (an older version of the path is forgotten).
    static void remember(const QString& path, const Version& version);
};
