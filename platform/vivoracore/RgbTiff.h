#pragma once

#include <QImage>

#include <string>

// The engine's own TIFF reading and writing for the plain form it exchanges with its callers:
// 8-bit red, green and blue samples, moved straight between the file and the working pixels
// (RGBX8888) a strip at a time, without the image reader's general path and its copies.

// The picture of a TIFF of 8-bit RGB samples (three a pixel, or four with the fourth dropped)
// organised in strips, upright (top-left orientation), in any compression the library decodes; a
// null image for any other file, which the caller decodes the general way, or when the picture has
// more than maxPixels pixels.
QImage readRgbTiff(const std::string& path, qint64 maxPixels);

// Writes the RGBX8888 picture as an uncompressed TIFF of three 8-bit samples a pixel; false when
// the file could not be written completely.
bool writeRgbTiff(const QImage& image, const std::string& path);
