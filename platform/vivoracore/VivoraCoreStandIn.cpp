// The built-in basic correction engine. Sampling keeps per-channel histograms of the source;
// enhance applies auto-levels (0.5 % and 99.5 % points, strength level / 9), a per-scene tone
// gamma and the user's steps (brightness gamma, contrast S-curve, saturation gain, sharpness
// unsharp mask), and writes an uncompressed 8-bit RGB TIFF of the upright source size straight from
// its working pixels (RgbTiff.h); a TIFF source of that plain kind is read the same way. The
// backlight pass lifts the shadows, the darker the more, by an amount taken from the lower-quartile
// luminance.
#include "RgbTiff.h"
#include "VivoraCoreInterface.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr qint64 maxDecodedPixels = 120'000'000;
constexpr uint32_t hdrMagic = 0x56484452;
// The working pixels: R, G, B and an unused byte.
constexpr int bytesPerPixel = 4;

using Histogram = std::array<uint64_t, 256>;

struct Engine
{
    std::string source;
    int32_t scene = 0;
    int32_t color = 0;
    int32_t contrast = 0;
    int32_t brightness = 0;
    int32_t saturation = 0;
    int32_t sharpness = 0;
    int32_t level = 9;
    int32_t colorSpace = 1;
    std::string resource;
    bool sampled = false;
    std::array<Histogram, 3> histograms{};
    // The source as sampled, kept so that enhancing does not decode it again.
    QImage sampledSource;
};

std::mutex liveLock;
std::set<Engine*> liveEngines;

Engine* engineOf(VivoraCoreRef instance)
{
    std::lock_guard<std::mutex> lock(liveLock);
    auto* engine = static_cast<Engine*>(instance);
    return liveEngines.count(engine) ? engine : nullptr;
}

int32_t setInRange(VivoraCoreRef instance, int32_t Engine::*field, int32_t value, int32_t low, int32_t high)
{
    Engine* engine = engineOf(instance);
    if (!engine)
        return VIVORA_ERROR_INSTANCE;
    if (value < low || value > high)
        return VIVORA_ERROR_ARGUMENT;
    engine->*field = value;
    return VIVORA_OK;
}

int32_t getField(VivoraCoreRef instance, int32_t Engine::*field)
{
    Engine* engine = engineOf(instance);
    return engine ? engine->*field : VIVORA_ERROR_INSTANCE;
}

// The upright source as 8-bit RGB, four bytes a pixel (the fourth unused); a null image for a
// missing, unreadable or oversized file.
QImage decodeSource(const std::string& path, int32_t& error)
{
    QImage plain = readRgbTiff(path, maxDecodedPixels, QImage::Format_RGBX8888);
    if (!plain.isNull())
        return plain;
    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!QFile::exists(reader.fileName())) {
        error = VIVORA_ERROR_FILE;
        return QImage();
    }
    if (!size.isValid() || qint64(size.width()) * size.height() > maxDecodedPixels) {
        error = VIVORA_ERROR_FORMAT;
        return QImage();
    }
    QImage image = reader.read();
    if (image.isNull()) {
        error = VIVORA_ERROR_FORMAT;
        return QImage();
    }
    image.convertTo(QImage::Format_RGBX8888);  // in place: a large picture is not allocated twice
    return image;
}

double percentile(const Histogram& histogram, double fraction)
{
    uint64_t total = 0;
    for (uint64_t count : histogram)
        total += count;
    const double wanted = fraction * double(total);
    uint64_t running = 0;
    for (int value = 0; value < 256; ++value) {
        running += histogram[value];
        if (double(running) >= wanted)
            return value;
    }
    return 255;
}

double sceneGamma(int32_t scene)
{
    switch (scene) {
    case 1: return 0.95;  // people: a touch brighter mid-tones
    case 2: return 1.05;  // landscape: deeper mid-tones
    case 3: return 0.9;   // night: open the shadows
    case 5: return 1.1;   // bright scenes: hold the highlights
    default: return 1.0;
    }
}

