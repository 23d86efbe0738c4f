#pragma once

#include <QString>
#include <QStringList>

// Version formats of firmware headers, such as "$(0,5),$(10,1)+$(11,1)+$(8,2)".
//
// Blanks are ignored; ",$" separates components; "$" is dropped; a component is "+"-joined pieces
// "(start)" or "(start,length)" in decimal digits, each taking from the version text the characters
// from `start` (0-based), `length` of them or all the rest. A start at or past the end gives an
// empty piece. Components compare as plain texts, so versions compare as fixed-width texts.
namespace WNTVKVersionFormat {

// The component texts of the version cut by the format; empty when the format is empty or not
// well formed (a piece without parentheses, empty, with more than two numbers, or with a number
// that is not plain decimal digits).
QStringList components(const QString& version, const QString& format);

}  // namespace WNTVKVersionFormat
