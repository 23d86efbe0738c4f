#include "WNModuleLoader.h"

#include "WNLog.h"

#include <QString>

#include <dlfcn.h>

void* WNModuleLoader::interfaceOf(const char* fileName)
{
    // A bare file name: the dynamic linker looks on the run path of this library, the one that
    // calls it.
    void* library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        WNLog::sharedObject().writeLog(
            QStringLiteral("E:The module %1 does not load: %2").arg(QString::fromUtf8(fileName), QString::fromLocal8Bit(dlerror())));
        return nullptr;
    }
    using Entry = void* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(library, "WNModuleInterface"));
    if (!entry) {
        WNLog::sharedObject().writeLog(QStringLiteral("E:The module %1 exports no interface").arg(QString::fromUtf8(fileName)));
        return nullptr;
    }
    return entry();
}