// The tone table of one channel: levels, scene gamma, brightness gamma and contrast S-curve.
std::array<uint8_t, 256> toneTable(const Engine& engine, const Histogram& histogram)
{
    const double low = percentile(histogram, 0.005);
    const double high = std::max(low + 1.0, percentile(histogram, 0.995));
    const double strength = engine.level / 9.0;
    const double gamma = sceneGamma(engine.scene) * std::pow(0.85, engine.brightness);
    std::array<uint8_t, 256> table{};
    for (int value = 0; value < 256; ++value) {
        const double stretched = std::clamp((value - low) / (high - low), 0.0, 1.0);
        double x = value / 255.0 + strength * (stretched - value / 255.0);
        x = std::pow(x, gamma);
        x += 0.1 * engine.contrast * (x - 0.5) * 4.0 * x * (1.0 - x);
        table[value] = uint8_t(std::lround(std::clamp(x, 0.0, 1.0) * 255.0));
    }
    return table;
}

// The per-channel counts of the picture's values. Even and odd pixels count into tables of their
// own, added up at the end, so that in a flat area an increment does not wait for the one before.
std::array<Histogram, 3> histogramsOf(const QImage& image)
{
    std::array<std::array<uint32_t, 256>, 6> counts{};
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const uchar* pixel = image.constScanLine(y);
        int x = 0;
        for (; x + 1 < width; x += 2, pixel += 2 * bytesPerPixel) {
            ++counts[0][pixel[0]];
            ++counts[1][pixel[1]];
            ++counts[2][pixel[2]];
            ++counts[3][pixel[bytesPerPixel]];
            ++counts[4][pixel[bytesPerPixel + 1]];
            ++counts[5][pixel[bytesPerPixel + 2]];
        }
        if (x < width)
            for (int c = 0; c < 3; ++c)
                ++counts[c][pixel[c]];
    }
    std::array<Histogram, 3> histograms{};
    for (int c = 0; c < 3; ++c)
        for (int value = 0; value < 256; ++value)
            histograms[c][value] = uint64_t(counts[c][value]) + counts[c + 3][value];
    return histograms;
}

// The tone tables over the picture in one pass, and the saturation gain when there is one.
void applyTones(const Engine& engine, QImage& image)
{
    std::array<std::array<uint8_t, 256>, 3> tables;
    for (int channel = 0; channel < 3; ++channel)
        tables[channel] = toneTable(engine, engine.histograms[channel]);
    const bool saturates = engine.saturation != 0;
    const double gain = 1.0 + 0.2 * engine.saturation;
    for (int y = 0; y < image.height(); ++y) {
        uchar* pixel = image.scanLine(y);
        uchar* const end = pixel + qsizetype(image.width()) * bytesPerPixel;
        if (!saturates) {
            // A gain of 1 leaves each channel at its tone value.
            for (; pixel != end; pixel += bytesPerPixel) {
                pixel[0] = tables[0][pixel[0]];
                pixel[1] = tables[1][pixel[1]];
                pixel[2] = tables[2][pixel[2]];
            }
            continue;
        }
        for (; pixel != end; pixel += bytesPerPixel) {
            for (int c = 0; c < 3; ++c)
                pixel[c] = tables[c][pixel[c]];
            const double r = pixel[0], g = pixel[1], b = pixel[2];
            const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
            pixel[0] = uchar(std::clamp(std::lround(luma + gain * (r - luma)), 0L, 255L));
            pixel[1] = uchar(std::clamp(std::lround(luma + gain * (g - luma)), 0L, 255L));
            pixel[2] = uchar(std::clamp(std::lround(luma + gain * (b - luma)), 0L, 255L));
        }
    }
}

// Unsharp mask with a 3×3 box blur; negative amounts soften.
void applySharpness(const Engine& engine, QImage& image)
{
    if (engine.sharpness == 0 || image.width() < 3 || image.height() < 3)
        return;
    const double amount = 0.25 * engine.sharpness;
    const QImage source = image.copy();
    for (int y = 1; y < image.height() - 1; ++y) {
        uchar* out = image.scanLine(y);
        for (int x = 1; x < image.width() - 1; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    const uchar* row = source.constScanLine(y + dy);
                    for (int dx = -1; dx <= 1; ++dx)
                        sum += row[(x + dx) * bytesPerPixel + c];
                }
                const double value = source.constScanLine(y)[x * bytesPerPixel + c];
                out[x * bytesPerPixel + c] = uchar(std::clamp(std::lround(value + amount * (value - sum / 9.0)), 0L, 255L));
            }
        }
    }
}

