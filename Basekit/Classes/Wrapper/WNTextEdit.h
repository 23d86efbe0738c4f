#pragma once

#include <QString>

// One edit of a text as a replacement: the range of the old text (location, length) that the
// replacement took the place of. Text fields derive it from the text before and after a change.
struct WNTextEdit
{
    qsizetype location = 0;
    qsizetype length = 0;
    QString replacement;

    // The smallest replacement turning before into after (common start and end kept).
    static WNTextEdit between(const QString& before, const QString& after);
};
