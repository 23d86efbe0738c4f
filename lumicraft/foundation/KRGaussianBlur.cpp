/*
 * Blurs an image by running one-dimensional passes along the rows and then the columns, which for
 * a Gaussian equals the two-dimensional blur apart from rounding and cut-off. The input is first
 * converted to premultiplied form, and the passes swing between that copy and a scratch image, so
 * that the last one ends in the result. Sigma chooses the route: sliding box sums for large
 * values, a weighted kernel for small ones. All four channels are treated alike, so their byte
 * order does not matter.
 */
#include "KRGaussianBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kChannels = 4;
constexpr int kBoxPasses = 3;

// One image as bytes: rows of width * 4 channel values, stride bytes apart.
struct Plane
{
    uchar* bits;
    int width;
    int height;
    qsizetype stride;
};

// Widths of the box passes whose succession best matches a Gaussian of sigma (each odd).
std::vector<int> boxWidths(double sigma)
{
    const double ideal = std::sqrt(12.0 * sigma * sigma / kBoxPasses + 1.0);
    int lower = int(std::floor(ideal));
    // Odd widths have a middle pixel; an even one would shift the image by half a pixel.
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double lowerCount = (12.0 * sigma * sigma - kBoxPasses * lower * lower - 4.0 * kBoxPasses * lower - 3.0 * kBoxPasses)
        / (-4.0 * lower - 4.0);
    const int m = int(std::lround(lowerCount));
    std::vector<int> widths;
    for (int i = 0; i < kBoxPasses; ++i)
        widths.push_back(i < m ? lower : upper);
    return widths;
}

// A box of radius r along the rows: each value becomes the mean of the 2r + 1 values around it,
// those outside the row counting as 0.
void horizontalBox(const Plane& from, const Plane& to, int r)
{
    const int divisor = 2 * r + 1;
    const int w = from.width;
    for (int y = 0; y < from.height; ++y) {
        const uchar* in = from.bits + y * from.stride;
        uchar* out = to.bits + y * to.stride;
        int sum[kChannels] = {0, 0, 0, 0};
        // Loads the first r pixels only; the loop below adds pixel r itself when x is 0.
        for (int x = 0; x < std::min(r, w); ++x)
            for (int c = 0; c < kChannels; ++c)
                sum[c] += in[x * kChannels + c];
        for (int x = 0; x < w; ++x) {
            const int entering = x + r;
            const int leaving = x - r - 1;
            for (int c = 0; c < kChannels; ++c) {
                if (entering < w)
                    sum[c] += in[entering * kChannels + c];
                if (leaving >= 0)
                    sum[c] -= in[leaving * kChannels + c];
                // Adding half the divisor rounds to nearest. The divisor stays 2r + 1 at the edges
                // too, which is what makes them fade.
                out[x * kChannels + c] = uchar((sum[c] + divisor / 2) / divisor);
            }
        }
    }
}

// The same box along the columns, one running sum per column and channel, row by row.
void verticalBox(const Plane& from, const Plane& to, int r)
{
    const int divisor = 2 * r + 1;
    const int values = from.width * kChannels;
    std::vector<int> sum(static_cast<size_t>(values), 0);
    for (int y = 0; y < std::min(r, from.height); ++y) {
        const uchar* in = from.bits + y * from.stride;
        for (int i = 0; i < values; ++i)
            sum[size_t(i)] += in[i];
    }
    for (int y = 0; y < from.height; ++y) {
        const int entering = y + r;
        const int leaving = y - r - 1;
        if (entering < from.height) {
            const uchar* in = from.bits + entering * from.stride;
            for (int i = 0; i < values; ++i)
                sum[size_t(i)] += in[i];
        }
        if (leaving >= 0) {
            const uchar* in = from.bits + leaving * from.stride;
            for (int i = 0; i < values; ++i)
                sum[size_t(i)] -= in[i];
        }
        uchar* out = to.bits + y * to.stride;
        for (int i = 0; i < values; ++i)
            out[i] = uchar((sum[size_t(i)] + divisor / 2) / divisor);
    }
}

