/*
 * Wraps the C library's regular expression calls so that they run in the C locale whatever locale
 * the process uses. The constructor compiles the pattern once; search and capture run only if that
 * succeeded.
 */
#include "WNPosixRegex.h"

#include <locale.h>

#include <vector>

namespace {

// The C locale, made once and never freed.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

// Switches the calling thread to the C locale for its lifetime.
class CLocaleScope
{
public:
    // uselocale returns the locale it replaces, which the destructor puts back. If the C locale
    // could not be made, this stays null and nothing is switched or restored.
    CLocaleScope()
        : mPrevious(cLocale() ? uselocale(cLocale()) : locale_t(nullptr))
    {
    }
    ~CLocaleScope()
    {
        if (mPrevious)
            uselocale(mPrevious);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t mPrevious;
};

}  // namespace

WNPosixRegex::WNPosixRegex(const QString& pattern)
{
    const CLocaleScope scope;
    mCompiled = regcomp(&mRegex, pattern.toUtf8().constData(), REG_EXTENDED) == 0;
}

WNPosixRegex::~WNPosixRegex()
{
    // A failed regcomp leaves nothing to free.
    if (mCompiled)
        regfree(&mRegex);
}

bool WNPosixRegex::search(const QString& text) const
{
    if (!mCompiled)
        return false;
    const CLocaleScope scope;
    return regexec(&mRegex, text.toUtf8().constData(), 0, nullptr, 0) == 0;
}

std::optional<QString> WNPosixRegex::capture(const QString& text, int group) const
{
    // re_nsub is the number of groups in the pattern; group 0, the whole match, is accepted too.
    if (!mCompiled || group < 0 || size_t(group) > mRegex.re_nsub)
        return std::nullopt;
    // regexec reports byte offsets, so the result is cut from these bytes and not from the
    // QString, where positions differ after a non-ASCII character.
    const QByteArray bytes = text.toUtf8();
    // Slot 0 holds the whole match, so group 2 needs three slots.
    std::vector<regmatch_t> matches(size_t(group) + 1);
    const CLocaleScope scope;
    if (regexec(&mRegex, bytes.constData(), matches.size(), matches.data(), 0) != 0)
        return std::nullopt;
    const regmatch_t& match = matches[size_t(group)];
    if (match.rm_so < 0 || match.rm_eo < match.rm_so || match.rm_eo > bytes.size())
        return std::nullopt;
    return QString::fromUtf8(bytes.mid(match.rm_so, match.rm_eo - match.rm_so));
}
