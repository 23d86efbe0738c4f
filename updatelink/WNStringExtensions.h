#pragma once

#include <QString>

// Text helpers of the update library.
namespace WNStringExtensions {

// The text padded with blanks to exactly 4 characters; unchanged when it has 4; the empty text
// when it is longer (a scanner component name or version is at most 4 characters).
QString stringBy4byteAlignment(const QString& text);

// The text read as a decimal integer: leading blanks skipped, an optional sign, then digits up to
// the first other character; 0 when there are none. Values beyond 64 bits stop at the limit.
qint64 longLongValue(const QString& text);

}  // namespace WNStringExtensions
