#pragma once

// Puts the build's share folder first among the data folders (XDG_DATA_DIRS), ahead of those
// already named or, when none are, the system's defaults: a test that needs the build's content
// then finds it however it is started (scripts/test, ctest, the program alone).

#include <QByteArray>
#include <QtGlobal>

inline void useBuildContentFolders()
{
    const QByteArray share = LUMICRAFT_BINARY_DIR "/share";
    QByteArray others = qgetenv("XDG_DATA_DIRS");
    if (others.isEmpty())
        others = "/usr/local/share:/usr/share";
    if (!(others + ':').startsWith(share + ':'))
        qputenv("XDG_DATA_DIRS", share + ':' + others);
}
