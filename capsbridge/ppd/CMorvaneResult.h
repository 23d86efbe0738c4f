#pragma once

// Integer status codes of the PPD class model and the answering objects.
namespace CMorvaneResult {
constexpr int kSuccess = 0;
constexpr int kCannotCreate = -50;  // an object cannot be made, a bad state, nothing found
constexpr int kShortWrite = -36;    // PPD bytes could not be written to a temporary file
constexpr int kFileFailure = -1;    // a temporary file could not be rewound or removed
constexpr int kBadArgument = 5;     // a bad argument or a refused value
constexpr int kNotSupported = 11;   // not offered for driverless printers
constexpr int kPrintObjects = 100;  // the print-session objects cannot be made
constexpr int kNoMemory = -108;     // out of memory
}  // namespace CMorvaneResult
