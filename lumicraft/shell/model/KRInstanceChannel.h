#pragma once

#include "KRBusChannel.h"
#include "WNProcessManager.h"

#include <QDBusContext>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

// The program's place on the session bus: the copy that holds the instance lock owns the name
// "com.varnel.Lumicraft" while it runs, so a second start hands its links and files to it (Open)
// and ends; it hears the quick-print tool's "ClipImage", only from the owner of the tool's name.
// Without a session bus there is no channel and the instance lock alone refuses a second start.
// Main thread only.
class KRInstanceChannel : public KRBusChannel, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.varnel.Lumicraft")
public:
    explicit KRInstanceChannel(QObject* parent = nullptr);

    // The links and files among the program's arguments (the program's own path first is skipped):
    // arguments naming options ("-…") are left out, and so is everything after the tool's clip
    // flags; relative paths become absolute against workingDirectory.
    static QStringList requestsInArguments(const QStringList& arguments, const QString& workingDirectory);

    // The start of the program whose instance lock is named by identifier (WNProcessManager): the
    // start that takes the lock claims the name (claim()). Another start never takes the name: with
    // requests it hands them to the owner (Forwarded, or Quitting when the owner refused them as it
    // quits), waiting while the lock's holder has not taken the name yet, and when the holder ends
    // meanwhile it takes lock and name itself. A start without requests, or one still waiting after
    // kLockHolderWaitMs, answers AlreadyRunning (the start-up check refuses it); NoBus: no session
    // bus (the lock is taken all the same). LockUnusable: the lock cannot be held, on a bus or
    // without one (lockFault() says why), so whether another copy runs cannot be known.
    Outcome start(const QStringList& requests, const QString& identifier);
    Outcome start(const QStringList& requests, const QString& identifier, QDBusConnection bus);

    // How long a start waits for the lock's holder to own the name, or for the name to be let go.
    static constexpr int kLockHolderWaitMs = 10000;

    // Asked when a second start hands its requests over: while it answers true (the program is
    // quitting), they are refused with the quitting error, which that start tells its user.
    void setIsQuitting(std::function<bool()> isQuitting) { mIsQuitting = std::move(isQuitting); }

    // Why the lock could not be held, after a start that answered LockUnusable.
    const std::optional<WNInstanceLockFault>& lockFault() const { return mLockFault; }

public slots:
    // Called by a second start with its requests.
    Q_SCRIPTABLE void Open(const QStringList& requests);

signals:
    void openRequested(const QStringList& requests);
    void clipImageReceived(const QString& imagePath, const QString& clipLabel);

protected:
    void listen(QDBusConnection& bus) override;

private slots:
    void receiveClipImage(const QVariantMap& userInfo);

private:
    std::function<bool()> mIsQuitting;
    std::optional<WNInstanceLockFault> mLockFault;
};
