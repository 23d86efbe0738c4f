#include "KRDecodedTextFile.h"

#include "KRUtil.h"
#include "WNOutsideFile.h"

#include <QStringDecoder>

namespace {

// Replaces each surrogate that is not half of a pair by U+FFFD. UTF-16 text may hold such halves
// and its decoder passes them on, but no UTF-8 text (an export, the store) can: kept, they would
// read back differently from how they were imported.
void replaceUnpairedSurrogates(QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (unit.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
}

}  // namespace

std::optional<QString> decodedText(const QByteArray& data)
{
    const KRStringEncoding encoding = KRUtil::detectEncoding(data);
    QStringDecoder decoder(KRUtil::codecNameForEncoding(encoding).constData());
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(data);
    if (decoder.hasError())
        return std::nullopt;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (encoding == KRStringEncoding::UTF16)
        replaceUnpairedSurrogates(text);
    return text;
}

std::optional<QString> decodedTextOfFile(const QString& path, qint64 maximumBytes)
{
    const std::optional<QByteArray> data = WNOutsideFile::readBytes(path, maximumBytes);
    return data ? decodedText(*data) : std::nullopt;
}
