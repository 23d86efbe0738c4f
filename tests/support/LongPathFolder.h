#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <climits>

// Makes a folder (0700) below base whose own path the system takes but whose entry of a name that
// long does not: the entry's path is longer than PATH_MAX. The folder's path; empty when it could
// not be made.
inline QString makeFolderPastTheLongestPath(const QString& base, qsizetype entryNameLength)
{
    constexpr qsizetype kLongestName = 200;
    const qsizetype entry = entryNameLength + 1;  // with its slash
    QString folder = base;
    while (folder.size() + entry < PATH_MAX)
        folder += QLatin1Char('/') + QString(std::min(kLongestName, PATH_MAX - 2 - folder.size()), QLatin1Char('d'));
    if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return {};
    return folder;
}
