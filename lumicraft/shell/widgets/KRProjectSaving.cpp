/*
 * Counts overlapping background saves and treats them as one busy period, with one delayed loading
 * sheet and one queue of work released at its end.
 */
#include "KRProjectSaving.h"

#include "KREditDataManager.h"
#include "KRTemplateProject.h"

#include <QCoreApplication>

#include <chrono>
#include <utility>

namespace {

// How long a save runs before the loading sheet shows it: a quick save shows nothing.
constexpr std::chrono::milliseconds progressDelay{300};

}  // namespace

KRProjectSaving::KRProjectSaving()
{
    mProgressDelay.setSingleShot(true);
    mProgressDelay.setInterval(progressDelay);
    QObject::connect(&mProgressDelay, &QTimer::timeout, [this] {
        KREditDataManager& session = KREditDataManager::sharedManager();
        // When something else already shows the sheet, mShowsProgress stays false and saveDidEnd()
        // leaves that sheet alone.
        if (!isSaving() || session.isLoading())
            return;
        mShowsProgress = true;
        session.startLoading();
    });
}

void KRProjectSaving::save(KRTemplateProject& project, const std::function<void(const WNError& error)>& done)
{
    KREditDataManager& session = KREditDataManager::sharedManager();
    const bool wasEdited = session.isEdited();
    session.setIsEdited(false);
    if (mRunningSaves++ == 0)
        mProgressDelay.start();
    project.saveInBackground([this, wasEdited, done](const WNError& error) {
        // Only a flag this save cleared is restored; edits made meanwhile have set it themselves.
        if (error.isError() && wasEdited)
            KREditDataManager::sharedManager().setIsEdited(true);
        // Runs while this save still counts, so a save started inside done takes the count from 1
        // to 2 and the waiting work stays queued.
        done(error);
        saveDidEnd();
    });
}

void KRProjectSaving::whenSavesEnd(const std::function<void()>& work)
{
    if (isSaving())
        mAfterSaves.append(work);
    else
        work();
}

void KRProjectSaving::waitForSaves()
{
    while (isSaving())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void KRProjectSaving::saveDidEnd()
{
    if (--mRunningSaves > 0)
        return;
    mProgressDelay.stop();
    if (mShowsProgress) {
        mShowsProgress = false;
        KREditDataManager::sharedManager().endLoading();
    }
    // The queue is emptied before it runs, so work may safely queue more.
    const QList<std::function<void()>> waiting = std::exchange(mAfterSaves, {});
    for (const auto& work : waiting)
        work();
}
