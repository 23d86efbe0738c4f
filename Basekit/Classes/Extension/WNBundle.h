#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// A folder laid out as a bundle ("X.app/Contents/Info.plist", or a framework's top-level
// "Resources/Info.plist"), or the running program. The info dictionary is read once when the object
// is made; the "IgnoringCache" forms read it from disk again, so a bundle replaced while the program
// runs shows its new version.
class WNBundle
{
public:
    // The bundle at path; null when the path is not a folder.
    static std::shared_ptr<WNBundle> bundleWithPath(const QString& path);
    // The running program: its name, version and identifier from the Qt application object
    // ("CFBundleName", "CFBundleVersion" and "CFBundleShortVersionString", "CFBundleIdentifier").
    static const WNBundle& mainBundle();

    const QString& bundlePath() const { return mBundlePath; }
    const std::optional<QVariantMap>& infoDictionary() const { return mInfoDictionary; }
    // The Info.plist read again: from "CFBundleInfoPlistURL" of the cached dictionary when set, else
    // from the bundle's own Info.plist; none when there is none.
    std::optional<QVariantMap> infoDictionaryIgnoringCache() const;

    QString bundleIdentifier() const;  // "CFBundleIdentifier", empty when absent
    // Full path of the executable named by "CFBundleExecutable"; empty unless that file exists.
    QString executablePath() const;
    QString resourcePath() const;  // "Contents/Resources" (or "Resources" of a framework)

    QString bundleName() const;          // "CFBundleName" of the cached dictionary
    QString bundleVersion() const;       // "CFBundleVersion"
    QString shortBundleVersion() const;  // "CFBundleShortVersionString"
    QString bundleVersionIgnoringCache() const;
    QString shortBundleVersionIgnoringCache() const;

    // The resource folder joined with the first preferred localization and ".lproj": the first of
    // the user's languages the bundle has (e.g. "ja", or "pt_BR" for "pt-BR"), else "en".
    QString resorcePathForPreferredLocalizetion() const;
    QString resorcePathForPreferredLocalizetionWithName(const QString& name) const;

    // The text of key in the string table "<table>.json" (a JSON dictionary of texts) of the preferred
    // localization; `value` when the table, the key or a text under it is missing.
    QString localizedStringForKey(const QString& key, const QString& value, const QString& table) const;

private:
    WNBundle(const QString& path, const std::optional<QVariantMap>& infoDictionary);

    QString infoPlistPath() const;
    static QString entry(const std::optional<QVariantMap>& dictionary, const QString& key);

    QString mBundlePath;
    std::optional<QVariantMap> mInfoDictionary;
};
