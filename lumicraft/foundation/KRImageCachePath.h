#pragma once

#include <QString>

// The paths of photo files in the program's image cache (KRPath::imageCacheDirectory()), keyed by
// management IDs: the private copies in "Originals" and one folder per ID for corrected images.
//
// A management ID comes from project files, so it enters a path only in its canonical UUID form;
// every cache path is made here and checked to lie inside the cache.
class KRImageCachePath
{
public:
    // A fresh management ID: an upper-case UUID without braces.
    static QString newManagementID();
    // True for a UUID in the 8-4-4-4-12 hexadecimal form, in either case, without braces.
    static bool isManagementID(const QString& managementID);
    // The ID itself when it is one (isManagementID), else a fresh one.
    static QString validManagementID(const QString& managementID);

    // The folder of private copies: <cache>/Originals; empty when the cache has no path.
    static QString originalsDirectory();
    // <cache>/Originals/<ID>.<extension> (just <ID> without an extension); empty when the ID is not
    // canonical, the extension is not a plain name, or the result would leave the folder.
    static QString originalCopyPath(const QString& managementID, const QString& extension);
    // <cache>/<ID>, the folder of the ID's corrected images; empty when refused as above.
    static QString managementDirectory(const QString& managementID);
};
