#pragma once

#include "sdk/CQorPresetFunc.h"
#include "sdk/QorPPDFetchFailure.h"

#include <optional>

// The binding of the driverless-printer library, which lives beside the application. Its instance
// fetches the printers' PPDs into the program's private temporary root (KRPath), when there is one.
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

    // Why the instance's last fetch of a PPD failed for want of its file; none when it kept its
    // file, when there is no instance, or when the library cannot tell.
    std::optional<QorPPDFetchFailure> ppdFetchFailure();

protected:
    int64_t LoadQorSdkDll() override;
    void instanceCreated() override;
};
