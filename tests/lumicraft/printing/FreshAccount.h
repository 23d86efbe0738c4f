#pragma once

#include <QByteArray>
#include <QTemporaryDir>

// A configuration suite of its own for the length of a test.
class FreshAccount
{
public:
    FreshAccount()
        : mSaved(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", mDir.path().toUtf8());
    }
    ~FreshAccount() { qputenv("XDG_CONFIG_HOME", mSaved); }

private:
    QTemporaryDir mDir;
    QByteArray mSaved;
};
