#pragma once

#include <QtGlobal>

// How a saved project keeps its photos, stored as a number in the settings and in project files.
// A number the reader does not know keeps its value and is treated as not including the photos.
enum class KRPhotoSaveFormat : quint64 {
    includePhotos = 0,  // the photo files go into the project
    photoPaths = 1,     // only the photos' paths
};
