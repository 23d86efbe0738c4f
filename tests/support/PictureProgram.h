#pragma once

// What the picture programs share: the folder they write into and a few turns of the main queue for
// deferred work.

#include <QCoreApplication>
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

// Runs the deferred work of the main queue (first tab, list filling, layout).
inline void settlePicture()
{
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
}
