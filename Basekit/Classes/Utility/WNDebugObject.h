#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The running program's optional debug settings: a property-list dictionary read once per process
// from ${XDG_CONFIG_HOME:-~/.config}/Varnel/<bundle identifier>.debug.plist. The file is taken only
// when it is a regular file owned by the user that neither group nor others can write; otherwise the
// program runs as if there were none, and every query answers as if the file were empty.
class WNDebugObject
{
public:
    // The settings of the file at settingsPath (see loadSettings).
    explicit WNDebugObject(const QString& settingsPath);

    // The process-wide instance, made once on first call from settingsPath().
    static WNDebugObject& sharedObject();

    // The program's bundle identifier: the reversed organisation domain and the application name of
    // the Qt application ("varnel.com" and "Lumicraft" give "com.varnel.Lumicraft"); empty without
    // an application object or when either is unset.
    static QString bundleIdentifier();
    // The settings file of this program; empty when there is no bundle identifier.
    static QString settingsPath();
    // The dictionary of the settings file at path; none when the path is empty, the file is missing,
    // not a regular file, not owned by the user, writable by group or others, or not a dictionary.
    static std::optional<QVariantMap> loadSettings(const QString& path);

    const std::optional<QVariantMap>& debugPlist() const { return mDebugPlist; }
    bool isDebugMode() const { return mDebugPlist.has_value(); }

    // The file's value for key; an invalid QVariant when not in debug mode or when the key is absent.
    QVariant objectForKey(const QString& key) const;
    QStringList allKeys() const;
    QVariantList allValues() const;
    qsizetype count() const;
    // The settings as property-list text, or "-- no longer runs in debug mode --".
    QString description() const;

private:
    std::optional<QVariantMap> mDebugPlist;
};
