#pragma once

#include <QImage>
#include <QString>

// The QR-code stamp: the code of a text (its UTF-8 bytes, error correction level M), its dark
// modules 0.3 grey on white with a quiet zone of 4 modules, scaled without smoothing to S × S
// pixels, S = 1.5 × (the text's length in UTF-16 units) + 800, and written as a PNG file under a
// new UUID name into the application's private temporary folder. Any thread.
class KRQRCodeStamp
{
public:
    // The longest text a code is made of, in UTF-16 units.
    static constexpr qsizetype textLimit = 300;
    // Modules of white around the code on each side.
    static constexpr int quietZoneModules = 4;

    // The text cut to textLimit units; a cut that would split a surrogate pair keeps the whole
    // character out. The text itself when it is not longer.
    static QString limitedText(const QString& text);
    // The side of the image, S, in pixels.
    static int imageSide(const QString& text);
    // The image of the code; a null image for an empty text or one the code cannot hold.
    static QImage outputQRImage(const QString& text);
    // Writes the image into the temporary folder and answers the file's path; an empty path when
    // the image cannot be made or the file cannot be written (nothing is left behind then).
    static QString createQRImage(const QString& text);
};
