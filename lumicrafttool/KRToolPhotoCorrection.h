#pragma once

#include <QImage>
#include <QString>

#include <optional>

class KRImageEffectManager;

// The automatic correction of a photo the tool prints, done at the size the photo prints: a photo
// that prints smaller than its file is decoded reduced (upright, one pixel per print unit) and the
// engine corrects that picture, not the full-size file. Its tone steps work on single pixels and its levels on the picture's
// histogram, so the result matches the full-size correction reduced afterwards within a level or
// two, at a fraction of the work. The intermediate files live in a private folder of the image
// cache, removed before the call returns. Any thread: corrections on several threads take turns at
// the engine, which corrects one picture at a time.
class KRToolPhotoCorrection
{
public:
    // The corrected photo, reduced by factor (0 < factor <= 1) of its upright full size. None when
    // the file cannot be read or the engine fails; a null image when the engine's result cannot be
    // read back (the caller prints the file as it is).
    static std::optional<QImage> correctedImage(KRImageEffectManager& engine, const QString& path, double factor);
};
