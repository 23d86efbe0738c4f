/*
 * Finds the one replacement between two texts by trimming their common start and end.
 */
#include "WNTextEdit.h"

WNTextEdit WNTextEdit::between(const QString& before, const QString& after)
{
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    // Bounded by what the prefix left, so no character counts twice: "aa" to "aaa" has prefix 2
    // and suffix 0, an insertion of "a" at 2.
    qsizetype suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix
           && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return {prefix, before.size() - prefix - suffix, after.mid(prefix, after.size() - prefix - suffix)};
}
