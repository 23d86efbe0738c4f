/*
 * Encodes bytes as base64 and cuts the text into lines: 100 bytes give 136 characters, so lines of
 * 64, 64 and 8.
 */
#include "WNDataExtension.h"

#include <QStringList>

namespace WNDataExtension {

QString base64EncodedString(const QByteArray& data)
{
    constexpr qsizetype lineLength = 64;
    const QString encoded = QString::fromLatin1(data.toBase64());
    QStringList lines;
    for (qsizetype start = 0; start < encoded.size(); start += lineLength)
        lines.append(encoded.mid(start, lineLength));
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace WNDataExtension
