#include "JpegDecodes.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<int> started{0};

// The library the image plug-in loaded (privately, so it is not found by RTLD_NEXT).
constexpr const char* kJpegLibrary = "libjpeg.so.62";

}  // namespace

// The JPEG library's decode start; its info argument and yes/no answer (an int) passed through.
extern "C" int jpeg_start_decompress(void* info)
{
    using Start = int (*)(void*);
    static const Start library = [] {
        void* handle = dlopen(kJpegLibrary, RTLD_LAZY | RTLD_NOLOAD);
        void* start = handle ? dlsym(handle, "jpeg_start_decompress") : nullptr;
        if (!start) {
            std::fprintf(stderr, "%s is not loaded: JPEG decodes cannot be counted\n", kJpegLibrary);
            std::abort();
        }
        return reinterpret_cast<Start>(start);
    }();
    ++started;
    return library(info);
}

int JpegDecodes::count()
{
    return started.load();
}
