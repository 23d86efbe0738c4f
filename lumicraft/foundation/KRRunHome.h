#pragma once

#include "KRPrivateTemporaryRoot.h"
#include "KRUsersFolder.h"

#include <QList>
#include <QString>

#include <optional>

// The home of a run: where the program and the libraries it runs (the toolkit's file dialogs, the
// web engine, the font cache) keep their settings, caches and data. Decided once by settle(), first
// thing in each program's main(), before the application object exists and before anything reads
// HOME or the XDG folders.
//
// A run keeps the HOME it is given when that is an absolute path whose folder (or, while there is
// none, the nearest folder above it that exists) is the running user's own, judged by the folder
// every open of it reaches (KRUsersFolder::judgeFolder: links followed, ".." taken from where they
// lead). A HOME of another user's (root after su or sudo keeping that user's environment), a
// relative one, one that is no folder or cannot be reached (past the longest path), and none at all
// are not used, and nothing is made in them: HOME becomes a stand-in, the folder "home" (0700) in
// the user's private temporary root (KRPrivateTemporaryRoot), which both programs and the user's
// later such runs share and which goes with that root; where no private root can be made,
// /dev/null, under which nothing can be made. The settings, caches and data of such a run live in
// the stand-in, and the stand-in has no documents folder of the user's (KRPath::libraryPath() is
// empty there: a project is saved where the user chooses).
// Each of XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DATA_HOME and XDG_STATE_HOME that HOME would not be
// kept as, by the same judgement, is removed, so that it follows the home.
class KRRunHome
{
public:
    // Decides the home of this process as above, changing HOME and the XDG variables where it must.
    // Call it once, while the process has one thread, before the application object is made.
    static KRRunHome settle();

    // Whether HOME is a stand-in settle() chose, in this process or in the program that started it.
    static bool isStandIn();

    // When settle() found no home for this process (HOME is /dev/null) and the path lies in it: why,
    // in the user's language (the home given and why it could not serve, and why no private folder
    // could be made in its place); empty otherwise. What is kept at such a path is not read or kept,
    // and the owner of /dev/null has nothing to do with it.
    static QString lackedHomeCause(const QString& path);

    // Logs what settle() changed and why; nothing when it kept the environment as it was.
    void log() const;

private:
    // A variable not used, and why.
    struct Refused
    {
        QString name;
        QString value;                       // empty: it is not set
        bool relative = false;               // it names no absolute path
        KRUsersFolder::Judgement judgement;  // else what its folder is
    };

    // HOME could not be kept and no stand-in could be made: it is /dev/null.
    bool hasNoHome() const;
    // Why, in the user's language.
    QString noHomeCause() const;
    // Why the variable is not used, in the user's language.
    static QString causeOf(const Refused& variable);
    // Why no stand-in could be made, in the user's language.
    QString standInFailure() const;

    std::optional<Refused> mHome;  // the HOME not used
    QString mStandIn;              // the home the run keeps instead, when it keeps another
    KRPrivateTemporaryRoot mRoot;  // where the stand-in was to be made
    int mStandInError = 0;         // why the stand-in could not be made in mRoot, when it has a path
    QList<Refused> mNotFollowed;   // the XDG variables removed
};
