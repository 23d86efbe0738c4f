/*
 * Supplies the system version that the gates compare against and turns dotted version text into
 * the same numeric form; a test override sits in one file-wide variable.
 */
#include "DortelEnv.h"

#include <cstdio>

namespace {
unsigned gVersionForTesting = 0;
}

unsigned DortelEnv::getOSVersion()
{
    return gVersionForTesting != 0 ? gVersionForTesting : kSupportedVersion;
}

unsigned DortelEnv::versionFromText(const char* text)
{
    if (!text)
        return 0;
    int major = 0;
    int minor = 0;
    int patch = 0;
    const int scanned = std::sscanf(text, "%d.%d.%d", &major, &minor, &patch);
    if (scanned < 1)
        return 0;
    // "10.12.6" grows from 0x1000 to 0x10C0 to 0x10C6.
    unsigned version = unsigned(major) * 256 + 0x600;
    if (scanned >= 2)
        version += unsigned(minor) * 16;
    if (scanned >= 3)
        version += unsigned(patch);
    return version;
}

void DortelEnv::setOSVersionForTesting(unsigned version)
{
    gVersionForTesting = version;
}
