#pragma once

// How many JPEG images this process has begun to decode, counted at the JPEG library itself: the
// program defines the library's decode start, which the image plug-in binds to, counts the call and
// hands it on to the library. Reading a header (size, orientation) starts no decode; every read of
// the pixels, reduced or whole, starts one.
namespace JpegDecodes {
int count();
}  // namespace JpegDecodes
