#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The text of the bytes in the encoding KRUtil::detectEncoding() guesses (Shift JIS read as CP932),
// without a leading byte-order mark, each half of a surrogate pair that has no other half replaced by
// U+FFFD; none when they do not decode.
std::optional<QString> decodedText(const QByteArray& data);

// The decoded text of a file from outside (see WNOutsideFile); none when it is not a regular file of
// at most maximumBytes, cannot be read or does not decode.
std::optional<QString> decodedTextOfFile(const QString& path, qint64 maximumBytes);
