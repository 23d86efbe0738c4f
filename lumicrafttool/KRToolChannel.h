#pragma once

#include "KRBusChannel.h"
#include "KRToolUtility.h"

#include <QString>
#include <QStringList>
#include <QTimer>

// The tool's place on the session bus: it owns the name "com.varnel.LumicraftTool" while it runs,
// so a second start hands its files to it (OpenFiles) and ends (KRBusChannel); it hands screen clips to the main
// program ("ClipImage", or a start of the main program with the clip's arguments) and hears the
// main program's "LumicraftTool_DidFinishLoad" only from the owner of "com.varnel.Lumicraft", and
// "LumicraftTool_ShowClipView" from anyone. Main thread only.
//
// The clip commands are disabled from a hand-off until the reply; they come back at once when the
// main program cannot be started or its name loses its owner (the program ended), and after
// replyTimeout() when no reply arrives.
class KRToolChannel : public KRBusChannel
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.varnel.Lumicraft")
public:
    // The default wait for the main program's reply to a hand-off.
    static constexpr int kDefaultReplyTimeoutMs = 60000;

    explicit KRToolChannel(QObject* parent = nullptr);

    // ---- Hand-off
    // Hands the clip file to the main program: "ClipImage" with {"ImagePath", "ClipLabel"} when it
    // runs, else starts it with "--lumicrafttool --clipprint <path> <label>". The clip commands stay
    // disabled until its reply, the time-out or a failed start.
    void handOffClip(const QString& imagePath, KRClipType clipType);
    bool clipCommandsEnabled() const { return mClipCommandsEnabled; }
    // The main program's executable (beside the tool's by default).
    QString lumicraftExecutable() const { return mLumicraftExecutable; }
    void setLumicraftExecutable(const QString& path) { mLumicraftExecutable = path; }
    int replyTimeout() const { return mReplyTimer.interval(); }
    void setReplyTimeout(int milliseconds) { mReplyTimer.setInterval(milliseconds); }

public slots:
    // Called by a second start of the tool with the files it was given, none when it was given none.
    Q_SCRIPTABLE void OpenFiles(const QStringList& files);

signals:
    void openFilesRequested(const QStringList& files);
    // A second start without files: the running tool's window comes forward.
    void showWindowRequested();
    void showClipViewRequested();
    void clipCommandsEnabledChanged(bool enabled);

protected:
    void listen(QDBusConnection& bus) override;
    bool handsOverWithoutRequests() const override { return true; }

private slots:
    // The main program's answer, or its end: the clip commands come back.
    void endHandOff();
    void receiveShowClipView();

private:
    void setClipCommandsEnabled(bool enabled);

    bool mClipCommandsEnabled = true;
    QString mLumicraftExecutable;
    QTimer mReplyTimer;
};
