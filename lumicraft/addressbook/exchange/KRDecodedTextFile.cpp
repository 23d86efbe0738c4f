#include "KRDecodedTextFile.h"

#include "KRUtil.h"

#include <QFile>
#include <QStringDecoder>

std::optional<QString> decodedTextOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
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
