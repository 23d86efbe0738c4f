#pragma once

#include <QorInterface.h>

#include <dlfcn.h>

#include <string>

// The built Capsbridge library (or another library answering the same interface), loaded with
// dlopen for the length of a test program.
class CapsbridgeLibrary
{
public:
    static CapsbridgeLibrary& shared()
    {
        static CapsbridgeLibrary library(path());
        return library;
    }
    explicit CapsbridgeLibrary(const std::string& libraryPath)
        : mHandle(dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        if (!mHandle)
            mError = dlerror();
    }
    CapsbridgeLibrary(const CapsbridgeLibrary&) = delete;
    CapsbridgeLibrary& operator=(const CapsbridgeLibrary&) = delete;

    bool isLoaded() const { return mHandle != nullptr; }
    std::string error() const { return mError; }
    void* symbol(const char* name) const { return mHandle ? dlsym(mHandle, name) : nullptr; }
    template<typename Function>
    Function function(const char* name) const
    {
        return reinterpret_cast<Function>(symbol(name));
    }
    static std::string path() { return LUMICRAFT_BINARY_DIR "/lib/libCapsbridge.so"; }

private:
    void* mHandle;
    std::string mError;
};
