#pragma once

// The operating-system gate of the interface. Versions are written as major * 256 + 0x600 +
// minor * 16 + patch (10.7 is 0x1070, 10.12 is 0x10C0). This system counts as supported
// everywhere, so the gates always pass; tests may put another version in place.
class DortelEnv
{
public:
    static constexpr unsigned kSupportedVersion = 0x10F0;

    static unsigned getOSVersion();
    static bool isAboveOSVersion(unsigned version) { return getOSVersion() >= version; }
    // Scans "a.b.c" (up to three numbers) into the version form; 0 for unreadable text.
    static unsigned versionFromText(const char* text);

    // Replaces the reported version (0 puts the supported one back).
    static void setOSVersionForTesting(unsigned version);
};
