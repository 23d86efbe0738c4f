#pragma once

// Libraries that only some screens need (PDF reading, photo metadata, QR codes, the web engine)
// are built as modules of their own and loaded when first used, so that start-up neither maps nor
// relocates them. A module exports one C function, KRModuleInterface, that lends the module's
// interface object (it lives as long as the process). Modules are found on the program's run path:
// lib/ of the build tree, <prefix>/lib/lumicraft once installed.
namespace KRModuleLoader {

// The interface object of the module in the library fileName ("libLumicraftPdfReader.so"); the
// library stays loaded. Null when it does not load or exports no interface, which is logged.
// Any thread; each caller keeps what it got (see the interfaces' shared()).
void* interfaceOf(const char* fileName);

template<typename Interface>
Interface* load(const char* fileName)
{
    return static_cast<Interface*>(interfaceOf(fileName));
}

}  // namespace KRModuleLoader

// Written once in each module's source: the function the loader asks for the interface object.
#define KR_MODULE_INTERFACE(object) \
    extern "C" __attribute__((visibility("default"))) void* KRModuleInterface() { return &(object); }
