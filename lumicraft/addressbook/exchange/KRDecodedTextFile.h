#pragma once

#include <QString>

#include <optional>

// The text of a file in the encoding KRUtil::detectEncoding() guesses (Shift JIS read as CP932),
// without a leading byte-order mark; none when the file cannot be read or does not decode.
std::optional<QString> decodedTextOfFile(const QString& path);
