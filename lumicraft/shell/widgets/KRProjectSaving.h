#pragma once

#include "WNError.h"

#include <QList>
#include <QTimer>

#include <functional>

class KRTemplateProject;

// The project saves of the main program, each written in the background while the window keeps
// answering (KRTemplateProject::saveInBackground). A save that lasts past a moment shows the edit
// session's loading sheet until the last save has ended; work that must come after the saves (a
// save check, quitting) waits for them. Main thread only.
//
// A save holds the design as it was when it started: edits made meanwhile are not in it, so the
// edited flag is cleared when a save starts and set again when it fails.
class KRProjectSaving
{
public:
    KRProjectSaving();

    // Starts the save of the project; done gets the outcome (no error when the file was written) on
    // this thread, once the file is written or the save-failed alert was shown.
    void save(KRTemplateProject& project, const std::function<void(const WNError& error)>& done);
    bool isSaving() const { return mRunningSaves > 0; }
    // Runs work at once when no save runs, else once the last one has ended.
    void whenSavesEnd(const std::function<void()>& work);
    // Turns the event loop until no save runs, and so until what waited for them has run.
    void waitForSaves();

private:
    void saveDidEnd();

    int mRunningSaves = 0;
    QTimer mProgressDelay;  // shows the loading sheet when it fires before the saves have ended
    bool mShowsProgress = false;
    QList<std::function<void()>> mAfterSaves;
};