// Needs sigma above 0, since it divides by its square. Sigma 1 gives radius 3 and seven weights,
// with about 0.399 in the middle. The weights are scaled to a sum of 1 so that an even area keeps
// its level despite the cut-off tails.
std::vector<float> gaussianKernel(double sigma)
{
    const int radius = int(std::ceil(3.0 * sigma));
    std::vector<float> kernel(size_t(2 * radius + 1));
    double total = 0.0;
    for (int i = -radius; i <= radius; ++i) {
        const double weight = std::exp(-0.5 * i * i / (sigma * sigma));
        kernel[size_t(i + radius)] = float(weight);
        total += weight;
    }
    for (float& weight : kernel)
        weight = float(weight / total);
    return kernel;
}

// Rounds to nearest, 127.5 giving 128; the clamp keeps float error from wrapping around in the
// byte.
uchar toLevel(float value)
{
    return uchar(std::clamp(int(value + 0.5f), 0, 255));
}

void horizontalKernel(const Plane& from, const Plane& to, const std::vector<float>& kernel)
{
    const int radius = int(kernel.size() / 2);
    const int w = from.width;
    for (int y = 0; y < from.height; ++y) {
        const uchar* in = from.bits + y * from.stride;
        uchar* out = to.bits + y * to.stride;
        for (int x = 0; x < w; ++x) {
            float sum[kChannels] = {0, 0, 0, 0};
            // Only offsets that land inside the row are visited: at x = 1 with radius 3 they start
            // at -1. The skipped weights are not made up for, so missing pixels act as
            // transparent.
            for (int k = std::max(-radius, -x); k <= std::min(radius, w - 1 - x); ++k) {
                const float weight = kernel[size_t(k + radius)];
                const uchar* pixel = in + (x + k) * kChannels;
                for (int c = 0; c < kChannels; ++c)
                    sum[c] += weight * pixel[c];
            }
            for (int c = 0; c < kChannels; ++c)
                out[x * kChannels + c] = toLevel(sum[c]);
        }
    }
}

void verticalKernel(const Plane& from, const Plane& to, const std::vector<float>& kernel)
{
    const int radius = int(kernel.size() / 2);
    const int values = from.width * kChannels;
    std::vector<float> sum(static_cast<size_t>(values));
    for (int y = 0; y < from.height; ++y) {
        // The sums are built afresh for each output row, unlike the running sums of the box.
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (int k = std::max(-radius, -y); k <= std::min(radius, from.height - 1 - y); ++k) {
            const float weight = kernel[size_t(k + radius)];
            const uchar* in = from.bits + (y + k) * from.stride;
            for (int i = 0; i < values; ++i)
                sum[size_t(i)] += weight * in[i];
        }
        uchar* out = to.bits + y * to.stride;
        for (int i = 0; i < values; ++i)
            out[i] = toLevel(sum[size_t(i)]);
    }
}

// bits() detaches a shared image, so writing through the plane leaves other copies alone. The
// plane owns nothing and holds only while the image lives and is not reassigned.
Plane planeOf(QImage& image)
{
    return Plane{image.bits(), image.width(), image.height(), image.bytesPerLine()};
}

// Premultiplying stops the hidden colour of transparent pixels from bleeding into their
// neighbours. An image already in this format comes back sharing its pixels, and planeOf then
// separates them.
QImage premultiplied(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

QImage KRGaussianBlur::blurredImage(const QImage& image, double sigma)
{
    if (image.isNull())
        return QImage();
    // Written as a negated comparison so that NaN also goes to the exact route, which returns the
    // converted image unblurred for it.
    if (!(sigma >= exactKernelLimit) || !std::isfinite(sigma))
        return exactBlurredImage(image, sigma);
    QImage result = premultiplied(image);
    QImage scratch(result.size(), QImage::Format_ARGB32_Premultiplied);
    const Plane resultPlane = planeOf(result);
    const Plane scratchPlane = planeOf(scratch);
    const std::vector<int> widths = boxWidths(sigma);
    for (const int width : widths) {
        horizontalBox(resultPlane, scratchPlane, (width - 1) / 2);
        verticalBox(scratchPlane, resultPlane, (width - 1) / 2);
    }
    return result;
}

QImage KRGaussianBlur::exactBlurredImage(const QImage& image, double sigma)
{
    if (image.isNull())
        return QImage();
    QImage result = premultiplied(image);
    if (!(sigma > 0.0) || !std::isfinite(sigma))
        return result;
    QImage scratch(result.size(), QImage::Format_ARGB32_Premultiplied);
    const std::vector<float> kernel = gaussianKernel(sigma);
    horizontalKernel(planeOf(result), planeOf(scratch), kernel);
    verticalKernel(planeOf(scratch), planeOf(result), kernel);
    return result;
}
