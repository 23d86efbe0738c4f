#pragma once

#include <QDir>
#include <QString>

#include <cstdio>
#include <optional>

// The folder a picture program writes into: its one argument, made when missing. None (after a
// usage line) without the argument.
inline std::optional<QDir> screenshotFolder(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return std::nullopt;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    return out;
}
