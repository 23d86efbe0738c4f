#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>

// How far two pictures of one size differ in their red, green and blue levels: the mean over every
// channel of every pixel, and the largest.
struct PictureDifference
{
    double mean = 0.0;
    int largest = 0;
};

inline PictureDifference pictureDifference(const QImage& a, const QImage& b)
{
    PictureDifference difference;
    double total = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                total += std::abs(d);
                difference.largest = std::max(difference.largest, std::abs(d));
            }
        }
    }
    difference.mean = total / (3.0 * std::max(1, a.width() * a.height()));
    return difference;
}
