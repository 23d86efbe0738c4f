#pragma once

#include <QByteArray>
#include <QString>

namespace WNDataExtension {

// Base64 (RFC 4648 alphabet, with padding) in lines of 64 characters joined by CR LF, with no line
// end after the last line.
QString base64EncodedString(const QByteArray& data);

}  // namespace WNDataExtension
