#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class WNDebugObject;

// The debug settings the application's switches read: by default the program's own debug settings
// file (WNDebugObject::sharedObject(), taken only when the user owns it and nobody else can write
// it). Outside debug mode every key reads as absent. Safe from any thread.
class KRDebugSettings
{
public:
    static bool isDebugMode();
    // The value of the key; an invalid QVariant outside debug mode or when the key is absent.
    static QVariant objectForKey(const QString& key);
    // True only in debug mode with the key's value true.
    static bool isEnabled(const QString& key);

    // Replaces the settings read (tests pass settings made from their own file); null returns to
    // the program's own.
    static void install(std::shared_ptr<const WNDebugObject> settings);
};
