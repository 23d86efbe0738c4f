/*
 * Declares two independent groups of C calls. The engine group works on an opaque handle: create
 * it, set a source path and the correction steps, then either enhance in one go or sample once and
 * write several corrected files, and delete it at the end. The HDR group has no handle: its state
 * lives in a work area the caller owns, and the calls build on each other in the order init,
 * sample, calculate, correct, with the same image description throughout.
 */
#pragma once

// The C interface of the photo correction engine, as the application binds it by name at run time.
// Files are absolute UTF-8 paths. Every call answers 0 for success and a negative code otherwise.
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void* VivoraCoreRef;

// One image handed to the backlight calls: 8-bit RGBA, alpha premultiplied, last (format 7).
typedef struct VivoraImageDesc
{
    int64_t width;
    int64_t height;
    // The distance between row starts, at least 4 * width: a width of 100 needs 400 or more, and
    // bytes beyond that are skipped as padding.
    int64_t bytesPerRow;
    uint16_t bitsPerPixel;
    uint16_t pixelFormat;
    // Compared along with the other fields, so these bytes must stay as they were at HDR_Init.
    uint8_t reserved[4];
} VivoraImageDesc;

// The caller provides at least this many bytes as the work argument of the HDR calls.
enum { VIVORA_PIXEL_FORMAT_RGBA_PREMULTIPLIED = 7, VIVORA_HDR_WORK_BYTES = 8840 };

enum {
    VIVORA_OK = 0,
    VIVORA_ERROR_ARGUMENT = -1,
    VIVORA_ERROR_INSTANCE = -2,
    VIVORA_ERROR_FILE = -3,
    VIVORA_ERROR_FORMAT = -4,
    VIVORA_ERROR_STATE = -5,
    VIVORA_ERROR_WRITE = -6,
};

VivoraCoreRef VivoraCoreCreateInstance(void);
void VivoraCoreDeleteInstance(VivoraCoreRef instance);
int32_t VivoraCoreInitialize(VivoraCoreRef instance);
int32_t VivoraCoreTerminate(VivoraCoreRef instance);
// Samples first if needed, then uses the sampling up, so the next call decodes the source again.
int32_t VivoraCoreEnhance(VivoraCoreRef instance, const char* destPath);
int32_t VivoraCoreSampling(VivoraCoreRef instance);
// Needs an earlier VivoraCoreSampling and works on a copy, so steps can change between writes.
int32_t VivoraCoreSampledEnhance(VivoraCoreRef instance, const char* destPath);
int32_t VivoraCoreSetSourceImageURL(VivoraCoreRef instance, const char* sourcePath);
// Points into the engine's own string: copy it before setting another source or deleting the
// instance.
const char* VivoraCoreGetSourceImageURL(VivoraCoreRef instance);
int32_t VivoraCoreSetScene(VivoraCoreRef instance, int32_t scene);
int32_t VivoraCoreGetScene(VivoraCoreRef instance);
int32_t VivoraCoreSetColor(VivoraCoreRef instance, int32_t color);
int32_t VivoraCoreGetColor(VivoraCoreRef instance);
int32_t VivoraCoreSetContrast(VivoraCoreRef instance, int32_t contrast);
int32_t VivoraCoreGetContrast(VivoraCoreRef instance);
int32_t VivoraCoreSetBrightness(VivoraCoreRef instance, int32_t brightness);
int32_t VivoraCoreGetBrightness(VivoraCoreRef instance);
int32_t VivoraCoreSetSaturation(VivoraCoreRef instance, int32_t saturation);
int32_t VivoraCoreGetSaturation(VivoraCoreRef instance);
int32_t VivoraCoreSetSharpness(VivoraCoreRef instance, int32_t sharpness);
int32_t VivoraCoreGetSharpness(VivoraCoreRef instance);
int32_t VivoraCoreSetLevel(VivoraCoreRef instance, int32_t level);
int32_t VivoraCoreGetLevel(VivoraCoreRef instance);
int32_t VivoraCoreSetResourceURL(VivoraCoreRef instance, const char* resourcePath);
int32_t VivoraCoreSetOutputColorSpace(VivoraCoreRef instance, int32_t colorSpace);
int32_t VivoraCoreGetOutputColorSpace(VivoraCoreRef instance);
int32_t HDR_Init(void* work, const VivoraImageDesc* desc, VivoraImageDesc* descCopy);
int32_t HDR_Samp(void* work, int32_t x, int32_t y, const VivoraImageDesc* desc, const void* source, int32_t step);
int32_t HDR_CalcParam(void* work);
int32_t HDR_Correct(void* work, int32_t x, int32_t y, const VivoraImageDesc* desc, const void* source, void* output);
void HDR_Clear(void* work);

#ifdef __cplusplus
}

static_assert(sizeof(VivoraImageDesc) == 32, "the image description is 32 bytes");
static_assert(offsetof(VivoraImageDesc, bitsPerPixel) == 24 && offsetof(VivoraImageDesc, pixelFormat) == 26
                  && offsetof(VivoraImageDesc, reserved) == 28,
              "the image description keeps its field offsets");
#endif
