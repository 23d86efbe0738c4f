#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Fresh per-user folders for the length of a test: the configuration home (and with it the shared
// settings suite) and the runtime folder (and with it the private temporary root).
class TestUserFolders
{
public:
    TestUserFolders()
        : mSavedConfig(qgetenv("XDG_CONFIG_HOME"))
        , mSavedRuntime(qgetenv("XDG_RUNTIME_DIR"))
    {
        QFile::setPermissions(mRuntime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_CONFIG_HOME", mConfig.path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", mRuntime.path().toUtf8());
    }
    ~TestUserFolders()
    {
        qputenv("XDG_CONFIG_HOME", mSavedConfig);
        qputenv("XDG_RUNTIME_DIR", mSavedRuntime);
    }
    TestUserFolders(const TestUserFolders&) = delete;
    TestUserFolders& operator=(const TestUserFolders&) = delete;

    QString configHome() const { return mConfig.path(); }
    QString runtimeDir() const { return mRuntime.path(); }

private:
    QTemporaryDir mConfig;
    QTemporaryDir mRuntime;
    QByteArray mSavedConfig;
    QByteArray mSavedRuntime;
};
