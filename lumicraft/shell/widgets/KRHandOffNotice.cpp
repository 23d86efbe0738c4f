/*
 * Builds a notice in two halves. A factory fixes the first text, what was not taken, at
 * construction; a tell method later picks the second, the reason, and tellBecause puts both into
 * one alert. A notice can therefore be made before the reason is known.
 */
#include "KRHandOffNotice.h"

#include "KRAlertController.h"
#include "KRAlertPresenter.h"
#include "KRImageData.h"
#include "KRLocalization.h"
#include "KRScheme.h"

#include <QFileInfo>

#include <utility>

namespace {

QString text(const char* key)
{
    return KRLocalizedString(QString::fromLatin1(key));
}

}  // namespace

KRHandOffNotice::KRHandOffNotice(QString whatWasNotTaken)
    : mWhatWasNotTaken(std::move(whatWasNotTaken))
{
}

KRHandOffNotice KRHandOffNotice::photos(const QList<std::shared_ptr<KRImageData>>& images)
{
    // Only the path's text is used, so the file need not exist: "/a/b/trip.jpg" is named as
    // "trip.jpg". An empty list falls through to the counted text with 0.
    if (images.size() == 1)
        return KRHandOffNotice(text("handoff_photo_not_opened").arg(QFileInfo(images.first()->imagePath()).fileName()));
    return KRHandOffNotice(text("handoff_photos_not_opened").arg(images.size()));
}

KRHandOffNotice KRHandOffNotice::project(const QString& path)
{
    return KRHandOffNotice(text("handoff_project_not_opened").arg(QFileInfo(path).fileName()));
}

KRHandOffNotice KRHandOffNotice::projects(const QStringList& paths)
{
    if (paths.size() == 1)
        return project(paths.first());
    return KRHandOffNotice(text("handoff_projects_not_opened").arg(paths.size()));
}

KRHandOffNotice KRHandOffNotice::link(const KRScheme& scheme)
{
    // The link's own escapes, such as %20, stay intact because arg() does not scan what it
    // inserts; a second chained arg() would take them for place markers.
    return KRHandOffNotice(text("handoff_link_not_followed").arg(scheme.url()));
}

void KRHandOffNotice::tell(KRLetGoAnswer answer) const
{
    QString reason;
    // The answers that tell nothing return here, so the alert below is not reached without a
    // reason. With no default case, the compiler can warn when a new answer is left out.
    switch (answer) {
    case KRLetGoAnswer::kept: reason = text("handoff_design_kept"); break;
    case KRLetGoAnswer::noMainView: reason = text("handoff_no_main_window"); break;
    case KRLetGoAnswer::letGo:
    case KRLetGoAnswer::saveFailed:
    case KRLetGoAnswer::otherQuestionOpen: return;
    }
    tellBecause(reason);
}

void KRHandOffNotice::tellProgramQuitting() const
{
    tellBecause(text("handoff_program_quitting"));
}

void KRHandOffNotice::tellProjectOpensAlone() const
{
    tellBecause(text("handoff_project_opens_alone"));
}

void KRHandOffNotice::tellBecause(const QString& reason) const
{
    KRAlert notice = KRAlertController::createAlert(mWhatWasNotTaken, reason);
    notice.style = KRAlert::StyleInformational;
    KRAlertPresenter::shared().runModal(notice);
}
