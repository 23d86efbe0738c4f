#pragma once

#include "VivoraCoreInterface.h"

#include <QString>

#include <cstdint>

// The correction engine's functions, bound by name in this order; a name the library does not
// export leaves its entry null.
struct VivoraCoreFunctionTable
{
    decltype(&VivoraCoreCreateInstance) fCreateInstanceFunc = nullptr;
    decltype(&VivoraCoreDeleteInstance) fDeleteInstanceFunc = nullptr;
    decltype(&VivoraCoreInitialize) fInitializeFunc = nullptr;
    decltype(&VivoraCoreTerminate) fTerminateFunc = nullptr;
    decltype(&VivoraCoreEnhance) fEnhanceFunc = nullptr;
    decltype(&VivoraCoreSampling) fSamplingFunc = nullptr;
    decltype(&VivoraCoreSampledEnhance) fSampledEnhanceFunc = nullptr;
    decltype(&VivoraCoreSetSourceImageURL) fSetSourceImageURLFunc = nullptr;
    decltype(&VivoraCoreGetSourceImageURL) fGetSourceImageURLFunc = nullptr;
    decltype(&VivoraCoreSetScene) fSetSceneFunc = nullptr;
    decltype(&VivoraCoreGetScene) fGetSceneFunc = nullptr;
    decltype(&VivoraCoreSetColor) fSetColorFunc = nullptr;
    decltype(&VivoraCoreGetColor) fGetColorFunc = nullptr;
    decltype(&VivoraCoreSetContrast) fSetContrastFunc = nullptr;
    decltype(&VivoraCoreGetContrast) fGetContrastFunc = nullptr;
    decltype(&VivoraCoreSetBrightness) fSetBrightnessFunc = nullptr;
    decltype(&VivoraCoreGetBrightness) fGetBrightnessFunc = nullptr;
    decltype(&VivoraCoreSetSaturation) fSetSaturationFunc = nullptr;
    decltype(&VivoraCoreGetSaturation) fGetSaturationFunc = nullptr;
    decltype(&VivoraCoreSetSharpness) fSetSharpnessFunc = nullptr;
    decltype(&VivoraCoreGetSharpness) fGetSharpnessFunc = nullptr;
    decltype(&VivoraCoreSetLevel) fSetLevelFunc = nullptr;
    decltype(&VivoraCoreGetLevel) fGetLevelFunc = nullptr;
    decltype(&VivoraCoreSetResourceURL) fSetResourceURLFunc = nullptr;
    decltype(&VivoraCoreSetOutputColorSpace) fSetOutputColorSpaceFunc = nullptr;
    decltype(&VivoraCoreGetOutputColorSpace) fGetOutputColorSpaceFunc = nullptr;
    decltype(&HDR_Init) fHDRInitFunc = nullptr;
    decltype(&HDR_Samp) fHDRSampFunc = nullptr;
    decltype(&HDR_CalcParam) fHDRCalcParamFunc = nullptr;
    decltype(&HDR_Correct) fHDRCorrectFunc = nullptr;
    decltype(&HDR_Clear) fHDRClearFunc = nullptr;
};

// The library could not be used: no path or table, an untrusted path, or a library that does not load.
inline constexpr int32_t kVivoraCoreNotLoadable = -50;

// Loads the engine library (it stays loaded) from an absolute, trusted path and fills every entry
// of table it exports; 0, or kVivoraCoreNotLoadable with table untouched.
int32_t LoadVivoraCoreFunction(const QString& libraryPath, VivoraCoreFunctionTable* table);
