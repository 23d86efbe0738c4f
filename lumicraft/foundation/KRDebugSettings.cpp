/*
 * Answers debug switches from one settings object shared by the process, either the installed one
 * or the program's own. Each query takes its own reference under the mutex and reads after
 * releasing it, so install() cannot destroy settings still being read.
 */
#include "KRDebugSettings.h"

#include "WNDebugObject.h"

#include <mutex>

namespace {

std::mutex installedMutex;
std::shared_ptr<const WNDebugObject> installedSettings;

std::shared_ptr<const WNDebugObject> current()
{
    std::lock_guard lock(installedMutex);
    if (installedSettings)
        return installedSettings;
    // The empty deleter leaves the shared object alone, since it is not owned here.
    return std::shared_ptr<const WNDebugObject>(&WNDebugObject::sharedObject(), [](const WNDebugObject*) {});
}

}  // namespace

bool KRDebugSettings::isDebugMode()
{
    return current()->isDebugMode();
}

QVariant KRDebugSettings::objectForKey(const QString& key)
{
    return current()->objectForKey(key);
}

bool KRDebugSettings::isEnabled(const QString& key)
{
    const auto settings = current();
    return settings->isDebugMode() && settings->objectForKey(key).toBool();
}

void KRDebugSettings::install(std::shared_ptr<const WNDebugObject> settings)
{
    std::lock_guard lock(installedMutex);
    installedSettings = std::move(settings);
}
