#pragma once

#include <QByteArray>

// A QR code's modules, row by row: width × width bytes, 1 for a dark module and 0 for a light one.
struct KRQRCode
{
    int width = 0;  // modules per side; 0 when nothing was encoded
    QByteArray modules;
};

// Encodes QR codes. The QR module (libLumicraftQRCode.so) does the encoding; shared() loads it the
// first time. Any thread.
class KRQRCodeEncoder
{
public:
    virtual ~KRQRCodeEncoder() = default;

    // The encoder; null when the QR module does not load.
    static const KRQRCodeEncoder* shared();

    // The bytes as one 8-bit segment at error correction level M, in the smallest version that
    // holds them; width 0 when they do not fit.
    virtual KRQRCode encode(const QByteArray& data) const = 0;
};
