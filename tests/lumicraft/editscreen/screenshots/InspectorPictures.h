#pragma once

// Private user folders for a run of an inspector picture program.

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

private:
    QTemporaryDir mData;
    QTemporaryDir mRuntime;
};
