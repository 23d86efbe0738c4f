#pragma once

// The driverless printer library loaded as the application loads it (by path, at run time), with
// one instance of it: what a benchmark times the library through.
#include <QorInterface.h>

#include <dlfcn.h>

#include <cstring>
#include <string>

class CapsbridgeInstance
{
public:
    // Loads the library at path and creates an instance; error() says what failed, if anything.
    explicit CapsbridgeInstance(const char* path)
    {
        void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            mError = dlerror();
            return;
        }
        const auto create = reinterpret_cast<QorPreset_CreateInstanceFunc>(dlsym(library, "QorPreset_CreateInstance"));
        mSpecify = reinterpret_cast<QorPreset_PrinterSpecifiesFunc>(dlsym(library, "QorPreset_PrinterSpecifies"));
        mDispose = reinterpret_cast<QOR_DisposeInstanceFunc>(dlsym(library, "QOR_DisposeInstance"));
        if (!create || !mSpecify || !mDispose || create(&mHandle, 1000) != QOR_OK)
            mError = "the library does not answer";
    }
    ~CapsbridgeInstance()
    {
        if (mError.empty())
            mDispose(&mHandle);
    }
    CapsbridgeInstance(const CapsbridgeInstance&) = delete;
    CapsbridgeInstance& operator=(const CapsbridgeInstance&) = delete;

    // Empty once the instance answers.
    const std::string& error() const { return mError; }

    // Selects the driverless printer of the CUPS queue, as the printer list does.
    QOR_RESULT selectQueue(const std::string& queue)
    {
        char name[QOR_QUEUE_NAME_SIZE] = {};
        std::strncpy(name, queue.c_str(), sizeof name - 1);
        QOR_PRINTERTYPE type{};
        type.printerType = 99;
        return mSpecify(&mHandle, &type, name);
    }

private:
    std::string mError;
    QOR_HANDLE mHandle{};
    QorPreset_PrinterSpecifiesFunc mSpecify = nullptr;
    QOR_DisposeInstanceFunc mDispose = nullptr;
};
