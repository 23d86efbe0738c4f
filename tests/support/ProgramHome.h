#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A private home for a real start of the program: its folders "config/Varnel", "data", "cache" and
// "runtime" (the last the user's alone) below `home`, and its debug settings, which put the log of
// errors and notes on standard error. The test points the program's XDG folders at them.
inline bool makeProgramHome(const QTemporaryDir& home)
{
    if (!home.isValid())
        return false;
    for (const char* folder : {"config/Varnel", "data", "cache", "runtime"}) {
        if (!QDir(home.path()).mkpath(QLatin1String(folder)))
            return false;
    }
    QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile debug(home.filePath("config/Varnel/com.varnel.Lumicraft.debug.plist"));
    if (!debug.open(QIODevice::WriteOnly))
        return false;
    debug.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>logLevel</key><integer>4</integer></dict></plist>
)");
    debug.close();
    return debug.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}
