#pragma once

#include <QorInterface.h>

#include <dlfcn.h>

#include <string>

// The built Capsbridge library, loaded with dlopen for the length of a test program.
class CapsbridgeLibrary {
public:
    static CapsbridgeLibrary& shared()
    {
        static CapsbridgeLibrary library;
        return library;
    }

    bool isLoaded() const { return mHandle != nullptr; }
    std::string error() const { return mError; }
    void* symbol(const char* name) const { return mHandle ? dlsym(mHandle, name) : nullptr; }
    template <typename Function>
    Function function(const char* name) const
    {
        return reinterpret_cast<Function>(symbol(name));
    }
    static std::string path() { return std::string(LUMICRAFT_BINARY_DIR) + "/lib/libCapsbridge.so"; }

private:
    CapsbridgeLibrary()
        : mHandle(dlopen(path().c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        if (!mHandle)
            mError = dlerror();
    }

    void* mHandle;
    std::string mError;
};
