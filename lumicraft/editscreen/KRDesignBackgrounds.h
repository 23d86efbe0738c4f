#pragma once

#include <QStringList>

// The backgrounds of every page of the open design (KRPageDataManager's page list).
// Main thread only.
class KRDesignBackgrounds
{
public:
    // Every page whose background is the user's own image at one of the paths goes back to
    // plain white: a built page through its pattern view, any other through its record. Answers
    // how many pages changed. Not recorded for undo.
    static int whitenPagesShowingImage(const QStringList& paths);
};
