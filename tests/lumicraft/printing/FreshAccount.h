#pragma once

#include "KRUserDefaults.h"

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
    // What was stored in the background goes to this suite before its folder goes.
    ~FreshAccount()
    {
        KRUserDefaults::waitForAllPendingWrites();
        qputenv("XDG_CONFIG_HOME", mSaved);
    }

private:
    QTemporaryDir mDir;
    QByteArray mSaved;
};
