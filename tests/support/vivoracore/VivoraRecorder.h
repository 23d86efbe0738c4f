#pragma once

// The test hooks of the recording correction engine (tests/support/vivoracore), looked up by name
// in the loaded library.
#include <stdint.h>

extern "C" {
// Forgets the recorded calls and makes the call of that slot fail from now on (-1: none).
typedef void (*VivoraRecorderResetFunc)(int32_t failingSlot);
// The calls since the last reset, one line each: the export name without its "VivoraCore"
// prefix, then the arguments.
typedef const char* (*VivoraRecorderCallsFunc)(void);
}
