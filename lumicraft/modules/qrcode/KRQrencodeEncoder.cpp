// The QR module: KRQRCodeEncoder over the qrencode library.
#include "WNModuleLoader.h"
#include "modules/KRQRCodeEncoder.h"

#include <qrencode.h>

#include <memory>

namespace {

class QrencodeEncoder : public KRQRCodeEncoder
{
public:
    KRQRCode encode(const QByteArray& data) const override
    {
        const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
            QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char*>(data.constData()), 0, QR_ECLEVEL_M),
            &QRcode_free);
        if (!code || code->width <= 0)
            return {};
        KRQRCode result{code->width, QByteArray(qsizetype(code->width) * code->width, 0)};
        // Bit 0 of each module's byte is set for a dark module.
        for (qsizetype i = 0; i < result.modules.size(); ++i)
            result.modules[i] = char(code->data[i] & 1);
        return result;
    }
};

QrencodeEncoder encoder;

}  // namespace

WN_MODULE_INTERFACE(encoder)
