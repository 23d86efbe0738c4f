/*
 * Fills a table of engine functions from a shared library opened at run time. The path is checked
 * first, then the library is opened, and only then is the table written, one entry per exported
 * name.
 */
#include "LoadVivoraCoreFunction.h"

#include "KRTrustedLibrary.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace {

// Binds one entry to the export of its name.
template<typename Function>
void bind(void* library, const char* name, Function& entry)
{
    // The cast takes its type from the entry and nothing compares it with the library, so the
    // declarations in the interface header must match the exports. A name that is not found
    // overwrites the entry with null.
    entry = reinterpret_cast<Function>(dlsym(library, name));
}

}  // namespace

int32_t LoadVivoraCoreFunction(const QString& libraryPath, VivoraCoreFunctionTable* table)
{
    // dlopen runs the library's initialisers, so the path has to pass this check before it.
    if (!table || !KRIsTrustedLibraryPath(libraryPath))
        return kVivoraCoreNotLoadable;
    // RTLD_NOW resolves the library's undefined functions here, so a missing dependency fails the
    // load rather than a later call. RTLD_LOCAL keeps its symbols from being used to resolve
    // libraries loaded afterwards.
    void* library = dlopen(QFileInfo(libraryPath).canonicalFilePath().toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return kVivoraCoreNotLoadable;
    // The handle is not closed after this, because the entries point into the library's code.
    VivoraCoreFunctionTable& t = *table;
    bind(library, "VivoraCoreCreateInstance", t.fCreateInstanceFunc);
    bind(library, "VivoraCoreDeleteInstance", t.fDeleteInstanceFunc);
    bind(library, "VivoraCoreInitialize", t.fInitializeFunc);
    bind(library, "VivoraCoreTerminate", t.fTerminateFunc);
    bind(library, "VivoraCoreEnhance", t.fEnhanceFunc);
    bind(library, "VivoraCoreSampling", t.fSamplingFunc);
    bind(library, "VivoraCoreSampledEnhance", t.fSampledEnhanceFunc);
    bind(library, "VivoraCoreSetSourceImageURL", t.fSetSourceImageURLFunc);
    bind(library, "VivoraCoreGetSourceImageURL", t.fGetSourceImageURLFunc);
    bind(library, "VivoraCoreSetScene", t.fSetSceneFunc);
    bind(library, "VivoraCoreGetScene", t.fGetSceneFunc);
    bind(library, "VivoraCoreSetColor", t.fSetColorFunc);
    bind(library, "VivoraCoreGetColor", t.fGetColorFunc);
    bind(library, "VivoraCoreSetContrast", t.fSetContrastFunc);
    bind(library, "VivoraCoreGetContrast", t.fGetContrastFunc);
    bind(library, "VivoraCoreSetBrightness", t.fSetBrightnessFunc);
    bind(library, "VivoraCoreGetBrightness", t.fGetBrightnessFunc);
    bind(library, "VivoraCoreSetSaturation", t.fSetSaturationFunc);
    bind(library, "VivoraCoreGetSaturation", t.fGetSaturationFunc);
    bind(library, "VivoraCoreSetSharpness", t.fSetSharpnessFunc);
    bind(library, "VivoraCoreGetSharpness", t.fGetSharpnessFunc);
    bind(library, "VivoraCoreSetLevel", t.fSetLevelFunc);
    bind(library, "VivoraCoreGetLevel", t.fGetLevelFunc);
    bind(library, "VivoraCoreSetResourceURL", t.fSetResourceURLFunc);
    bind(library, "VivoraCoreSetOutputColorSpace", t.fSetOutputColorSpaceFunc);
    bind(library, "VivoraCoreGetOutputColorSpace", t.fGetOutputColorSpaceFunc);
    bind(library, "HDR_Init", t.fHDRInitFunc);
    bind(library, "HDR_Samp", t.fHDRSampFunc);
    bind(library, "HDR_CalcParam", t.fHDRCalcParamFunc);
    bind(library, "HDR_Correct", t.fHDRCorrectFunc);
    bind(library, "HDR_Clear", t.fHDRClearFunc);
    // Zero means that the library was opened, not that every name was found; test an entry for
    // null before calling it.
    return 0;
}
