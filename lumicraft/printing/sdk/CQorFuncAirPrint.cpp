/*
 * Finds, opens and sets up the driverless-printer library that sits beside the application.
 * LoadQorSdkDll opens the library and resolves its names; instanceCreated then hands the PPD
 * folder to the new handle. The two PPD calls are looked up by name at the time of use, and are
 * skipped when the library lacks them.
 */
#include "sdk/CQorFuncAirPrint.h"

#include "KRPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <climits>
#include <dlfcn.h>

CQorFuncAirPrint::CQorFuncAirPrint()
    : CQorFuncAirPrint(defaultLibraryPath())
{
}

CQorFuncAirPrint::CQorFuncAirPrint(const QString& libraryPath)
    : CQorPresetFunc(libraryPath)
{
}

QString CQorFuncAirPrint::defaultLibraryPath()
{
    const QString applicationFolder = QCoreApplication::applicationDirPath();
    if (applicationFolder.isEmpty())
        return {};
    // From /opt/app/bin this gives /opt/app/lib/libCapsbridge.so, since cleanPath folds the "..".
    return QDir::cleanPath(applicationFolder + QStringLiteral("/../lib/libCapsbridge.so"));
}

int64_t CQorFuncAirPrint::LoadQorSdkDll()
{
    if (libraryPath().isEmpty() || !isTrustedLibraryPath(libraryPath()))
        return kNoLibraryPath;
    // Names are resolved only once the library is open; failing at either step undoes both, so no
    // half-bound library stays behind.
    if (!openLibrary(libraryPath()) || LoadSymbolQorSdkDll() != 0) {
        DisposeQorSdkDll();
        return kNotLoadable;
    }
    return 0;
}

void CQorFuncAirPrint::instanceCreated()
{
    // Without a private root the library keeps to the temporary folder, and says so when it fails there.
    const auto setFolder = reinterpret_cast<Capsbridge_SetPPDFolderFunc>(LoadSymbolFromDll("Capsbridge_SetPPDFolder"));
    const QString root = KRPath::privateTemporaryRoot();
    if (setFolder && !root.isEmpty())
        setFolder(handle(), QFile::encodeName(root).constData());
}

std::optional<QorPPDFetchFailure> CQorFuncAirPrint::ppdFetchFailure()
{
    const auto failureOf
        = reinterpret_cast<Capsbridge_GetPPDFetchFailureFunc>(LoadSymbolFromDll("Capsbridge_GetPPDFetchFailure"));
    if (!failureOf || !handle()->system)
        return std::nullopt;
    int32_t error = 0;
    char folder[PATH_MAX];
    // An error of 0 means that the last fetch did not fail this way, so it gives none as well.
    if (failureOf(handle(), &error, folder, sizeof folder) != QOR_OK || error == 0)
        return std::nullopt;
    return QorPPDFetchFailure{QFile::decodeName(folder), error};
}