int32_t sample(Engine& engine)
{
    engine.sampled = false;
    engine.sampledSource = QImage();
    if (engine.source.empty())
        return VIVORA_ERROR_STATE;
    int32_t error = VIVORA_OK;
    const QImage image = decodeSource(engine.source, error);
    if (image.isNull())
        return error;
    engine.histograms = histogramsOf(image);
    engine.sampledSource = image;
    engine.sampled = true;
    return VIVORA_OK;
}

// Corrects the sampled source into the file. The kept source is corrected in place when it is used
// up (the one-shot enhance), else a copy of it, so that a later enhance starts from the same pixels.
int32_t writeCorrected(Engine& engine, const char* destPath, bool useUpSource)
{
    if (!destPath || destPath[0] != '/')
        return VIVORA_ERROR_ARGUMENT;
    if (!engine.sampled)
        return VIVORA_ERROR_STATE;
    QImage image = useUpSource ? std::exchange(engine.sampledSource, QImage()) : engine.sampledSource.copy();
    engine.sampled = !useUpSource;
    if (image.isNull())
        return VIVORA_ERROR_FORMAT;
    applyTones(engine, image);
    applySharpness(engine, image);
    // Written under a temporary name beside it and renamed into place once complete. Not synced to
    // the disk: the file is a cache that its caller reads straight back.
    QTemporaryFile file(QString::fromUtf8(destPath) + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return VIVORA_ERROR_WRITE;
    const QByteArray written = QFile::encodeName(file.fileName());
    if (!writeRgbTiff(image, written.toStdString()) || std::rename(written.constData(), destPath) != 0)
        return VIVORA_ERROR_WRITE;
    file.setAutoRemove(false);
    return VIVORA_OK;
}

struct HdrWork
{
    uint32_t magic;
    VivoraImageDesc desc;
    Histogram luma;
    double lift;
    bool sampled;
    bool calculated;
};
static_assert(sizeof(HdrWork) <= VIVORA_HDR_WORK_BYTES, "the backlight state fits the caller's work area");

HdrWork* hdrOf(void* work)
{
    auto* state = static_cast<HdrWork*>(work);
    return state && state->magic == hdrMagic ? state : nullptr;
}

bool sameDesc(const VivoraImageDesc* a, const VivoraImageDesc& b)
{
    return a && std::memcmp(a, &b, sizeof b) == 0;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) VivoraCoreRef VivoraCoreCreateInstance(void)
{
    auto* engine = new (std::nothrow) Engine;
    if (engine) {
        std::lock_guard<std::mutex> lock(liveLock);
        liveEngines.insert(engine);
    }
    return engine;
}

__attribute__((visibility("default"))) void VivoraCoreDeleteInstance(VivoraCoreRef instance)
{
    Engine* engine = engineOf(instance);
    if (!engine)
        return;
    {
        std::lock_guard<std::mutex> lock(liveLock);
        liveEngines.erase(engine);
    }
    delete engine;
}

__attribute__((visibility("default"))) int32_t VivoraCoreInitialize(VivoraCoreRef instance)
{
    return engineOf(instance) ? VIVORA_OK : VIVORA_ERROR_INSTANCE;
}

__attribute__((visibility("default"))) int32_t VivoraCoreTerminate(VivoraCoreRef instance)
{
    Engine* engine = engineOf(instance);
    if (!engine)
        return VIVORA_ERROR_INSTANCE;
    engine->sampled = false;
    engine->sampledSource = QImage();
    return VIVORA_OK;
}

__attribute__((visibility("default"))) int32_t VivoraCoreEnhance(VivoraCoreRef instance, const char* destPath)
{
    Engine* engine = engineOf(instance);
    if (!engine)
        return VIVORA_ERROR_INSTANCE;
    if (!engine->sampled) {
        const int32_t result = sample(*engine);
        if (result != VIVORA_OK)
            return result;
    }
    // The one-shot form: the sampling is used up, and a later enhance samples again.
    return writeCorrected(*engine, destPath, true);
}

__attribute__((visibility("default"))) int32_t VivoraCoreSampling(VivoraCoreRef instance)
{
    Engine* engine = engineOf(instance);
    return engine ? sample(*engine) : VIVORA_ERROR_INSTANCE;
}

__attribute__((visibility("default"))) int32_t VivoraCoreSampledEnhance(VivoraCoreRef instance, const char* destPath)
{
    Engine* engine = engineOf(instance);
    return engine ? writeCorrected(*engine, destPath, false) : VIVORA_ERROR_INSTANCE;
}

__attribute__((visibility("default"))) int32_t VivoraCoreSetSourceImageURL(VivoraCoreRef instance, const char* sourcePath)
{
    Engine* engine = engineOf(instance);
    if (!engine)
        return VIVORA_ERROR_INSTANCE;
    if (!sourcePath || sourcePath[0] != '/')
        return VIVORA_ERROR_ARGUMENT;
    engine->source = sourcePath;
    engine->sampled = false;
    engine->sampledSource = QImage();
    return VIVORA_OK;
}

__attribute__((visibility("default"))) const char* VivoraCoreGetSourceImageURL(VivoraCoreRef instance)
{
    Engine* engine = engineOf(instance);
    return engine ? engine->source.c_str() : nullptr;
}

__attribute__((visibility("default"))) int32_t VivoraCoreSetScene(VivoraCoreRef instance, int32_t scene)
{
    return setInRange(instance, &Engine::scene, scene, 0, 5);
}
__attribute__((visibility("default"))) int32_t VivoraCoreGetScene(VivoraCoreRef instance)
{
    return getField(instance, &Engine::scene);
}
__attribute__((visibility("default"))) int32_t VivoraCoreSetColor(VivoraCoreRef instance, int32_t color)
{
    return setInRange(instance, &Engine::color, color, 0, 5);
}
__attribute__((visibility("default"))) int32_t VivoraCoreGetColor(VivoraCoreRef instance)
{
    return getField(instance, &Engine::color);
}
__attribute__((visibility("default"))) int32_t VivoraCoreSetContrast(VivoraCoreRef instance, int32_t contrast)
{
    return setInRange(instance, &Engine::contrast, contrast, -2, 2);
}
__attribute__((visibility("default"))) int32_t VivoraCoreGetContrast(VivoraCoreRef instance)
{
    return getField(instance, &Engine::contrast);
}
__attribute__((visibility("default"))) int32_t VivoraCoreSetBrightness(VivoraCoreRef instance, int32_t brightness)
{
    return setInRange(instance, &Engine::brightness, brightness, -2, 2);
}
__attribute__((visibility("default"))) int32_t VivoraCoreGetBrightness(VivoraCoreRef instance)
{
    return getField(instance, &Engine::brightness);
}
__attribute__((visibility("default"))) int32_t VivoraCoreSetSaturation(VivoraCoreRef instance, int32_t saturation)
{
    return setInRange(instance, &Engine::saturation, saturation, -2, 2);
}
__attribute__((visibility("default"))) int32_t VivoraCoreGetSaturation(VivoraCoreRef instance)
{
    return getField(instance, &Engine::saturation);
}
__attribute__((visibility("default"))) int32_t VivoraCoreSetSharpness(VivoraCoreRef instance, int32_t sharpness)
{
    return setInRange(instance, &Engine::sharpness, sharpness, -3, 3);
}
__attribute__((visibility("default"))) int32_t VivoraCoreGetSharpness(VivoraCoreRef instance)
{
    return getField(instance, &Engine::sharpness);
}
__attribute__((visibility("default"))) int32_t VivoraCoreSetLevel(VivoraCoreRef instance, int32_t level)
{
    return setInRange(instance, &Engine::level, level, 0, 9);
}
__attribute__((visibility("default"))) int32_t VivoraCoreGetLevel(VivoraCoreRef instance)
{
    return getField(instance, &Engine::level);
}
__attribute__((visibility("default"))) int32_t VivoraCoreSetResourceURL(VivoraCoreRef instance, const char* resourcePath)
{
    Engine* engine = engineOf(instance);
    if (!engine)
        return VIVORA_ERROR_INSTANCE;
    if (!resourcePath || resourcePath[0] != '/')
        return VIVORA_ERROR_ARGUMENT;
    engine->resource = resourcePath;
    return VIVORA_OK;
}
// Both colour spaces tag sRGB: the difference between them is not modelled.
__attribute__((visibility("default"))) int32_t VivoraCoreSetOutputColorSpace(VivoraCoreRef instance, int32_t colorSpace)
{
    return setInRange(instance, &Engine::colorSpace, colorSpace, 0, 1);
}
__attribute__((visibility("default"))) int32_t VivoraCoreGetOutputColorSpace(VivoraCoreRef instance)
{
    return getField(instance, &Engine::colorSpace);
}

__attribute__((visibility("default"))) int32_t HDR_Init(void* work, const VivoraImageDesc* desc, VivoraImageDesc* descCopy)
{
    if (!work || !desc || !descCopy)
        return VIVORA_ERROR_ARGUMENT;
    if (desc->pixelFormat != VIVORA_PIXEL_FORMAT_RGBA_PREMULTIPLIED || desc->bitsPerPixel != 32 || desc->width <= 0
        || desc->height <= 0 || desc->width * desc->height > maxDecodedPixels || desc->bytesPerRow < 4 * desc->width)
        return VIVORA_ERROR_FORMAT;
    auto* state = static_cast<HdrWork*>(work);
    std::memset(state, 0, sizeof *state);
    state->magic = hdrMagic;
    state->desc = *desc;
    *descCopy = *desc;
    return VIVORA_OK;
}

__attribute__((visibility("default"))) int32_t HDR_Samp(void* work, int32_t x, int32_t y, const VivoraImageDesc* desc,
                                                        const void* source, int32_t step)
{
    HdrWork* state = hdrOf(work);
    if (!state)
        return VIVORA_ERROR_STATE;
    if (x != 0 || y != 0 || step != 1 || !source || !sameDesc(desc, state->desc))
        return VIVORA_ERROR_ARGUMENT;
    state->luma = {};
    for (int64_t row = 0; row < desc->height; ++row) {
        const auto* pixel = static_cast<const uint8_t*>(source) + row * desc->bytesPerRow;
        for (int64_t column = 0; column < desc->width; ++column, pixel += 4)
            ++state->luma[(pixel[0] * 77 + pixel[1] * 150 + pixel[2] * 29) >> 8];
    }
    state->sampled = true;
    return VIVORA_OK;
}

__attribute__((visibility("default"))) int32_t HDR_CalcParam(void* work)
{
    HdrWork* state = hdrOf(work);
    if (!state || !state->sampled)
        return VIVORA_ERROR_STATE;
    // The darkest quarter decides: a dark subject against a bright sky is lifted as an all-dark
    // picture is.
    const double shadows = percentile(state->luma, 0.25);
    state->lift = shadows < 96.0 ? (96.0 - shadows) / 96.0 : 0.0;
    state->calculated = true;
    return VIVORA_OK;
}

__attribute__((visibility("default"))) int32_t HDR_Correct(void* work, int32_t x, int32_t y, const VivoraImageDesc* desc,
                                                           const void* source, void* output)
{
    HdrWork* state = hdrOf(work);
    if (!state || !state->calculated)
        return VIVORA_ERROR_STATE;
    if (x != 0 || y != 0 || !source || !output || !sameDesc(desc, state->desc))
        return VIVORA_ERROR_ARGUMENT;
    for (int64_t row = 0; row < desc->height; ++row) {
        const auto* in = static_cast<const uint8_t*>(source) + row * desc->bytesPerRow;
        auto* out = static_cast<uint8_t*>(output) + row * desc->bytesPerRow;
        for (int64_t column = 0; column < desc->width; ++column, in += 4, out += 4) {
            const double luma = (in[0] * 0.299 + in[1] * 0.587 + in[2] * 0.114) / 255.0;
            const double gain = 1.0 + 2.0 * state->lift * (1.0 - luma) * (1.0 - luma);
            for (int c = 0; c < 3; ++c)
                out[c] = uint8_t(std::min<long>(in[3], std::lround(in[c] * gain)));
            out[3] = in[3];
        }
    }
    return VIVORA_OK;
}

__attribute__((visibility("default"))) void HDR_Clear(void* work)
{
    if (hdrOf(work))
        std::memset(work, 0, sizeof(HdrWork));
}

}  // extern "C"
