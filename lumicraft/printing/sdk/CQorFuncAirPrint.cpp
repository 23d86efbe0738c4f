#include "sdk/CQorFuncAirPrint.h"

#include <QCoreApplication>
#include <QDir>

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
    return QDir::cleanPath(applicationFolder + QStringLiteral("/../lib/libCapsbridge.so"));
}

int64_t CQorFuncAirPrint::LoadQorSdkDll()
{
    if (libraryPath().isEmpty() || !isTrustedLibraryPath(libraryPath()))
        return kNoLibraryPath;
    if (!openLibrary(libraryPath()) || LoadSymbolQorSdkDll() != 0) {
        DisposeQorSdkDll();
        return kNotLoadable;
    }
    return 0;
}
