#pragma once

#include <QString>

#include <regex.h>

#include <optional>

// A POSIX extended regular expression of the C library, compiled and run in the C locale, so that
// bracket classes such as [[:graph:]] mean the same on every machine. Texts are matched as their
// UTF-8 bytes; the patterns and texts read with it are ASCII.
class WNPosixRegex
{
public:
    explicit WNPosixRegex(const QString& pattern);
    ~WNPosixRegex();
    WNPosixRegex(const WNPosixRegex&) = delete;
    WNPosixRegex& operator=(const WNPosixRegex&) = delete;

    // False when the pattern did not compile; such an expression matches nothing.
    bool isValid() const { return mCompiled; }

    // True when the expression matches anywhere in the text.
    bool search(const QString& text) const;

    // The text of capture group `group` (1 = the first parenthesis) of the first match; none when
    // there is no match or the group took no part in it.
    std::optional<QString> capture(const QString& text, int group) const;

private:
    regex_t mRegex{};
    bool mCompiled = false;
};
