#pragma once

#include <QByteArrayView>

#include <memory>

// Finds where the data of a stream of a PDF document ends as its bytes pass, holding none of them:
// after the length its dictionary gives, or, where that length is an object written after the
// stream, at the end its format marks (zlib data of /FlateDecode, a JPEG image of /DCTDecode).
class PdfStreamDataEnd
{
public:
    virtual ~PdfStreamDataEnd() = default;

    // For data of the length the dictionary gives.
    static std::unique_ptr<PdfStreamDataEnd> afterLength(qint64 length);
    // For data of the filter named ("/FlateDecode"); null for a filter whose data marks no end.
    static std::unique_ptr<PdfStreamDataEnd> ofFilter(QByteArrayView filter);

    // How many of bytes, the data's next ones, belong to it: all, or as many as it has left (then
    // ended() is true); at least one while bytes are given and it has not ended. -1 when the bytes
    // are not of the data's format.
    virtual qsizetype take(QByteArrayView bytes) = 0;
    virtual bool ended() const = 0;
};
