// A correction engine that records every call with its arguments and can fail a chosen slot
// (a null instance, or -1). Sampling succeeds when the source file exists; the enhance calls write
// a small 8 x 6 TIFF whose grey is 20 x level; the backlight correction copies its source pixels.
#include "VivoraCoreInterface.h"
#include "VivoraRecorder.h"

#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstring>
#include <string>

// The functions are looked up by name in the loaded library, so they must stay visible even in a
// build that hides symbols by default.
#define RECORDER_EXPORT __attribute__((visibility("default")))

namespace {

// What an instance remembers between calls. Only the source path and the level are kept; the other
// settings are logged and forgotten.
struct Instance
{
    std::string source;
    int32_t level = 0;
};

// One log for all instances, without a lock, so calls must not overlap.
std::string calls;
std::string callsReturned;
int32_t failingSlot = -1;

void record(const std::string& line)
{
    calls += line;
    calls += '\n';
}

// An 8 x 6 image with 32 bytes a row, 32 bits a pixel and pixel format 1 gives "8x6 32 32 1".
std::string describe(const VivoraImageDesc* desc)
{
    if (!desc)
        return "null";
    return std::to_string(desc->width) + "x" + std::to_string(desc->height) + " " + std::to_string(desc->bytesPerRow) + " "
        + std::to_string(desc->bitsPerPixel) + " " + std::to_string(desc->pixelFormat);
}

// Records the call of the slot with its argument text; its result: -1 when the slot fails, else 0.
int32_t call(int32_t slot, const std::string& line)
{
    record(line);
    // The line is logged before the result is chosen, so a call made to fail still shows in the
    // log. Slots count from 0, so a failingSlot of -1 matches none.
    return slot == failingSlot ? -1 : 0;
}

int32_t setter(int32_t slot, const char* name, int32_t value)
{
    return call(slot, std::string(name) + " " + std::to_string(value));
}

// Level 3 gives grey 60, and levels 0 to 12 keep the grey within 0 to 255. A failed save gives -6,
// which tells it from the -1 of a chosen slot.
int32_t writeImage(Instance* instance, const char* destPath)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(20 * instance->level, 20 * instance->level, 20 * instance->level));
    return image.save(QString::fromUtf8(destPath), "TIFF") ? 0 : -6;
}

}  // namespace

