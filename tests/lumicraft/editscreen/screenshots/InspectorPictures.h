#pragma once

// What the inspector picture programs share: private user folders for the run and a few turns of
// the main queue for deferred work.

#include <QCoreApplication>
#include <QTemporaryDir>

class InspectorPictures
{
public:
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
