#pragma once

// What the inspector picture programs share: the picture folder from the command line, private
// user folders for the run, and a few turns of the main queue for deferred work.

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

class InspectorPictures
{
public:
    // The folder named by the first argument; none (after a usage line) without one.
    static std::optional<QDir> outputFolder(int argc, char** argv)
    {
        if (argc < 2) {
            std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
            return std::nullopt;
        }
        return QDir(QString::fromLocal8Bit(argv[1]));
    }

    // Data, configuration and runtime folders of the run's own.
    InspectorPictures()
    {
        qputenv("XDG_DATA_HOME", mData.path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", mRuntime.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", mData.filePath(QStringLiteral("config")).toUtf8());
    }

    QString dataPath(const QString& name) const { return mData.filePath(name); }

    // Runs the deferred work of the main queue (first tab, list filling).
    static void settle()
    {
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
    }

private:
    QTemporaryDir mData;
    QTemporaryDir mRuntime;
};
