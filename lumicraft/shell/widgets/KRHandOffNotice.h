#pragma once

#include "KRLetGoAnswer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class KRImageData;
class KRScheme;

// Tells the user that something handed to the running program (photos or a project a second start
// named, a link in the program's scheme) was not taken, and why. It is a notice, with the
// information icon, and shown at once: it follows the question it answers and comes before any
// later question, never over one. Main thread.
class KRHandOffNotice
{
public:
    // The photos handed over: one is named, more are counted.
    static KRHandOffNotice photos(const QList<std::shared_ptr<KRImageData>>& images);
    static KRHandOffNotice project(const QString& path);
    // Projects named among other files: one is named, more are counted.
    static KRHandOffNotice projects(const QStringList& paths);
    static KRHandOffNotice link(const KRScheme& scheme);

    // Tells it was not taken as the answer says: the user kept the design being edited, or there is
    // no main view. After a failed save the save's own alert has said why, so nothing more is told;
    // nor for an answer that does not turn the hand-off away.
    void tell(KRLetGoAnswer answer) const;
    // Tells it was not taken as the program has begun to quit.
    void tellProgramQuitting() const;
    // Tells that a project is opened only on its own (it came with photos or other projects).
    void tellProjectOpensAlone() const;

private:
    explicit KRHandOffNotice(QString whatWasNotTaken);
    void tellBecause(const QString& reason) const;

    QString mWhatWasNotTaken;
};
