#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRandomGenerator>

// Byte runs that read like a page's dictionary, as a picture's transparency may hold them: the PDF
// writer stores a picture's transparency in a Flate stream, and zlib keeps noise-like bytes as they
// are (a stored block), so the runs appear in the document between its objects' own bytes.
inline const QList<QByteArray>& pageLikeRuns()
{
    static const QList<QByteArray> runs{
        "\n/Type /Page\n/MediaBox [0 0 1 1]\n",
        "\n/Type /Page\n/MediaBox [0 0 999999.000000 999999.000000]\n",
        "\n9 0 obj\n<<\n/Type /Page\n/MediaBox [0 0 888888.000000 888888.000000]\n>>\nendobj\n",
        "\nendstream\nendobj\n9 0 obj\n<<\n/Type /Page\n/MediaBox [0 0 777777.000000 777777.000000]\n>>\nendobj\n",
    };
    return runs;
}

// A 64 x 64 picture of noise, its transparency too, whose transparency bytes (row after row) hold
// run from the start of row 10.
inline QImage noisePictureCarrying(const QByteArray& run, quint32 seed)
{
    QImage picture(64, 64, QImage::Format_ARGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, random.generate());
    }
    for (int i = 0; i < run.size(); ++i) {
        const QPoint at(i % picture.width(), 10 + i / picture.width());
        const QRgb colour = picture.pixel(at);
        picture.setPixel(at, qRgba(qRed(colour), qGreen(colour), qBlue(colour), uchar(run.at(i))));
    }
    return picture;
}
