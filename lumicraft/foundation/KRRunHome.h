#pragma once

#include <QString>
#include <QStringList>

// The home of a run: where the program and the libraries it runs (the toolkit's file dialogs, the
// web engine, the font cache) keep their settings, caches and data. Decided once by settle(), first
// thing in each program's main(), before the application object exists and before anything reads
// HOME or the XDG folders.
//
// A run keeps the HOME it is given when that is an absolute path whose folder (or, while there is
// none, the nearest folder above it that exists) is the running user's own. A HOME of another
// user's (root after su or sudo keeping that user's environment), a relative one and none at all
// are not used, and nothing is made in them: HOME becomes a stand-in, the folder "home" (0700) in
// the user's private temporary root (KRPrivateTemporaryRoot), which both programs and the user's
// later such runs share and which goes with that root; where no private root can be made,
// /dev/null, under which nothing can be made. The settings, caches and data of such a run live in
// the stand-in, and the stand-in has no documents folder of the user's (KRPath::libraryPath() is
// empty there: a project is saved where the user chooses).
// Each of XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DATA_HOME and XDG_STATE_HOME that names a relative
// path or a folder of another user's is removed, so that it follows the home.
class KRRunHome
{
public:
    // Decides the home of this process as above, changing HOME and the XDG variables where it must.
    // Call it once, while the process has one thread, before the application object is made.
    static KRRunHome settle();

    // Whether HOME is a stand-in settle() chose, in this process or in the program that started it.
    static bool isStandIn();

    // Logs what settle() changed and why; nothing when it kept the environment as it was.
    void log() const;

private:
    enum class Given { usersOwn, anotherUsers, relative, none };

    Given mGiven = Given::usersOwn;
    QString mGivenHome;
    QString mStandIn;          // the home the run keeps instead, when it keeps another
    QStringList mNotFollowed;  // the XDG variables removed, as "NAME=value"
};