extern "C" {

RECORDER_EXPORT void VivoraRecorderReset(int32_t slot)
{
    // callsReturned is left alone, so text fetched before the reset stays readable.
    calls.clear();
    failingSlot = slot;
}

RECORDER_EXPORT const char* VivoraRecorderCalls(void)
{
    // The copy keeps the returned pointer valid while later calls lengthen the log; the next fetch
    // replaces it.
    callsReturned = calls;
    return callsReturned.c_str();
}

RECORDER_EXPORT VivoraCoreRef VivoraCoreCreateInstance(void)
{
    // The caller owns the instance and gives it back through VivoraCoreDeleteInstance.
    return call(0, "CreateInstance") == 0 ? new Instance : nullptr;
}
RECORDER_EXPORT void VivoraCoreDeleteInstance(VivoraCoreRef instance)
{
    // There is no result to fail, so no slot is checked. A null instance is logged and deletes
    // nothing.
    record("DeleteInstance");
    delete static_cast<Instance*>(instance);
}
RECORDER_EXPORT int32_t VivoraCoreInitialize(VivoraCoreRef)
{
    return call(2, "Initialize");
}
RECORDER_EXPORT int32_t VivoraCoreTerminate(VivoraCoreRef)
{
    return call(3, "Terminate");
}
RECORDER_EXPORT int32_t VivoraCoreEnhance(VivoraCoreRef instance, const char* destPath)
{
    // The path is logged before any file is written, and a chosen failure leaves destPath
    // untouched.
    const int32_t result = call(4, std::string("Enhance ") + destPath);
    return result == 0 ? writeImage(static_cast<Instance*>(instance), destPath) : result;
}
RECORDER_EXPORT int32_t VivoraCoreSampling(VivoraCoreRef instance)
{
    const int32_t result = call(5, "Sampling");
    // A chosen failure and a missing source file both give -3.
    return result == 0 && QFileInfo(QString::fromStdString(static_cast<Instance*>(instance)->source)).isFile() ? 0 : -3;
}
RECORDER_EXPORT int32_t VivoraCoreSampledEnhance(VivoraCoreRef instance, const char* destPath)
{
    const int32_t result = call(6, std::string("SampledEnhance ") + destPath);
    return result == 0 ? writeImage(static_cast<Instance*>(instance), destPath) : result;
}
RECORDER_EXPORT int32_t VivoraCoreSetSourceImageURL(VivoraCoreRef instance, const char* sourcePath)
{
    // Stored before the slot is checked, so even a failing call changes the path that sampling
    // looks for.
    static_cast<Instance*>(instance)->source = sourcePath;
    return call(7, std::string("SetSourceImageURL ") + sourcePath);
}
RECORDER_EXPORT const char* VivoraCoreGetSourceImageURL(VivoraCoreRef instance)
{
    record("GetSourceImageURL");
    // The pointer belongs to the instance and holds until the source is set again or the instance
    // is deleted.
    return static_cast<Instance*>(instance)->source.c_str();
}
RECORDER_EXPORT int32_t VivoraCoreSetScene(VivoraCoreRef, int32_t value)
{
    return setter(9, "SetScene", value);
}
RECORDER_EXPORT int32_t VivoraCoreGetScene(VivoraCoreRef)
{
    // The getters of settings answer 0 whatever was set, or -1 when their slot is chosen to fail.
    return call(10, "GetScene");
}
RECORDER_EXPORT int32_t VivoraCoreSetColor(VivoraCoreRef, int32_t value)
{
    return setter(11, "SetColor", value);
}
RECORDER_EXPORT int32_t VivoraCoreGetColor(VivoraCoreRef)
{
    return call(12, "GetColor");
}
RECORDER_EXPORT int32_t VivoraCoreSetContrast(VivoraCoreRef, int32_t value)
{
    return setter(13, "SetContrast", value);
}
RECORDER_EXPORT int32_t VivoraCoreGetContrast(VivoraCoreRef)
{
    return call(14, "GetContrast");
}
RECORDER_EXPORT int32_t VivoraCoreSetBrightness(VivoraCoreRef, int32_t value)
{
    return setter(15, "SetBrightness", value);
}
RECORDER_EXPORT int32_t VivoraCoreGetBrightness(VivoraCoreRef)
{
    return call(16, "GetBrightness");
}
RECORDER_EXPORT int32_t VivoraCoreSetSaturation(VivoraCoreRef, int32_t value)
{
    return setter(17, "SetSaturation", value);
}
RECORDER_EXPORT int32_t VivoraCoreGetSaturation(VivoraCoreRef)
{
    return call(18, "GetSaturation");
}
RECORDER_EXPORT int32_t VivoraCoreSetSharpness(VivoraCoreRef, int32_t value)
{
    return setter(19, "SetSharpness", value);
}
RECORDER_EXPORT int32_t VivoraCoreGetSharpness(VivoraCoreRef)
{
    return call(20, "GetSharpness");
}
#ifndef VIVORA_RECORDER_WITHOUT_SET_LEVEL
RECORDER_EXPORT int32_t VivoraCoreSetLevel(VivoraCoreRef instance, int32_t value)
{
    // Kept even when slot 21 fails. In a build without this export the level stays 0, so the
    // enhance calls write black images.
    static_cast<Instance*>(instance)->level = value;
    return setter(21, "SetLevel", value);
}
#endif
RECORDER_EXPORT int32_t VivoraCoreGetLevel(VivoraCoreRef)
{
    return call(22, "GetLevel");
}
RECORDER_EXPORT int32_t VivoraCoreSetResourceURL(VivoraCoreRef, const char* resourcePath)
{
    return call(23, std::string("SetResourceURL ") + resourcePath);
}
RECORDER_EXPORT int32_t VivoraCoreSetOutputColorSpace(VivoraCoreRef, int32_t value)
{
    return setter(24, "SetOutputColorSpace", value);
}
RECORDER_EXPORT int32_t VivoraCoreGetOutputColorSpace(VivoraCoreRef)
{
    return call(25, "GetOutputColorSpace");
}
RECORDER_EXPORT int32_t HDR_Init(void*, const VivoraImageDesc* desc, VivoraImageDesc* descCopy)
{
    // The two descriptions are compared byte for byte; if either is null the line ends in "other".
    const bool sameCopy = desc && descCopy && std::memcmp(desc, descCopy, sizeof *desc) == 0;
    return call(26, "HDR_Init " + describe(desc) + (sameCopy ? " copy" : " other"));
}
RECORDER_EXPORT int32_t HDR_Samp(void*, int32_t x, int32_t y, const VivoraImageDesc* desc, const void*, int32_t step)
{
    // The pixel pointer is neither read nor logged; only the position, the description and the
    // step are.
    return call(27,
                "HDR_Samp " + std::to_string(x) + " " + std::to_string(y) + " " + describe(desc) + " " + std::to_string(step));
}
RECORDER_EXPORT int32_t HDR_CalcParam(void*)
{
    return call(28, "HDR_CalcParam");
}
RECORDER_EXPORT int32_t HDR_Correct(void*, int32_t x, int32_t y, const VivoraImageDesc* desc, const void* source, void* output)
{
    const int32_t result = call(29, "HDR_Correct " + std::to_string(x) + " " + std::to_string(y) + " " + describe(desc));
    // Whole rows are copied, padding included: 6 rows of 32 bytes make 192 bytes, which output
    // must have room for. A chosen failure leaves output untouched.
    if (result == 0 && desc && source && output)
        std::memcpy(output, source, size_t(desc->height * desc->bytesPerRow));
    return result;
}
RECORDER_EXPORT void HDR_Clear(void*)
{
    record("HDR_Clear");
}

}  // extern "C"
