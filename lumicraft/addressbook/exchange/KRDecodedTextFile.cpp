#include "KRDecodedTextFile.h"

#include "KRUtil.h"
#include "WNOutsideFile.h"

#include <QStringDecoder>

std::optional<QString> decodedText(const QByteArray& data)
{
    QStringDecoder decoder(KRUtil::codecNameForEncoding(KRUtil::detectEncoding(data)).constData());
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(data);
    if (decoder.hasError())
        return std::nullopt;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

std::optional<QString> decodedTextOfFile(const QString& path, qint64 maximumBytes)
{
    const std::optional<QByteArray> data = WNOutsideFile::readBytes(path, maximumBytes);
    return data ? decodedText(*data) : std::nullopt;
}
