#pragma once

#include <QString>

// Whether a library may be loaded from path: an absolute path whose file, after following links,
// and whose folder are owned by root and not writable by group or others.
bool KRIsTrustedLibraryPath(const QString& path);
