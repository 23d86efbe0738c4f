#pragma once

#include <QString>

class WNBundle;

// The library's own resources: a bundle folder in "../share/updatelink" relative to the folder of
// the library file (found with dladdr), in the build tree and when installed. Its string table
// "Updatelink" gives the language codes the library sends and reads.
class WNUpdatelinkBundle
{
public:
    WNUpdatelinkBundle() = delete;

    // The bundle; null when the library's location or its resource folder cannot be found.
    static const WNBundle* bundle();

    // The text of key in the table "Updatelink" of the preferred localization; `fallback` when
    // the bundle, the table or the key is missing.
    static QString localizedString(const QString& key, const QString& fallback);
    // The text of key in the table named by the bundle's name, with the key itself as fallback.
    static QString localizedStringWithBundle(const QString& key);
};
