#pragma once

#include <QtGlobal>

// How a photo fills its frame; stored as "fill" or "fit" in template files.
enum class KRPhotoFitting : qint64 {
    fill = 0,  // the photo covers the frame, cut at the longer sides
    fit = 1,   // the whole photo shows inside the frame
};
