#pragma once

#include <QString>

// The device patterns of firmware headers: "." is a literal dot, "*" any run (possibly empty) of
// printable non-blank characters, "?" any one character; every other character keeps its meaning
// in a POSIX extended regular expression. A pattern is searched anywhere in the text, case-sensitively.
namespace WNTVKPattern {

// True when the pattern matches in the text. An empty pattern, or one that does not compile,
// matches nothing: a broken pattern in a downloaded header never admits a device.
bool matches(const QString& pattern, const QString& text);

// True when one of the comma-separated patterns matches in the text.
bool anyMatches(const QString& patterns, const QString& text);

// The pattern with "*" added at its start and end where it has none there.
QString widened(const QString& pattern);

}  // namespace WNTVKPattern
