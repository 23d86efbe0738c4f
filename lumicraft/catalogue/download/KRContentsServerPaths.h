#pragma once

#include <QString>
#include <QUrl>

// Addresses of files on the content server and the checks of the relative folders they are kept
// in on disk.
class KRContentsServerPaths
{
public:
    // The contents type of the web template service's files (their base and folder differ).
    static constexpr quint64 webServiceContentsType = 3;

    // The base with the relative path appended after one "/" (each component percent-encoded).
    static QUrl fileURL(const QUrl& base, const QString& relativePath);
    // True for a relative folder of plain components ("a/templates/b"): no empty, "." or ".."
    // component, no leading "/", no "\" or NUL, so joined to a folder it stays inside it.
    static bool isRelativeFolder(const QString& path);
};
