#pragma once

#include <QImage>

#include <string>

// TIFF reading and writing for the plain form the correction engine exchanges with its callers:
// 8-bit red, green and blue samples, moved straight between the file and a picture a strip at a
// time, without the image reader's general path and its copies. The picture is RGBX8888 (the
// engine's working pixels) or RGB32 (what the image reader decodes photos to).

// The picture, in format (RGBX8888 or RGB32), of a TIFF of 8-bit RGB samples (three a pixel, or
// four with the fourth dropped) organised in strips, upright (top-left orientation), in any
// compression the library decodes; a null image for any other file, which the caller decodes the
// general way, or when the picture has more than maxPixels pixels.
QImage readRgbTiff(const std::string& path, qint64 maxPixels, QImage::Format format);

// Writes the RGBX8888 or RGB32 picture as an uncompressed TIFF of three 8-bit samples a pixel;
// false for another format or when the file could not be written completely.
bool writeRgbTiff(const QImage& image, const std::string& path);
