#pragma once

// Libraries that only some work needs (URL transfers, zip archives, the print server, PDF reading,
// photo metadata, QR codes, the web engine) are built as modules of their own and loaded when first
// used, so that start-up neither maps nor relocates them. A module exports one C function,
// WNModuleInterface, that lends the module's interface object (it lives as long as the process).
// Modules are found on this library's run path: lib/ of the build tree, <prefix>/lib/lumicraft
// once installed.
namespace WNModuleLoader {

// The interface object of the module in the library fileName ("libLumicraftPdfReader.so"); the
// library stays loaded. Null when it does not load or exports no interface, which is logged.
// Any thread; each caller keeps what it got (see the interfaces' shared()).
void* interfaceOf(const char* fileName);

template<typename Interface>
Interface* load(const char* fileName)
{
    return static_cast<Interface*>(interfaceOf(fileName));
}

}  // namespace WNModuleLoader

// Written once in each module's source: the function the loader asks for the interface object.
#define WN_MODULE_INTERFACE(object) \
    extern "C" __attribute__((visibility("default"))) void* WNModuleInterface() { return &(object); }
