#pragma once

#include "sdk/CQorPresetFunc.h"

// The binding of the driverless-printer library, which lives beside the application.
class CQorFuncAirPrint : public CQorPresetFunc
{
public:
    enum : int64_t {
        kNoLibraryPath = 1,  // the library's path cannot be made or the file cannot be used
        kNotLoadable = 11    // the library or one of its names is missing
    };

    // The library installed with the application.
    CQorFuncAirPrint();
    explicit CQorFuncAirPrint(const QString& libraryPath);

    // <application folder>/../lib/libCapsbridge.so
    static QString defaultLibraryPath();

protected:
    int64_t LoadQorSdkDll() override;
};
